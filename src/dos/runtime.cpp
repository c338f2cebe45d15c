// What gcc may call even in freestanding code: the four memory functions. No C
// library comes with the DOS program. They use the string instructions, which
// need ES = DS (the start-up code sets both to the viewer's segment) and the
// direction flag clear.
#include <cstddef>

extern "C" {

void* memcpy(void* dest, const void* src, size_t n) {
  void* d = dest;
  asm volatile("rep movsb (%%esi), %%es:(%%edi)" : "+D"(d), "+S"(src), "+c"(n) : : "memory");
  return dest;
}

void* memset(void* dest, int value, size_t n) {
  void* d = dest;
  asm volatile("rep stosb %%al, %%es:(%%edi)" : "+D"(d), "+c"(n) : "a"(value) : "memory");
  return dest;
}

void* memmove(void* dest, const void* src, size_t n) {
  if (dest <= src) return memcpy(dest, src, n);
  // Backwards from the last byte, so that an overlapping tail is read before it is written.
  const char* s = static_cast<const char*>(src) + n - 1;
  char* d = static_cast<char*>(dest) + n - 1;
  asm volatile("std\n\trep movsb (%%esi), %%es:(%%edi)\n\tcld"
               : "+D"(d), "+S"(s), "+c"(n)
               :
               : "memory");
  return dest;
}

int memcmp(const void* a, const void* b, size_t n) {
  const unsigned char* x = static_cast<const unsigned char*>(a);
  const unsigned char* y = static_cast<const unsigned char*>(b);
  for (size_t i = 0; i < n; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

}  // extern "C"
