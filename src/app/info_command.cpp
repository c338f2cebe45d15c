/*
 * Reports what a document file holds, as an aligned table or as JSON. info_command reads the
 * options, then loads and reports one FILE after another, noting a failed load in the exit status
 * and going on to the next. Both output functions take their counted and derived figures from
 * info_of, so the table and the JSON agree on them. The helpers differ by reader: those for the
 * table spell bytes out for the eye, those for JSON build values that a program can parse.
 */
#include "app/info_command.h"

#include "app/command.h"
#include "app/message_format.h"
#include "app/standard_streams.h"
#include "app/target.h"
#include "app/usage.h"
#include "image_file/image_file.h"
#include "pc/clone_name.h"
#include "pc/cp437.h"
#include "pc/pc.h"
#include "pc/utf8.h"
#include "terminal/terminal_text.h"

namespace docwrap {

namespace {

struct InfoRequest {
  bool json = false;
};

std::optional<std::string> set_json(InfoRequest& request, const GivenOption&) {
  request.json = true;
  return std::nullopt;
}

constexpr CommandOption<InfoRequest> kOptions[] = {
    {{"json", 0, nullptr},
     "a JSON array instead, one object per FILE on a line of its\n"
     "own; a FILE that is no document gives its \"error\"",
     set_json},
};

const Command<InfoRequest> kInfo = {
    "info",
    "[--json] FILE...",
    OptionOrder::anywhere,
    "Prints what each FILE, a DOS program or a program of any target, holds: the\n"
    "system it runs on (its --target), its size and whether it fits one 64 KB DOS\n"
    "segment, the lines and pages, the longest line, the colours and marker bytes,\n"
    "the F2 and F3 marks, the clone file's name, which help box it carries, and its\n"
    "settings as docwrap build options.\n"
    "A FILE of - is read from standard input. A FILE that is no document is named\n"
    "on standard error, the others are still shown, and the exit status is 2.\n"
    "\n",
    kOptions,
    18,
    "",
};

// Adds a plain "s" for every count but 1, so the noun must form its plural that way: "0 lines", "1
// line", "1,200 lines".
std::string plural(uint64_t count, const char* noun) {
  return with_commas(count) + " " + noun + (count == 1 ? "" : "s");
}

// What the lines hold, counted in one pass over them.
struct LineStats {
  uint16_t longest = 0;         // bytes
  // Wider than longest because a TAB is one byte but eight cells: 10,000 TABs take 80,000 cells,
  // more than 16 bits hold.
  uint32_t widest = 0;          // cells of a page drawn into text memory
  uint32_t pair_lines[3] = {};  // lines holding marker_a, marker_b, marker_c
  uint32_t f2_lines = 0;
  uint32_t f3_lines = 0;
};

// Sets flags while it reads a line and adds them to the totals at the line's end, so a line with
// ten marker bytes of one pair counts once for that pair.
LineStats line_stats(const DocImage& doc) {
  const uint8_t markers[3] = {doc.marker_a(), doc.marker_b(), doc.marker_c()};
  LineStats stats;
  for (const std::string& line : lines_of(doc)) {
    bool pair_seen[3] = {};
    bool f2_seen = false;
    bool f3_seen = false;
    uint32_t cells = 0;
    for (const char c : line) {
      const uint8_t byte = static_cast<uint8_t>(c);
      bool marker = false;
      // Runs through all three pairs even after a match: pairs that share a marker byte each get
      // the line counted.
      for (int k = 0; k < 3; ++k) {
        if (byte == markers[k]) pair_seen[k] = marker = true;
      }
      f2_seen |= byte == kF2Mark;
      f3_seen |= byte == kF3Mark;
      // TAB is tested first, so it takes its full width even where a marker has the same value, as
      // in cell_width of line_wrap.cpp. Two letters, a marker and a TAB make 2 + 0 + 8 = 10 cells.
      cells += byte == kTab ? kTabWidth : marker ? 0 : 1;
    }
    for (int k = 0; k < 3; ++k) stats.pair_lines[k] += pair_seen[k];
    stats.f2_lines += f2_seen;
    stats.f3_lines += f3_seen;
    // Bytes and cells have separate maxima, which may come from different lines: three TABs are 3
    // bytes but 24 cells, ten letters 10 of both.
    if (line.size() > stats.longest) stats.longest = static_cast<uint16_t>(line.size());
    if (cells > stats.widest) stats.widest = cells;
  }
  return stats;
}

// The clone name up to its 00h, and what is wrong with it, if anything.
struct CloneName {
  std::string bytes;
  // Null for a usable name, else a string literal, so copies of the struct can share the pointer.
  const char* fault = nullptr;
};

CloneName clone_name_of(const DocImage& doc) {
  const CloneNameField field = doc.clone_name();
  const uint8_t* bytes = field.bytes;
  const std::string whole(reinterpret_cast<const char*>(bytes), kCloneNameSize);
  // A field without a 00h gives npos here, and substr then takes all kCloneNameSize bytes.
  CloneName name{whole.substr(0, whole.find('\0'))};
  // Both checks get the whole field, not the cut name. The device test is reached only by a plain
  // file name, so at most one fault is reported.
  if (!is_plain_file_name(bytes, kCloneNameSize)) {
    name.fault = "not a plain file name: Alt-F refuses it";
  } else if (is_dos_device_name(bytes, kCloneNameSize)) {
    name.fault = "a DOS device name: under DOS, Alt-F would write into the device";
  }
  return name;
}

// Bytes outside printable ASCII appear as hex in angle brackets, so that none of them reaches the
// terminal raw: 41h 1Bh is shown as "A<1Bh>". The fault, if there is one, follows in parentheses.
std::string shown_clone_name(const CloneName& name) {
  std::string shown;
  for (const char c : name.bytes) {
    const auto byte = static_cast<uint8_t>(c);
    shown += byte >= 0x20 && byte < 0x7F ? std::string(1, c) : "<" + hex_byte(byte) + ">";
  }
  if (name.fault) shown += std::string("  (") + name.fault + ")";
  return shown;
}

// Compares the help text byte by byte from kHelpTextAt and stops at the first difference. The line
// ends are stepped over without being compared, and what follows the last line is not looked at.
bool help_is(const DocImage& doc, const HelpLines& lines) {
  DocPos pos = kHelpTextAt;
  for (const std::string& line : lines) {
    for (char c : line) {
      // The cast matters where char is signed: C4h would otherwise compare as -60 and never equal
      // the byte 196.
      if (doc.byte(pos++) != static_cast<uint8_t>(c)) return false;
    }
    pos += 2;  // CR LF
  }
  return true;
}

// Returns string literals, which Info keeps as a bare pointer. One differing character in the text
// is enough to make a box the document's own.
const char* help_box_of(const DocImage& doc) {
  if (help_is(doc, default_help_lines())) return "the standard help box";
  if (help_is(doc, original_help_lines())) return "the older standard help box";
  return "its own help box";
}

// An image of exactly the limit fits, with 0 bytes to spare. The values are unsigned, so each
// branch subtracts the smaller from the larger; the other way round would wrap to a huge number.
std::string segment_fit(uint64_t image) {
  if (image <= kMaxSegmentImage) {
    return "fits one 64 KB DOS segment, " + with_commas(kMaxSegmentImage - image) +
           " bytes to spare";
  }
  return "too large for one 64 KB DOS segment by " + with_commas(image - kMaxSegmentImage) +
         " bytes";
}

void row(std::string& out, const char* label, const std::string& value) {
  std::string padded = label;
  // Aligns the values in one column. The longest label in use, "status_attr", has 11 characters
  // and leaves two blanks; a label of more than 13 would be cut. An empty label makes a row that
  // continues the one above.
  padded.resize(13, ' ');
  out += padded + value + "\n";
}

std::string pair_row(uint8_t attr, uint8_t marker, uint32_t lines) {
  return "attribute " + hex_byte(attr) + ", marker " + hex_byte(marker) + ", in " +
         plural(lines, "line");
}

// The settings as docwrap build's options; a clone name it would refuse is left out.
std::string build_options(const DocImage& doc) {
  struct Setting {
    const char* option;
    uint8_t value;
  };
  const Setting settings[] = {
      {"--text-attr", doc.text_attr()}, {"--status-attr", doc.status_attr()},
      {"--attr-a", doc.attr_a()},       {"--marker-a", doc.marker_a()},
      {"--attr-b", doc.attr_b()},       {"--marker-b", doc.marker_b()},
      {"--attr-c", doc.attr_c()},       {"--marker-c", doc.marker_c()},
  };
  std::string out;
  for (const Setting& setting : settings) {
    // Drops the "h" that hex_byte appends: 1Fh is written as 1F, a form parse_hex_byte reads.
    out += std::string(setting.option) + " " + hex_byte(setting.value).substr(0, 2) + " ";
  }
  if (const CloneName name = clone_name_of(doc); !name.fault) out += "--clone-name " + name.bytes;
  // Each setting leaves a blank behind it, which is left over at the end when no clone name
  // follows.
  if (out.ends_with(' ')) out.pop_back();
  return out;
}

// Every figure info shows, for the table and for JSON.
struct Info {
  LineStats stats;
  CloneName clone;
  const char* help_box;
  std::string options;
  uint32_t pages;
};

// The initialiser fills Info by position, so its values must keep the order of the fields. Pages
// are rounded up: no lines give 0 pages, one line gives 1, and kPageLines + 1 lines give 2.
Info info_of(const DocImage& image) {
  const uint32_t lines = image.line_count();
  return {line_stats(image), clone_name_of(image), help_box_of(image), build_options(image),
          (lines + kPageLines - 1) / kPageLines};
}

// A JSON string: the text's UTF-8 kept, a byte that is not UTF-8 as U+FFFD. The
// controls (C0, DEL, C1) and the bidi controls are escaped: a terminal showing the
// output would act on them.
std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (size_t at = 0; at < text.size();) {
    // decode_next moves at past the character it reads. On a failure the code steps on by one byte
    // itself, so the loop ends and the text behind a bad byte is kept.
    std::optional<char32_t> code = decode_next(text, at);
    if (!code) {
      code = 0xFFFD;
      ++at;
    }
    if (*code == '"' || *code == '\\') {
      out += '\\';
      out += static_cast<char>(*code);
    } else if (*code < 0x20 || (*code >= 0x7F && *code <= 0x9F) || is_bidi_control(*code)) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[*code >> shift & 15];
    } else {
      out += encode_utf8(*code);
    }
  }
  return out + "\"";
}

