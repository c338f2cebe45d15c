// A document written back as docwrap source: UTF-8 in the build's markup, which
// docwrap build (given --like for the settings) turns into the same records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/doc_image.h"

namespace docwrap {

struct DocumentSource {
  std::string text;  // one line per record, each ended by LF
  // Lines (counted from 1) wider than 80 columns: the build wraps them unless --no-wrap.
  std::vector<uint32_t> wide_lines;
  // Marker bytes the build refuses ("marker_c cannot be the blank"): none rebuilds as it is.
  std::optional<std::string> marker_clash;
};

// Marker pairs that open and close within a line become {a}..{/a}, {b}..{/b},
// {c}..{/c}; a line whose marker bytes do not pair up so keeps them as {E0h}
// escapes. 00h and FFh are {F2} and {F3}, '{' is {{, a TAB stays a TAB, every
// other byte is its glyph. Empty lines that end a page become a form feed.
DocumentSource document_source(const DocImage& doc);

}  // namespace docwrap
