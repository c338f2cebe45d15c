// The writer's set-up and its size notice, which run once or on a resize: compiled
// for size (CMakeLists.txt), as every built document carries them.
#include <langinfo.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <string>

#include "pc/cp437.h"
#include "pc/utf8.h"
#include "terminal/frame_writer.h"
#include "terminal/glyph_fallback.h"
#include "terminal/terminfo_parameters.h"

namespace docwrap {

namespace {

// The locale's bytes for a code point, or "" where it has none.
std::string locale_bytes(char32_t code_point) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(code_point), &state);
  return n == static_cast<size_t>(-1) ? std::string() : std::string(bytes, n);
}

// acsc lists pairs: a VT100 line-drawing letter, then the terminal's character for it.
char mapped_line_drawing(const std::string& map, char letter) {
  for (size_t i = 0; i + 1 < map.size(); i += 2) {
    if (map[i] == letter) return map[i + 1];
  }
  return 0;
}

}  // namespace

FrameWriter::FrameWriter(const TerminalStrings& strings, bool newline_returns)
    : caps_(strings), newline_returns_(newline_returns) {
  build_glyphs();
  shortest_cursor_to_ = with_parameters(caps_.cursor_to, 0, 0).size();
}

// The byte's Unicode glyph where the locale can encode it, else its line-drawing
// or ASCII stand-in: a glyph the locale cannot encode would show as nothing.
void FrameWriter::build_glyphs() {
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  for (int b = 0; b < 256; ++b) {
    const uint8_t byte = static_cast<uint8_t>(b);
    const char32_t code_point = byte == 0 ? U' ' : cp437_to_unicode(byte);
    glyph_line_[b] = false;
    glyph_[b] = utf8 ? encode_utf8(code_point) : locale_bytes(code_point);
    if (!glyph_[b].empty()) continue;
    FallbackGlyph fallback = fallback_glyph(byte);
    if (!fallback.line_drawing) {
      glyph_[b] = std::string(1, fallback.ch);
      continue;
    }
    char mapped = mapped_line_drawing(caps_.line_drawing_map, fallback.ch);
    if (mapped != 0 && !caps_.line_drawing_on.empty()) {
      glyph_[b] = std::string(1, mapped);
      glyph_line_[b] = true;
    } else {
      glyph_[b] = std::string(1, ascii_line_drawing(fallback.ch));
    }
  }
}

void FrameWriter::build_styles(StyleSet set) {
  const int colours = caps_.colours >= 16 ? 16 : caps_.colours >= 8 ? 8 : 0;
  for (int n = 0; n < colours; ++n) {
    foreground_[n] = with_parameters(caps_.foreground, n);
    background_[n] = with_parameters(caps_.background, n);
  }
  colours_ = colours;
  for (int attr = 0; attr < 256; ++attr) {
    const uint8_t a = static_cast<uint8_t>(attr);
    PcLook look = set.mono ? mono_adapter_look(a) : colour_adapter_look(a, set.bright);
    style_[attr].look = terminal_style(look, colours);
    style_[attr].invisible = colours == 0 && look.foreground == look.background && !look.underline;
  }
}

void FrameWriter::show_size_notice() {
  if (notice_shown_) return;
  forget();
  notice_shown_ = true;
  set_line_drawing(false);
  append_reset();
  *out_ += caps_.clear;
  std::string text = docwrap::size_notice(columns_, rows_);
  int row = 0;
  for (size_t at = 0; at <= text.size(); ++row) {
    size_t end = std::min(text.find('\n', at), text.size());
    *out_ += with_parameters(caps_.cursor_to, row, 0);
    *out_ += text.substr(at, end - at);
    at = end + 1;
  }
  *out_ += caps_.hide_cursor;
  cursor_row_ = cursor_column_ = -1;
  shown_cursor_ = CursorShown::hidden;
}

}  // namespace docwrap