// A file name as a string where it is UTF-8, else its bytes as {"bytes": base64},
// so that any name can be recovered.
std::string json_name(std::string_view name) {
  // The whole name is tried before anything is written, because json_string would put U+FFFD for a
  // bad byte and lose its value. A name of the single byte FFh becomes {"bytes": "/w=="}.
  for (size_t at = 0; at < name.size();) {
    if (!decode_next(name, at)) {
      return "{\"bytes\": \"" + base64(reinterpret_cast<const uint8_t*>(name.data()), name.size()) +
             "\"}";
    }
  }
  return json_string(name);
}

// The CP437 bytes of a document as the characters they show.
std::string json_cp437(std::string_view bytes) {
  std::string text;
  // Goes through Unicode because the raw bytes are not UTF-8: 82h is "é" in CP437 and has to be
  // written as C3h A9h.
  for (const char c : bytes) text += encode_utf8(cp437_to_unicode(static_cast<uint8_t>(c)));
  return json_string(text);
}

// A string of two digits without the "h", since JSON has no hex numbers: 7 becomes "07".
std::string json_hex(uint8_t byte) {
  return json_string(hex_byte(byte).substr(0, 2));
}

std::string json_pair(uint8_t attr, uint8_t marker, uint32_t lines) {
  return "{\"attribute\": " + json_hex(attr) + ", \"marker\": " + json_hex(marker) +
         ", \"lines\": " + std::to_string(lines) + "}";
}

