#include "app/text_forms.h"

#include <algorithm>
#include <vector>

#include "image_file/image_file.h"
#include "pc/cp437.h"
#include "pc/pc.h"
#include "pc/utf8.h"

namespace docwrap {

namespace {

void put_byte(std::string& out, uint8_t byte, bool utf8) {
  if (utf8) {
    out += encode_utf8(cp437_to_unicode(byte));
  } else {
    out += static_cast<char>(byte);
  }
}

}  // namespace

std::string clone_text(const DocImage& doc, bool utf8) {
  std::string out;
  for (const std::string& line : lines_of(doc)) {
    for (const char c : line) {
      const uint8_t byte = static_cast<uint8_t>(c);
      if (byte == kTab) {
        out.append(kTabWidth, ' ');
      } else {
        put_byte(out, byte, utf8);
      }
    }
    out += utf8 ? "\n" : "\r\n";
  }
  return out;
}

std::string screen_text(const DocImage& doc) {
  const std::vector<std::string> lines = lines_of(doc);
  std::string out;
  for (size_t first = 0; first < lines.size(); first += kPageLines) {
    if (first > 0) out += '\f';
    // As the page is drawn: line by line from its row's start, a long line running
    // on into the rows below until the next line is drawn over it.
    std::vector<uint8_t> cells(kScreenColumns * kPageLines, ' ');
    const size_t rows = std::min<size_t>(kPageLines, lines.size() - first);
    size_t used = 0;  // rows holding anything
    for (size_t row = 0; row < rows; ++row) {
      size_t cell = row * kScreenColumns;
      const auto put = [&](uint8_t byte) {
        if (cell < cells.size()) cells[cell++] = byte;
      };
      for (const char c : lines[first + row]) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte == kTab) {
          for (uint16_t k = 0; k < kTabWidth; ++k) put(' ');
        } else if (byte != doc.marker_a() && byte != doc.marker_b() && byte != doc.marker_c()) {
          put(byte);
        }
      }
      used = std::max(used, (cell + kScreenColumns - 1) / kScreenColumns);
    }
    for (size_t row = 0; row < std::max(used, rows); ++row) {
      std::string text;
      for (size_t i = 0; i < kScreenColumns; ++i) {
        text += encode_utf8(cp437_to_unicode(cells[row * kScreenColumns + i]));
      }
      text.erase(text.find_last_not_of(' ') + 1);
      out += text + "\n";
    }
  }
  return out;
}

std::string stored_text(const DocImage& doc, bool glyphs) {
  std::string out;
  for (const std::string& line : lines_of(doc)) {
    for (const char c : line) {
      const uint8_t byte = static_cast<uint8_t>(c);
      put_byte(out, byte, glyphs && byte != kTab);
    }
    out += glyphs ? "\n" : "\r\n";
  }
  return out;
}

}  // namespace docwrap
