#include "app/info_command.h"

#include "app/message_format.h"
#include "app/usage.h"
#include "image_file/image_file.h"
#include "output/clone_name.h"
#include "platform/terminal_text.h"
#include "viewer/viewer.h"

namespace docwrap {

namespace {

const char kUsage[] = "usage: docwrap info FILE";

const char kHelp[] =
    "usage: docwrap info FILE\n"
    "Prints what FILE, a DOS program or a program for this machine, holds: its size\n"
    "and whether it fits one 64 KB DOS segment, the lines and pages, the longest\n"
    "line, the colours and marker bytes, the F2 and F3 marks, the clone file's\n"
    "name, which help box it carries, and its settings as docwrap build options.\n"
    "\n"
    "  -h, --help      show this help\n"
    "  -V, --version   show docwrap's version\n";

std::string plural(uint64_t count, const char* noun) {
  return with_commas(count) + " " + noun + (count == 1 ? "" : "s");
}

// What the lines hold, counted in one pass over them.
struct LineStats {
  uint16_t longest = 0;         // bytes
  uint32_t widest = 0;          // cells of a page drawn into text memory
  uint32_t pair_lines[3] = {};  // lines holding marker_a, marker_b, marker_c
  uint32_t f2_lines = 0;
  uint32_t f3_lines = 0;
};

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
      for (int k = 0; k < 3; ++k) {
        if (byte == markers[k]) pair_seen[k] = marker = true;
      }
      f2_seen |= byte == 0x00;
      f3_seen |= byte == 0xFF;
      cells += byte == kTab ? kTabWidth : marker ? 0 : 1;
    }
    for (int k = 0; k < 3; ++k) stats.pair_lines[k] += pair_seen[k];
    stats.f2_lines += f2_seen;
    stats.f3_lines += f3_seen;
    if (line.size() > stats.longest) stats.longest = static_cast<uint16_t>(line.size());
    if (cells > stats.widest) stats.widest = cells;
  }
  return stats;
}

std::string clone_name_of(const DocImage& doc) {
  uint8_t field[kCloneNameSize];
  std::string shown;
  for (uint16_t i = 0; i < kCloneNameSize; ++i) field[i] = doc.byte(kCloneNameAt + i);
  for (uint16_t i = 0; i < kCloneNameSize && field[i] != 0; ++i) {
    shown += field[i] >= 0x20 && field[i] < 0x7F ? std::string(1, static_cast<char>(field[i]))
                                                 : "<" + hex_byte(field[i]) + ">";
  }
  if (!is_plain_file_name(field, kCloneNameSize)) {
    shown += "  (not a plain file name: Alt-F refuses it)";
  }
  return shown;
}

bool help_is(const DocImage& doc, const HelpLines& lines) {
  DocPos pos = kHelpTextAt;
  for (const std::string& line : lines) {
    for (char c : line) {
      if (doc.byte(pos++) != static_cast<uint8_t>(c)) return false;
    }
    pos += 2;  // CR LF
  }
  return true;
}

const char* help_box_of(const DocImage& doc) {
  if (help_is(doc, default_help_lines())) return "the standard help box";
  if (help_is(doc, original_help_lines())) return "the older standard help box";
  return "its own help box";
}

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
    out += std::string(setting.option) + " " + hex_byte(setting.value).substr(0, 2) + " ";
  }
  uint8_t field[kCloneNameSize];
  for (uint16_t i = 0; i < kCloneNameSize; ++i) field[i] = doc.byte(kCloneNameAt + i);
  if (is_plain_file_name(field, kCloneNameSize)) {
    out += "--clone-name " + std::string(reinterpret_cast<const char*>(field));
  }
  if (out.ends_with(' ')) out.pop_back();
  return out;
}

}  // namespace

std::string document_info(const DocumentFile& doc, const std::string& name) {
  const DocImage image = doc.load.loaded.view();
  const LineStats stats = line_stats(image);
  const uint16_t lines = image.line_count();
  std::string out;
  row(out, "file",
      quote_controls(name) + ": " +
          (doc.is_program ? "self-displaying program, " : "document image, ") +
          with_commas(doc.file_size) + " bytes");
  if (doc.is_program)
    row(out, "", "its image file starts at offset " + with_commas(doc.image_offset));
  row(out, "image",
      with_commas(image.size()) + " bytes behind the MZ header; " + segment_fit(image.size()));
  row(out, "line_count",
      with_commas(lines) + " (" +
          plural((lines + ViewState::page_lines - 1) / ViewState::page_lines, "page") + " of " +
          std::to_string(ViewState::page_lines) + " lines)");
  row(out, "longest",
      with_commas(stats.longest) + " bytes; widest " + with_commas(stats.widest) + " columns");
  row(out, "text_attr", hex_byte(image.text_attr()));
  row(out, "status_attr", hex_byte(image.status_attr()));
  row(out, "pair A", pair_row(image.attr_a(), image.marker_a(), stats.pair_lines[0]));
  row(out, "pair B", pair_row(image.attr_b(), image.marker_b(), stats.pair_lines[1]));
  row(out, "pair C", pair_row(image.attr_c(), image.marker_c(), stats.pair_lines[2]));
  row(out, "F2 mark", "00h in " + plural(stats.f2_lines, "line"));
  row(out, "F3 mark", "FFh in " + plural(stats.f3_lines, "line"));
  row(out, "clone_name", clone_name_of(image));
  row(out, "help_text", help_box_of(image));
  row(out, "build with", build_options(image));
  return out;
}

int info_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string file;
  for (const std::string& arg : args) {
    if (Question question = question_of(arg); question != Question::none) {
      return answer(question, kHelp, "docwrap info", out, err);
    }
    if (arg.size() > 1 && arg[0] == '-') {
      report(err, "docwrap info", "unknown option " + arg + "; see docwrap info --help");
      return 2;
    }
    if (!file.empty()) {
      report(err, "docwrap info", "more than one FILE: \"" + arg + "\"; " + kUsage);
      return 2;
    }
    file = arg;
  }
  if (file.empty()) {
    report(err, "docwrap info", std::string("no FILE; ") + kUsage);
    return 2;
  }
  DocumentFile doc = load_document_file(file);
  if (!doc.load.ok) {
    report(err, "docwrap info", doc.load.error);
    return 2;  // refused as view refuses it
  }
  out << document_info(doc, file);
  return finish_output(out, err, "docwrap info");
}

}  // namespace docwrap