// The message without the file name it starts with.
std::string without_name(const std::string& error, const std::string& name) {
  // The 2 skips the colon and blank: "a.txt: not found" for a.txt leaves "not found". A message
  // that starts otherwise is returned whole.
  return error.starts_with(name + ": ") ? error.substr(name.size() + 2) : error;
}

}  // namespace

// Needs a document that loaded: it reads doc.load.loaded without looking at doc.load.ok, which
// info_command tests before the call.
std::string document_info(const DocumentFile& doc, const std::string& name) {
  const DocImage image = doc.load.loaded.view();
  const Info info = info_of(image);
  const LineStats& stats = info.stats;
  const uint16_t lines = image.line_count();
  std::string out;
  row(out, "file",
      quote_controls(name) + ": " +
          (doc.is_program ? "self-displaying program, " : "document image, ") +
          with_commas(doc.file_size) + " bytes");
  if (doc.is_program)
    row(out, "", "its image file starts at offset " + with_commas(doc.image_offset));
  // Null when no target matches the document's viewer; the table then says unknown, and the JSON
  // gives null.
  const Target* target = target_of(doc);
  row(out, "target",
      target ? std::string(target->name) + ": runs on " + std::string(target->system)
             : "unknown: its viewer is no program docwrap writes");
  row(out, "image",
      with_commas(image.size()) + " bytes behind the MZ header; " + segment_fit(image.size()));
  row(out, "line_count",
      with_commas(lines) + " (" + plural(info.pages, "page") + " of " + std::to_string(kPageLines) +
          " lines)");
  row(out, "longest",
      with_commas(stats.longest) + " bytes; widest " + with_commas(stats.widest) + " columns");
  row(out, "text_attr", hex_byte(image.text_attr()));
  row(out, "status_attr", hex_byte(image.status_attr()));
  row(out, "pair A", pair_row(image.attr_a(), image.marker_a(), stats.pair_lines[0]));
  row(out, "pair B", pair_row(image.attr_b(), image.marker_b(), stats.pair_lines[1]));
  row(out, "pair C", pair_row(image.attr_c(), image.marker_c(), stats.pair_lines[2]));
  row(out, "F2 mark", "00h in " + plural(stats.f2_lines, "line"));
  row(out, "F3 mark", "FFh in " + plural(stats.f3_lines, "line"));
  row(out, "clone_name", shown_clone_name(info.clone));
  row(out, "help_text", info.help_box);
  row(out, "build with", info.options);
  return out;
}

