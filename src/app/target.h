// The systems docwrap writes documents for, one entry each with the viewer this
// docwrap carries for it: docwrap build --target, docwrap info's "target".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/program_file.h"

namespace docwrap {

enum class DocumentForm {
  program,  // the viewer program, the image file and the trailer (program_file.h)
  image,    // the image file alone, which is itself the DOS program
};

struct Target {
  std::string_view name;    // as --target takes it
  std::string_view system;  // as a person calls it: "arm64 Linux"
  DocumentForm form;
  // The viewer docwrap puts into the document; empty where this docwrap has none.
  std::span<const uint8_t> (*viewer)();
  // Whether a program file's first bytes (kProgramHeadSize, fewer in a shorter
  // file) are this target's kind of executable; a DOS image has no such head.
  bool (*heads)(std::span<const uint8_t> head);
  std::string_view needs;  // what the build needs to carry the viewer
};

std::span<const Target> targets();
// This machine's Linux, the default.
const Target& this_machine();
const Target* find_target(std::string_view name);
// A document's target: an image file is DOS's, a program its viewer's; nullptr
// for a program whose viewer docwrap does not know.
const Target* target_of(const DocumentFile& doc);

// What keeps viewer from being the target's viewer (empty, or not its kind of
// executable), as one line; nullopt for a viewer that can go into a document.
std::optional<std::string> viewer_fault(const Target& target, std::span<const uint8_t> viewer);

}  // namespace docwrap
