#include "app/text_input.h"

#include <algorithm>
#include <bitset>
#include <optional>

#include "app/message_format.h"
#include "app/normal_forms.h"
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
// (UTF-8, checked and composed beforehand) or bytes (--cp437).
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

constexpr char kPairLetters[] = "ABC";

// Where the text holds each byte as a character or writes it as {E0h}: what
// decides the marker bytes.
struct TextUse {
  struct Place {
    int line = 0;  // 0: nowhere
    int column = 0;
    char32_t written = 0;  // the character there, which a stand-in or --replace may differ from
  };
  std::array<Place, 256> chars;  // the first character written as each byte
  std::bitset<256> escaped;      // bytes written as {E0h}

  bool holds(uint8_t byte) const { return chars[byte].line != 0 || escaped[byte]; }
};

// The text is read twice: once to find which bytes it holds and what it cannot write,
// then, with the marker bytes settled, to lay out the records.
class Converter {
 public:
  Converter(const TextOptions& options, const MarkerBytes& markers, bool lay_out)
      : options_(options), markers_(markers), lay_out_(lay_out) {}

  std::optional<Failure> convert(std::string_view input);
  std::vector<std::string> take_lines() { return std::move(lines_); }
  std::vector<std::string> warnings() const { return stand_ins_.warnings(); }
  const TextUse& use() const { return use_; }
  const UnwritableLog& unwritable() const { return unwritable_; }