// Unlike document_info it takes a failed load too, and returns an object of just "file" and
// "error". A reader should test for "error" before using other keys.
std::string document_info_json(const DocumentFile& doc, const std::string& name) {
  if (!doc.load.ok) {
    return "{\"file\": " + json_name(name) +
           ", \"error\": " + json_string(without_name(doc.load.error, name)) + "}";
  }
  const DocImage image = doc.load.loaded.view();
  const Info info = info_of(image);
  const LineStats& stats = info.stats;
  // Plain digits, as the commas of with_commas would break a JSON number.
  const auto number = [](uint64_t value) { return std::to_string(value); };
  std::string out = "{\"file\": " + json_name(name);
  out += std::string(", \"kind\": \"") + (doc.is_program ? "program" : "image") + "\"";
  const Target* target = target_of(doc);
  out += ", \"target\": " + (target ? json_string(target->name) : "null");
  out += ", \"file_size\": " + number(doc.file_size);
  if (doc.is_program) out += ", \"image_offset\": " + number(doc.image_offset);
  out += ", \"image_size\": " + number(image.size());
  out += std::string(", \"fits_dos_segment\": ") +
         (image.size() <= kMaxSegmentImage ? "true" : "false");
  // Both sizes are made signed before subtracting, so an image 100 bytes over the limit gives
  // -100.
  out += ", \"segment_spare\": " +
         std::to_string(static_cast<int64_t>(kMaxSegmentImage) - int64_t(image.size()));
  out += ", \"line_count\": " + number(image.line_count());
  out += ", \"pages\": " + number(info.pages);
  out += ", \"page_lines\": " + number(kPageLines);
  out += ", \"longest_bytes\": " + number(stats.longest);
  out += ", \"widest_columns\": " + number(stats.widest);
  out += ", \"text_attr\": " + json_hex(image.text_attr());
  out += ", \"status_attr\": " + json_hex(image.status_attr());
  out += ", \"pair_a\": " + json_pair(image.attr_a(), image.marker_a(), stats.pair_lines[0]);
  out += ", \"pair_b\": " + json_pair(image.attr_b(), image.marker_b(), stats.pair_lines[1]);
  out += ", \"pair_c\": " + json_pair(image.attr_c(), image.marker_c(), stats.pair_lines[2]);
  out += ", \"f2_lines\": " + number(stats.f2_lines);
  out += ", \"f3_lines\": " + number(stats.f3_lines);
  // The name is given without its fault mixed in; that has a key of its own, null for a usable
  // name.
  out += ", \"clone_name\": " + json_cp437(info.clone.bytes);
  out += ", \"clone_name_fault\": " + (info.clone.fault ? json_string(info.clone.fault) : "null");
  out += ", \"help_text\": " + json_string(info.help_box);
  out += ", \"build_with\": " + json_string(info.options);
  return out + "}";
}

int info_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  InfoRequest request;
  std::vector<std::string> operands;
  // A status here means the command line has already been dealt with, and no file is loaded.
  if (auto status = read_command_line(kInfo, args, request, operands, out, err)) return *status;
  if (operands.empty()) {
    report(err, "docwrap info", "no FILE; " + kInfo.usage());
    return 2;
  }
  const bool json = request.json;
  int status = 0;
  if (json) out << "[\n";
  for (size_t i = 0; i < operands.size(); ++i) {
    const std::string& file = operands[i];
    const std::string name = file == "-" ? kStandardInputName : file;
    DocumentFile doc = load_document_argument(file);
    if (!doc.load.ok) {
      report(err, "docwrap info", doc.load.error);
      status = 2;  // refused as view refuses it
    }
    if (json) {
      // Failed files get an object as well, so the position in operands alone decides on the comma
      // and the array stays valid JSON.
      out << document_info_json(doc, name) << (i + 1 < operands.size() ? ",\n" : "\n");
    } else if (doc.load.ok) {
      out << (i > 0 ? "\n" : "") << document_info(doc, name);
    }
  }
  if (json) out << "]\n";
  const int written = finish_output(out, err, "docwrap info");
  // A failure to write the output outranks the 2 of a refused file.
  return written != 0 ? written : status;
}

CommandEntry info_entry() {
  return entry_of(kInfo, info_command);
}

}  // namespace docwrap
