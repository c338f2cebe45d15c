/*
 * Copies text with control bytes spelt out in hex, ESC as <1Bh>, so that a terminal shows them and
 * does not obey them. Bytes from 80h up pass only as part of a well-formed UTF-8 character, and
 * only if the current locale's codeset is UTF-8, so the locale has to be set before the call. Both
 * entry points share one loop and differ only in whether TAB and LF pass.
 */
#include "platform/terminal_text.h"

#include <langinfo.h>

#include <cstdio>
#include <cstring>

namespace docwrap {

namespace {

bool utf8_locale() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// The length of the well-formed UTF-8 sequence at text[at], or 0.
size_t utf8_length(std::string_view text, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  // Leads below C2h are ASCII, continuation bytes or overlong two-byte forms; from F5h up they
  // would pass U+10FFFF.
  size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
  }
  const unsigned char second = static_cast<unsigned char>(text[at + 1]);
  // Overlong forms, surrogates and code points above U+10FFFF are not UTF-8.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
    return 0;
  }
  // C1 controls, U+0080..U+009F: C2 80..C2 9F.
  if (lead == 0xC2 && second < 0xA0) return 0;
  return length;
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
    } else if (size_t length = utf8 && byte >= 0x80 ? utf8_length(text, at) : 0; length > 0) {
      out.append(text.substr(at, length));
      at += length;
    } else {
      // One byte at a time, so decoding resumes at the very next byte: E2 82 41 becomes
      // <E2h><82h>A.
      quote(out, byte);
      ++at;
    }
  }
  return out;
}

}  // namespace

std::string quote_controls(std::string_view text) {
  return quoted(text, false);
}

std::string quote_controls_in_lines(std::string_view text) {
  return quoted(text, true);
}

}  // namespace docwrap
