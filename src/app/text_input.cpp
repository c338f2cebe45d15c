#include "app/text_input.h"

#include <algorithm>
#include <optional>

#include "app/message_format.h"
#include "app/source_lines.h"
#include "app/stand_ins.h"
#include "pc/cp437.h"
#include "pc/pc.h"
#include "pc/utf8.h"

namespace docwrap {

const char kMarkupSummary[] =
    "Markup (a '{' starts it; write {{ for a '{' itself):\n"
    "  {a}text{/a}   text in colour A (--attr-a); {b}..{/b} and {c}..{/c} likewise.\n"
    "                Spans may cover several lines but do not nest.\n"
    "  {F2}          a mark that F2 jumps to (shows as a blank cell)\n"
    "  {F3}          a mark that F3 jumps to (shows as a blank cell)\n"
    "  {E0h}         the byte E0h as it is, even a marker byte (any two hex digits)\n"
    "A form feed starts a new page of 24 lines.\n";

namespace {

// One character of an input line: a code point (UTF-8) or a byte (--cp437).
struct SourceChar {
  char32_t code;
  int column;  // 1-based, in characters
};

struct Failure {
  std::string message;
};

constexpr char32_t kFormFeed = 0x0C;

// Where a line is not UTF-8: the column of the wrong sequence and its first byte.
struct BadSequence {
  int column;
  uint8_t byte;
};

std::optional<BadSequence> check_utf8(std::string_view line) {
  int column = 1;
  for (size_t at = 0; at < line.size(); ++column) {
    if (!decode_next(line, at)) return BadSequence{column, static_cast<uint8_t>(line[at])};
  }
  return std::nullopt;
}

// The characters of one line, read one at a time with their columns: code points
// (UTF-8, checked beforehand) or bytes (--cp437). Nothing is held but the line.
class LineChars {
 public:
  LineChars(std::string_view line, bool cp437) : line_(line), cp437_(cp437) {}

  bool done() const { return at_ == line_.size(); }
  bool next_is(char ascii) const { return !done() && line_[at_] == ascii; }
  // The bytes not read yet; '{' and '}' are found there directly, as UTF-8 keeps
  // ASCII bytes out of its longer sequences.
  std::string_view rest() const { return line_.substr(at_); }
  SourceChar next() {
    ++column_;
    if (cp437_) return {static_cast<uint8_t>(line_[at_++]), column_};
    return {*decode_next(line_, at_), column_};
  }

 private:
  std::string_view line_;
  bool cp437_;
  size_t at_ = 0;
  int column_ = 0;
};

// What a markup name does.
struct MarkupTag {
  const char* name;
  enum Kind { open, close, mark } kind;
  Colour colour;  // open and close
  uint8_t byte;   // mark
};

constexpr MarkupTag kTags[] = {
    {"a", MarkupTag::open, Colour::a, 0},           {"/a", MarkupTag::close, Colour::a, 0},
    {"b", MarkupTag::open, Colour::b, 0},           {"/b", MarkupTag::close, Colour::b, 0},
    {"c", MarkupTag::open, Colour::c, 0},           {"/c", MarkupTag::close, Colour::c, 0},
    {"F2", MarkupTag::mark, Colour::text, kF2Mark}, {"F3", MarkupTag::mark, Colour::text, kF3Mark},
};

bool same_name(std::u32string_view written, const char* name) {
  std::string_view expected(name);
  if (written.size() != expected.size()) return false;
  for (size_t i = 0; i < written.size(); ++i) {
    char32_t c = written[i];
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    char e = expected[i];
    if (e >= 'A' && e <= 'Z') e = static_cast<char>(e + 'a' - 'A');
    if (c != static_cast<char32_t>(e)) return false;
  }
  return true;
}

const MarkupTag* find_tag(std::u32string_view name) {
  for (const MarkupTag& tag : kTags) {
    if (same_name(name, tag.name)) return &tag;
  }
  return nullptr;
}

// {E0h}: two hex digits and an h name one byte, stored as it is.
std::optional<uint8_t> byte_escape(std::u32string_view name) {
  if (name.size() != 3 || (name[2] != 'h' && name[2] != 'H')) return std::nullopt;
  std::string digits;
  for (char32_t c : name) {
    if (c >= 0x80) return std::nullopt;
    digits += static_cast<char>(c);
  }
  return parse_hex_byte(digits);
}

const char* colour_letter(Colour colour) {
  static const char* const kLetters[] = {"text", "a", "b", "c"};
  return kLetters[static_cast<int>(colour)];
}

class Converter {
 public:
  explicit Converter(const TextOptions& options) : options_(options) {}

