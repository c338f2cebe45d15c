// Text from outside (a file name, a setting, a document's bytes) made safe to
// show on a terminal: no byte of it acts as a control.
#pragma once

#include <string>
#include <string_view>

namespace docwrap {

// Control characters (00h..1Fh, 7Fh, U+0080..U+009F and the bidi controls
// U+061C, U+200E..U+200F, U+202A..U+202E, U+2066..U+2069), and bytes that are
// not UTF-8, become "<1Bh>" one byte at a time; in a locale that is not UTF-8 so does
// every byte above 7Fh. For one line of a message.
std::string quote_controls(std::string_view text);

// The marks and embeddings by which a bidi-aware terminal would show the rest
// of a line reversed: U+061C, U+200E..U+200F, U+202A..U+202E, U+2066..U+2069.
bool is_bidi_control(char32_t code);

// The same, but TAB and LF stay as they are: lines of a document.
std::string quote_controls_in_lines(std::string_view text);

}  // namespace docwrap
