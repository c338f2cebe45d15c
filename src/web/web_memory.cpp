#include "web/web_memory.h"

// wasm-ld's mark of the first byte behind the data and the stack.
extern "C" unsigned char __heap_base;

namespace docwrap::web_memory {

namespace {

constexpr uintptr_t kPageBytes = 65536;

uint8_t* g_file_start = &__heap_base;

}  // namespace

bool reach(const uint8_t* end) {
  const uintptr_t wanted = reinterpret_cast<uintptr_t>(end);
  const uintptr_t have = __builtin_wasm_memory_size(0) * kPageBytes;
  if (wanted <= have) return true;
  const uintptr_t pages = (wanted - have + kPageBytes - 1) / kPageBytes;
  // A quarter more at least, so that a growing clone file is not copied at every write.
  const uintptr_t more = have / kPageBytes / 4;
  if (pages < more && __builtin_wasm_memory_grow(0, more) != static_cast<size_t>(-1)) return true;
  return __builtin_wasm_memory_grow(0, pages) != static_cast<size_t>(-1);
}

uint8_t* image(size_t size) {
  uint8_t* start = &__heap_base;
  if (!reach(start + size)) return nullptr;
  g_file_start = start + size;
  return start;
}

uint8_t* file_start() {
  return g_file_start;
}

}  // namespace docwrap::web_memory
