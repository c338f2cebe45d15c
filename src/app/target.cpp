/*
 * Keeps what docwrap knows of each system in one constant table, kTargets, and answers the lookups
 * from it. A target is found by its name or by a document's form and first bytes, and the pointers
 * returned lead into the table, so they stay valid for the whole run. The check on a viewer uses
 * the same head tests that recognise a finished document.
 */
#include "app/target.h"

#include <cstring>

#include "app/viewer_program.h"
#include "app/windows_program.h"
#include "image_file/dos_program.h"

namespace docwrap {

namespace {

constexpr uint16_t kElfX86_64 = 62;
constexpr uint16_t kElfAarch64 = 183;

constexpr uint8_t kElfMagic[] = {0x7F, 'E', 'L', 'F'};
constexpr uint8_t kElf64 = 2;
constexpr uint8_t kElfLittleEndian = 1;

// A 64-bit little-endian ELF executable for the given machine.
template <uint16_t machine>
bool heads_elf(std::span<const uint8_t> head) {
  // The size test has to come first: the machine number is read from offsets 18 and 19, low byte
  // first, so B7h 00h gives 183.
  return head.size() >= 20 && std::memcmp(head.data(), kElfMagic, sizeof kElfMagic) == 0 &&
         head[4] == kElf64 && head[5] == kElfLittleEndian && (head[18] | head[19] << 8) == machine;
}

std::span<const uint8_t> dos_viewer_bytes() {
  return {dos_viewer().data, dos_viewer().size};
}

// The dos entry has no head test, so code that calls heads must check it for null first.
constexpr Target kTargets[] = {
    {"linux-x86-64", "x86-64 Linux", DocumentForm::program, linux_x86_64_viewer,
     heads_elf<kElfX86_64>, "x86_64-linux-gnu-g++ with the x86-64 libtinfo and libunistring"},
    {"linux-arm64", "arm64 Linux", DocumentForm::program, linux_arm64_viewer,
     heads_elf<kElfAarch64>, "aarch64-linux-gnu-g++ with the arm64 libtinfo and libunistring"},
    {"dos", "DOS", DocumentForm::image, dos_viewer_bytes, nullptr,
     "an x86 g++, which compiles for real mode with -m16"},
    {"windows-x86-64", "x86-64 Windows", DocumentForm::program, windows_viewer_program,
     is_windows_program, "x86_64-w64-mingw32-g++ (MinGW-w64)"},
};

#if defined(__x86_64__)
constexpr std::string_view kThisMachine = "linux-x86-64";
#elif defined(__aarch64__)
constexpr std::string_view kThisMachine = "linux-arm64";
#else
#error "docwrap writes programs for x86-64 and arm64 Linux; this machine is neither"
#endif

}  // namespace

std::span<const Target> targets() {
  return kTargets;
}

const Target& this_machine() {
  // The result is dereferenced unchecked, so kThisMachine must stay the name of an entry in
  // kTargets.
  return *find_target(kThisMachine);
}

const Target* find_target(std::string_view name) {
  for (const Target& target : kTargets) {
    if (target.name == name) return &target;
  }
  return nullptr;
}

const Target* target_of(const DocumentFile& doc) {
  for (const Target& target : kTargets) {
    // An image is matched by form alone, so the first entry of that form takes every image file.
    if (doc.is_program ? target.heads && target.heads(doc.head)
                       : target.form == DocumentForm::image) {
      return &target;
    }
  }
  return nullptr;
}

std::optional<std::string> viewer_fault(const Target& target, std::span<const uint8_t> viewer) {
  const std::string system(target.system);
  if (viewer.empty()) {
    return "this docwrap carries no " + system + " viewer (its build needs " +
           std::string(target.needs) + ")";
  }
  if (target.heads && !target.heads(viewer.first(std::min(viewer.size(), kProgramHeadSize)))) {
    return "the " + system + " viewer this docwrap carries is no " + system +
           " program: docwrap was built wrong";
  }
  return std::nullopt;
}

}  // namespace docwrap
