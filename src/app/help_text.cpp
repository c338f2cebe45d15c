#include "app/help_text.h"

#include <vector>

#include "app/message_format.h"
#include "app/normal_forms.h"
#include "app/source_lines.h"
#include "app/stand_ins.h"
#include "pc/cp437.h"
#include "pc/utf8.h"

namespace docwrap {

namespace {

std::string at(size_t line, size_t column, const std::string& what) {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

// The bytes the console acts on rather than shows: bell, backspace, TAB, line feed, return.
bool console_control(uint8_t byte) {
  return byte == 0x07 || byte == 0x08 || byte == 0x09 || byte == 0x0A || byte == 0x0D;
}

// One instance serves all lines, so both logs build up across the file.
struct HelpInput {
  bool cp437;
  bool strict;
  std::optional<char32_t> replacement;
  StandInLog stand_ins;
  UnwritableLog unwritable;
};

// The line's CP437 bytes, or an error naming the column.
bool help_line(std::string_view raw, HelpInput& input, size_t number, std::string& out,
               std::string& error) {
  const bool cp437 = input.cp437;
  std::u32string codes;
  if (cp437) {
    // Without the cast a signed char such as E9h would widen to a huge code instead of 233.
    for (char byte : raw) codes += static_cast<unsigned char>(byte);
  } else if (size_t bad_at = 0; !decode_utf8(raw, codes, bad_at)) {
    // The column counts the characters decoded before the bad byte, not bytes.
    error = at(number, codes.size() + 1, "invalid UTF-8");
    return false;
  } else {
    codes.clear();
    // The first decode proved the input valid, so this result is not checked. Later columns count
    // the joined characters: e followed by an accent mark is one column.
    decode_utf8(composed(raw), codes, bad_at);  // accents given as marks joined to their letters
  }
  for (size_t i = 0; i < codes.size(); ++i) {
    const char32_t code = codes[i];
    uint8_t byte = 0;
    // The box goes out through the console, where control bytes move the cursor.
    if (code < 0x20) {
      error = at(number, i + 1, "a control character does not fit the help box; use blanks");
      return false;
    }
    if (cp437) {
      out += static_cast<char>(code);
      continue;
    }
    // The glyphs of the console's control bytes (the bullet is 07h) would act, not show.
    const bool in_cp437 = unicode_to_cp437(code, byte);
    if (in_cp437 && !console_control(byte)) {
      out += static_cast<char>(byte);
      continue;
    }
    std::optional<std::string> text = stand_in(code);
    std::string written;
    if (text && !input.strict) {
      written = *text;
    } else if (input.replacement) {
      written = encode_utf8(*input.replacement);
    } else {
      input.unwritable.note(number, i + 1, [&] {
        if (!in_cp437) return refusal(code);
        return named(code) + " is CP437 " + hex_byte(byte) +
               ", which the help box's console write acts on";
      });
      // Nothing is written for this character, which leaves the line short, but a logged entry
      // makes the caller fail anyway.
      continue;
    }
    input.stand_ins.note(code, number, i + 1, written, [&] {
      if (!in_cp437) return named(code) + " has no CP437 character";
      return named(code) + " is CP437 " + hex_byte(byte) + ", which the console acts on";
    });
    out += cp437_bytes(written);
  }
  if (out.size() > kHelpLineWidth) {
    error = "line " + std::to_string(number) + " has " + std::to_string(out.size()) +
            " characters; the help box holds " + std::to_string(kHelpLineWidth);
    return false;
  }
  out.resize(kHelpLineWidth, ' ');
  return true;
}

}  // namespace

HelpText help_text_from(std::string_view text, bool cp437, bool strict,
                        std::optional<char32_t> replacement) {
  HelpText help;
  HelpInput input{cp437, strict, replacement, {}, {}};
  std::vector<std::string_view> lines = split_source_lines(text, !cp437);
  if (lines.size() > kHelpLines) {
    help.errors.push_back(std::to_string(lines.size()) + " lines; the help box holds " +
                          std::to_string(kHelpLines));
    return help;
  }
  for (size_t i = 0; i < kHelpLines; ++i) {
    std::string_view raw = i < lines.size() ? lines[i] : std::string_view();
    std::string error;
    if (!help_line(raw, input, i + 1, help.lines[i], error)) {
      help.errors.push_back(error);
      return help;
    }
  }
  // Checked only after the last line, so one run names the unwritable characters of every line.
  if (!input.unwritable.empty()) {
    help.errors = input.unwritable.errors();
    return help;
  }
  help.ok = true;
  help.warnings = input.stand_ins.warnings();
  return help;
}

}  // namespace docwrap