 private:
  std::optional<Failure> convert_line(std::string_view raw);
  std::optional<Failure> markup(LineChars& chars, const SourceChar& open);
  void text_char(const SourceChar& c);
  void put(uint8_t byte, const SourceChar& c);
  template <class Why, class What>
  void cannot_write(const SourceChar& c, Why why, What what);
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
  const MarkerBytes markers_;
  const bool lay_out_;
  std::vector<std::string> lines_;
  GlyphLine segment_;
  int line_number_ = 0;
  bool page_break_pending_ = false;
  Colour span_ = Colour::text;
  int span_line_ = 0;
  int span_column_ = 0;
  TextUse use_;
  StandInLog stand_ins_;
  UnwritableLog unwritable_;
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
  std::string composed_line;
  if (!options_.cp437) {
    if (std::optional<BadSequence> bad = check_utf8(raw)) {
      return at(bad->column, "invalid UTF-8 (byte " + hex_byte(bad->byte) +
                                 "); give --cp437 for a file in the PC character set");
    }
    // An accent written as a combining mark becomes part of its letter, which CP437 may have.
    composed_line = composed(raw);
    raw = composed_line;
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
    } else {
      text_char(c);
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
    use_.escaped.set(*byte);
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

void Converter::text_char(const SourceChar& c) {
  if (options_.cp437) {
    const auto byte = static_cast<uint8_t>(c.code);
    if (byte != kF2Mark && byte != kF3Mark) return put(byte, c);
    const std::string mark = byte == kF2Mark ? "F2" : "F3";
    const std::string what = "byte " + hex_byte(byte) + " is the " + mark + " mark";
    return cannot_write(
        c,
        [&] {
          return what + ", which " + mark + " jumps to" +
                 (options_.markup ? "; write {" + mark + "} for a mark" : "");
        },
        [&] { return what; });
  }
  uint8_t byte = 0;
  const bool in_cp437 = unicode_to_cp437(c.code, byte);
  // A glyph whose byte the viewer reads as a TAB or a mark cannot stand for itself.
  const bool misread = byte == kF2Mark || byte == kF3Mark || (byte == '\t' && c.code != '\t');
  if (in_cp437 && !misread) return put(byte, c);
  std::optional<std::string> text = stand_in(c.code);
  if (text && !options_.strict) {
    for (char b : cp437_bytes(*text)) put(static_cast<uint8_t>(b), c);
    stand_ins_.note(c.code, static_cast<size_t>(line_number_), static_cast<size_t>(c.column), *text,
                    [&] { return why_not_itself(c.code); });
    return;
  }
  cannot_write(
      c,
      [&] {
        if (!in_cp437) return refusal(c.code);
        const std::string shown = named(c.code);
        if (byte == '\t') return shown + " is CP437 09h, which the viewer shows as a TAB";
        const std::string mark = byte == kF2Mark ? "F2" : "F3";
        return shown + " is CP437 " + hex_byte(byte) + ", which " + mark + " jumps to; write {" +
               mark + "} for a mark";
      },
      [&] { return why_not_itself(c.code); });
}

void Converter::put(uint8_t byte, const SourceChar& c) {
  segment_.push_back({byte, span_});
  TextUse::Place& first = use_.chars[byte];
  if (first.line == 0) first = {line_number_, c.column, options_.cp437 ? byte : c.code};
}

// A character that cannot be written: --replace's character with a warning, or a refusal.
template <class Why, class What>
void Converter::cannot_write(const SourceChar& c, Why why, What what) {
  const auto line = static_cast<size_t>(line_number_);
  const auto column = static_cast<size_t>(c.column);
  if (!options_.replacement) return unwritable_.note(line, column, why);
  uint8_t byte = 0;
  unicode_to_cp437(*options_.replacement, byte);
  put(byte, c);
  stand_ins_.note(c.code, line, column, encode_utf8(*options_.replacement), what);
}

std::optional<Failure> Converter::emit(const GlyphLine& line) {
  if (!lay_out_) return std::nullopt;
  if (page_break_pending_) {
    while (lines_.size() % kPageLines != 0) lines_.emplace_back();
    page_break_pending_ = false;
    if (lines_.size() > kMaxLineCount) return too_many_lines();
  }
  // One row more than still fits is enough to refuse the document.
  const size_t room = kMaxLineCount - std::min<size_t>(lines_.size(), kMaxLineCount);
  const std::vector<GlyphLine> rows =
      options_.wrap ? wrap_line(line, markers_, kPageWidth, room) : std::vector<GlyphLine>{line};
  for (const GlyphLine& row : rows) {
    std::string record = encode_line(row, markers_);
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

struct MarkerChoice {
  MarkerBytes markers;
  std::string moved;  // one line on the markers that moved, or empty
  std::optional<std::string> error;
};

// A byte for pair k's marker that the text does not hold and no other pair has: first
// among the Greek letters and signs at E0h..FEh, then the letters and lines at 80h..DFh,
// then the pictures at 01h..1Fh (not TAB) and 7Fh.
std::optional<uint8_t> free_marker(const TextUse& use, const MarkerBytes& markers, size_t k) {
  const std::pair<int, int> ranges[] = {
      {0xE0, 0xFE}, {0x80, 0xDF}, {0x01, 0x08}, {0x0A, 0x1F}, {0x7F, 0x7F}};
  for (const auto& [first, last] : ranges) {
    for (int b = first; b <= last; ++b) {
      const auto byte = static_cast<uint8_t>(b);
      bool taken = use.holds(byte);
      for (size_t j = 0; j < markers.size(); ++j) taken = taken || (j != k && markers[j] == byte);
      if (!taken) return byte;
    }
  }
  return std::nullopt;
}

std::string option_byte(uint8_t byte) {
  std::string hex = hex_byte(byte);
  hex.pop_back();  // the option's form: E3, not E3h
  return hex;
}

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
    out += items[i];
  }
  return out;
}

std::string marker_option(size_t pair) {
  return std::string("--marker-") + static_cast<char>('a' + pair);
}

struct MarkerMove {
  size_t pair;
  uint8_t from;
  uint8_t to;
};

// "marker byte E1h is the text's ß: pair B takes E3h instead (--marker-b E3)"
std::string moves_note(const std::vector<MarkerMove>& moves) {
  std::vector<std::string> from, glyphs, pairs, to;
  std::string options;
  for (const MarkerMove& move : moves) {
    from.push_back(hex_byte(move.from));
    glyphs.push_back(encode_utf8(cp437_to_unicode(move.from)));
    pairs.push_back(std::string(1, kPairLetters[move.pair]));
    to.push_back(hex_byte(move.to));
    options += (options.empty() ? "" : " ") + marker_option(move.pair) + " " + option_byte(move.to);
  }
  const bool one = moves.size() == 1;
  return std::string(one ? "marker byte " : "marker bytes ") + listed(from) +
         (one ? " is" : " are") + " the text's " + listed(glyphs) + (one ? ": pair " : ": pairs ") +
         listed(pairs) + (one ? " takes " : " take ") + listed(to) + " instead (" + options + ")";
}

// Where the text holds byte as a character: "U+00DF (ß) is CP437 E1h", or, for a
// character a stand-in or --replace writes as that byte, "U+2603 (☃), written as ß, is ...".
std::string held_as(const TextUse::Place& place, uint8_t byte) {
  const std::string where = "line " + std::to_string(place.line) + ", column " +
                            std::to_string(place.column) + ": " + named(place.written);
  uint8_t own = 0;
  if (unicode_to_cp437(place.written, own) && own == byte) {
    return where + " is CP437 " + hex_byte(byte);
  }
  return where + ", written as " + encode_utf8(cp437_to_unicode(byte)) + ", is CP437 " +
         hex_byte(byte);
}

// The marker bytes the records take. A default pair whose byte the text holds as a
// character moves to a free byte; a chosen one keeps it (in a CP437 text that byte is
// then a colour switch; a UTF-8 text is refused).
MarkerChoice choose_markers(const TextOptions& options, const TextUse& use) {
  MarkerChoice choice{options.markers, "", std::nullopt};
  std::vector<MarkerMove> moves;
  for (size_t k = 0; k < choice.markers.size(); ++k) {
    const uint8_t byte = choice.markers[k];
    const TextUse::Place& place = use.chars[byte];
    const bool chosen = options.markers_chosen[k];
    if (place.line == 0 || (chosen && options.cp437)) continue;
    const std::optional<uint8_t> free = free_marker(use, choice.markers, k);
    if (!chosen && free) {
      moves.push_back({k, byte, *free});
      choice.markers[k] = *free;
      continue;
    }
    std::string error = held_as(place, byte) + ", the marker byte of pair " + kPairLetters[k];
    if (!chosen) error += ", and the text holds every byte a marker could take";
    error += "; choose another with " + marker_option(k);
    if (free) error += " (" + option_byte(*free) + " is one the text does not use)";
    choice.error = error;
    return choice;
  }
  if (!moves.empty()) choice.moved = moves_note(moves);
  return choice;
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
  TextConversion result;
  Converter reading(options, options.markers, false);
  if (auto failure = reading.convert(input)) {
    result.errors.push_back(failure->message);
    return result;
  }
  if (!reading.unwritable().empty()) {
    result.errors = reading.unwritable().errors();
    return result;
  }
  MarkerChoice choice = choose_markers(options, reading.use());
  if (choice.error) {
    result.errors.push_back(*choice.error);
    return result;
  }
  Converter writing(options, choice.markers, true);
  if (auto failure = writing.convert(input)) {
    result.errors.push_back(failure->message);
    return result;
  }
  result.ok = true;
  result.lines = writing.take_lines();
  result.markers = choice.markers;
  result.warnings = reading.warnings();
  result.markers_moved = choice.moved;
  return result;
}

}  // namespace docwrap
