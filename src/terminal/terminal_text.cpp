/*
 * Copies text while spelling out in hex what a terminal could obey. Both quoting functions run one
 * loop and differ just in whether TAB and LF pass. A multibyte sequence is copied whole or
 * refused, and the locale is asked once per call, before the loop.
 */
#include "terminal/terminal_text.h"

#include <langinfo.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "pc/utf8.h"

namespace docwrap {

namespace {

bool utf8_locale() {
  // Reflects the locale setlocale() chose; in the "C" locale a program starts in, this is false.
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// The length of the UTF-8 sequence at text[at] (a byte from 80h up), or 0 where it
// is malformed, a C1 control (U+0080..U+009F) or a bidi control.
size_t printable_utf8_length(std::string_view text, size_t at) {
  size_t end = at;
  const std::optional<char32_t> code = decode_next(text, end);
  if (!code || *code < 0xA0 || is_bidi_control(*code)) return 0;
  return end - at;
}

void quote(std::string& out, unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "<%02Xh>", byte);
  out += text;
}

std::string quoted(std::string_view text, bool keep_lines) {
  const bool utf8 = utf8_locale();
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      ++at;
    } else if (keep_lines && (byte == '\t' || byte == '\n')) {
      out += static_cast<char>(byte);
      ++at;
    } else if (size_t length = utf8 && byte >= 0x80 ? printable_utf8_length(text, at) : 0;
               length > 0) {
      out.append(text.substr(at, length));
      at += length;
    } else {
      // A refused sequence gives up just its first byte here, and the rest come round again:
      // U+202E, bytes E2 80 AE, becomes "<E2h><80h><AEh>".
      quote(out, byte);
      ++at;
    }
  }
  return out;
}

}  // namespace

bool is_bidi_control(char32_t code) {
  return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

std::string quote_controls(std::string_view text) {
  return quoted(text, false);
}

std::string quote_controls_in_lines(std::string_view text) {
  return quoted(text, true);
}

}  // namespace docwrap
