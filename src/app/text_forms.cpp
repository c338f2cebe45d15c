/*
 * Makes a document's text in two ways. The clone and stored forms walk the lines byte by byte and
 * differ in what they do with a TAB. The screen form has the real viewer draw each page on a
 * scripted PC and reads the cells back, so the viewer's own layout decides the rows.
 */
#include "app/text_forms.h"

#include <algorithm>
#include <vector>

#include "image_file/image_file.h"
#include "pc/cp437.h"
#include "pc/pc.h"
#include "pc/utf8.h"
#include "scripted/scripted_pc.h"
#include "viewer/viewer.h"

namespace docwrap {

namespace {

// With utf8 one byte may become several: E1h is ß, written as C3h 9Fh.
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

int page_count(const DocImage& doc) {
  // Rounds up: 48 lines make 2 pages, 49 make 3, and none make 0.
  return (doc.line_count() + kPageLines - 1) / kPageLines;
}

// One PC and one viewer serve all pages, so take must copy what it wants to keep from the screen
// before it returns.
void for_each_page(const DocImage& doc,
                   const std::function<void(int page, const TextScreen& screen)>& take) {
  ScriptedPc pc;
  Viewer viewer(pc, doc);
  viewer.init_viewer();
  for (int page = 0; page < page_count(doc); ++page) {
    viewer.view.next_line = static_cast<uint16_t>(page * kPageLines);
    viewer.render_page();
    take(page, pc.screen());
  }
}

std::string screen_text(const DocImage& doc) {
  std::string out;
  for_each_page(doc, [&](int page, const TextScreen& screen) {
    std::vector<std::string> rows(kPageLines);
    for (int row = 0; row < kPageLines; ++row) {
      for (int column = 0; column < kScreenColumns; ++column) {
        const uint8_t byte = screen.char_at(row, column);
        // A mark shows as a blank cell, not as the glyph of its byte.
        rows[row] += byte == kF2Mark || byte == kF3Mark ? " " : encode_utf8(cp437_to_unicode(byte));
      }
      // In a row of blanks alone the search gives npos, and npos + 1 is 0, so the whole row is
      // erased.
      rows[row].erase(rows[row].find_last_not_of(' ') + 1);
    }
    // Every line of the page is a row, and so is a row a long line ran on into.
    int shown = std::min<int>(kPageLines, doc.line_count() - page * kPageLines);
    // If the last page has 3 lines and text stands in row 3, shown grows from 3 to 4.
    for (int row = shown; row < kPageLines; ++row) {
      if (!rows[row].empty()) shown = row + 1;
    }
    for (int row = 0; row < shown; ++row) out += rows[row] + "\n";
  });
  return out;
}

std::string stored_text(const DocImage& doc, bool glyphs) {
  std::string out;
  for (const std::string& line : lines_of(doc)) {
    for (const char c : line) {
      const uint8_t byte = static_cast<uint8_t>(c);
      // A TAB keeps its own byte even among glyphs, as its CP437 glyph would be a picture and not
      // a gap.
      put_byte(out, byte, glyphs && byte != kTab);
    }
    out += glyphs ? "\n" : "\r\n";
  }
  return out;
}

}  // namespace docwrap