  std::optional<Failure> convert(std::string_view input);
  std::vector<std::string> take_lines() { return std::move(lines_); }
  std::vector<std::string> warnings() const { return stand_ins_.warnings(); }

 private:
  std::optional<Failure> convert_line(std::string_view raw);
  std::optional<Failure> markup(LineChars& chars, const SourceChar& open);
  std::optional<Failure> text_char(const SourceChar& c);
  bool is_marker(uint8_t byte) const;
  std::optional<Failure> emit(const GlyphLine& line);
  Failure too_many_lines() const {
    return {"line " + std::to_string(line_number_) + ": here the document passes " +
            with_commas(kMaxLineCount) + " lines, after wrapping and page breaks; no more fit"};
  }
  Failure at(int column, const std::string& what) const {
    return {"line " + std::to_string(line_number_) + ", column " + std::to_string(column) + ": " +
            what};
  }

  const TextOptions& options_;
  std::vector<std::string> lines_;
  GlyphLine segment_;
  int line_number_ = 0;
  bool page_break_pending_ = false;
  Colour span_ = Colour::text;
  int span_line_ = 0;
  int span_column_ = 0;
  StandInLog stand_ins_;
};

std::optional<Failure> Converter::convert(std::string_view input) {
  SourceLines source(input, !options_.cp437);
  for (std::string_view raw; source.next(raw);) {
    ++line_number_;
    if (auto failure = convert_line(raw)) return failure;
  }
  if (span_ != Colour::text) {
    return Failure{"line " + std::to_string(span_line_) + ", column " +
                   std::to_string(span_column_) + ": {" + colour_letter(span_) +
                   "} is never closed"};
  }
  if (lines_.empty()) lines_.emplace_back();
  return std::nullopt;
}

std::optional<Failure> Converter::convert_line(std::string_view raw) {
  if (!options_.cp437) {
    if (std::optional<BadSequence> bad = check_utf8(raw)) {
      return at(bad->column, "invalid UTF-8 (byte " + hex_byte(bad->byte) +
                                 "); give --cp437 for a file in the PC character set");
    }
  }
  bool had_form_feed = false;
  segment_.clear();
  for (LineChars chars(raw, options_.cp437); !chars.done();) {
    const SourceChar c = chars.next();
    if (c.code == kFormFeed) {
      if (!segment_.empty()) {
        if (auto failure = emit(segment_)) return failure;
      }
      segment_.clear();
      had_form_feed = true;
      page_break_pending_ = true;
    } else if (c.code == '{' && options_.markup) {
      if (auto failure = markup(chars, c)) return failure;
    } else if (auto failure = text_char(c)) {
      return failure;
    }
  }
  // The text around a form feed only makes lines if there is some.
  if (!segment_.empty() || !had_form_feed) return emit(segment_);
  return std::nullopt;
}

// Reads the markup that the '{' open starts, up to its closing '}'.
std::optional<Failure> Converter::markup(LineChars& chars, const SourceChar& open) {
  const int column = open.column;
  if (chars.next_is('{')) {
    chars.next();
    segment_.push_back({'{', span_});
    return std::nullopt;
  }
  const size_t close = chars.rest().find_first_of("{}");
  if (close == std::string_view::npos || chars.rest()[close] != '}') {
    return at(column, "'{' without a closing '}'; write {{ for a '{' itself");
  }
  // Only a short name can be one; a long one is kept only as far as a message shows it.
  constexpr size_t kShownName = 24;
  std::u32string name;
  while (!chars.next_is('}')) {
    const char32_t code = chars.next().code;
    if (name.size() <= kShownName) name += code;
  }
  chars.next();
  if (std::optional<uint8_t> byte = byte_escape(name)) {
    segment_.push_back({*byte, span_});
    return std::nullopt;
  }
  const MarkupTag* tag = find_tag(name);
  if (!tag) {
    std::string written;
    for (size_t i = 0; i < name.size() && i < kShownName; ++i) written += encode_utf8(name[i]);
    if (name.size() > kShownName) written += "...";
    return at(column, "unknown markup {" + written +
                          "}; known are {a} {/a} {b} {/b} {c} {/c} {F2} {F3}, {E0h} for a byte "
                          "and {{ for '{'");
  }
  std::string letter = colour_letter(tag->colour);
  switch (tag->kind) {
    case MarkupTag::open:
      if (span_ != Colour::text) {
        return at(column, "{" + letter + "} inside {" + colour_letter(span_) +
                              "}, opened at line " + std::to_string(span_line_) +
                              "; colour spans do not nest");
      }
      span_ = tag->colour;
      span_line_ = line_number_;
      span_column_ = column;
      break;
    case MarkupTag::close:
      if (span_ != tag->colour) return at(column, "{/" + letter + "} closes no {" + letter + "}");
      span_ = Colour::text;
      break;
    case MarkupTag::mark:
      segment_.push_back({tag->byte, span_});
      break;
  }
  return std::nullopt;
}

std::optional<Failure> Converter::text_char(const SourceChar& c) {
  if (options_.cp437) {
    segment_.push_back({static_cast<uint8_t>(c.code), span_});
    return std::nullopt;
  }
  uint8_t byte = 0;
  const bool in_cp437 = unicode_to_cp437(c.code, byte);
  // A glyph whose byte the viewer reads as a TAB or a mark cannot stand for itself.
  const bool misread = byte == kF2Mark || byte == kF3Mark || (byte == '\t' && c.code != '\t');
  if (in_cp437 && !misread && !is_marker(byte)) {
    segment_.push_back({byte, span_});
    return std::nullopt;
  }
  std::optional<std::string_view> text = stand_in(c.code);
  if (text && !options_.strict) {
    for (char ch : *text) segment_.push_back({static_cast<uint8_t>(ch), span_});
    stand_ins_.note(c.code, static_cast<size_t>(line_number_), static_cast<size_t>(c.column));
    return std::nullopt;
  }
  if (!in_cp437) return at(c.column, refusal(c.code));
  std::string shown = code_point_name(c.code) + " (" + encode_utf8(c.code) + ")";
  // Such a character would turn into a colour switch or an F2/F3 mark.
  static const char* const kPairs[] = {"A", "B", "C"};
  for (size_t k = 0; k < options_.markers.size(); ++k) {
    if (byte == options_.markers[k]) {
      std::string pair = kPairs[k];
      return at(c.column, shown + " is CP437 " + hex_byte(byte) + ", the marker byte of pair " +
                              pair + "; choose another with --marker-" +
                              static_cast<char>(pair[0] + 'a' - 'A'));
    }
  }
  if (byte == '\t') return at(c.column, shown + " is CP437 09h, which the viewer shows as a TAB");
  return at(c.column, shown + " is CP437 " + hex_byte(byte) + ", which " +
                          (byte == 0 ? "F2" : "F3") + " jumps to; write {" +
                          (byte == 0 ? "F2" : "F3") + "} for a mark");
}

bool Converter::is_marker(uint8_t byte) const {
  for (uint8_t marker : options_.markers) {
    if (byte == marker) return true;
  }
  return false;
}

std::optional<Failure> Converter::emit(const GlyphLine& line) {
  if (page_break_pending_) {
    while (lines_.size() % kPageLines != 0) lines_.emplace_back();
    page_break_pending_ = false;
    if (lines_.size() > kMaxLineCount) return too_many_lines();
  }
  // One row more than still fits is enough to refuse the document.
  const size_t room = kMaxLineCount - std::min<size_t>(lines_.size(), kMaxLineCount);
  const std::vector<GlyphLine> rows = options_.wrap
                                          ? wrap_line(line, options_.markers, kPageWidth, room)
                                          : std::vector<GlyphLine>{line};
  for (const GlyphLine& row : rows) {
    std::string record = encode_line(row, options_.markers);
    if (record.size() > kMaxRecordLength) {
      return Failure{"line " + std::to_string(line_number_) + ": " +
                     (options_.wrap ? "a line after wrapping" : "the line") + " holds " +
                     std::to_string(record.size()) + " bytes with its colour switches; at most " +
                     std::to_string(kMaxRecordLength) + " fit a line"};
    }
    lines_.push_back(std::move(record));
    if (lines_.size() > kMaxLineCount) return too_many_lines();
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> marker_clash(const MarkerBytes& markers,
                                        const std::array<std::string, 3>& names) {
  struct Reserved {
    uint8_t byte;
    const char* meaning;
  };
  const Reserved reserved[] = {
      {kF2Mark, "the F2 mark"}, {kTab, "TAB"}, {0x20, "the blank"}, {kF3Mark, "the F3 mark"}};
  for (size_t k = 0; k < markers.size(); ++k) {
    for (const Reserved& r : reserved) {
      if (markers[k] == r.byte) return names[k] + " cannot be " + r.meaning;
    }
    for (size_t j = 0; j < k; ++j) {
      if (markers[j] == markers[k]) return names[k] + " is the same byte as " + names[j];
    }
  }
  return std::nullopt;
}

TextConversion convert_text(std::string_view input, const TextOptions& options) {
  Converter converter(options);
  TextConversion result;
  if (auto failure = converter.convert(input)) {
    result.error = failure->message;
    return result;
  }
  result.ok = true;
  result.lines = converter.take_lines();
  result.warnings = converter.warnings();
  return result;
}

}  // namespace docwrap
