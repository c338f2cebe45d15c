#include "app/build_command.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>

#include "app/command.h"
#include "app/help_text.h"
#include "app/message_format.h"
#include "app/output_file.h"
#include "app/program_file.h"
#include "app/standard_streams.h"
#include "app/target.h"
#include "app/text_input.h"
#include "app/usage.h"
#include "image_file/image_file.h"
#include "pc/clone_name.h"
#include "pc/cp437.h"
#include "pc/utf8.h"

namespace docwrap {

namespace {

const char kAbout[] =
    "Turns the text file INPUT (- for standard input) into OUTPUT, a program that\n"
    "shows the text when run (OUTPUT [/s|/c|/p|/h]), or with --dos a DOS program:\n"
    "a document image that shows the text under DOS and opens with docwrap view.\n"
    "docwrap view, text and info read the documents of every target.\n"
    "\n";

const char kColours[] =
    "\n"
    "A colour is a PC attribute in hex: the background digit, then the foreground\n"
    "digit: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey,\n"
    "8..F their bright forms (a bright background blinks on some screens).\n"
    "\n";

const char kHelpEnd[] =
    "\n"
    "Lines wider than 80 columns are wrapped at a blank (not with --no-wrap); a TAB\n"
    "counts 8 columns, markup none. LF, CR LF and CR line ends all work. Accents\n"
    "written as combining marks are joined to their letters; a letter CP437 lacks\n"
    "is written without its accent. Every character that cannot be written is named\n"
    "with its line and column (the first 20, then how many more).\n"
    "A default marker byte that the text holds as a character (E1 is the sharp s)\n"
    "moves to a byte the text does not hold, and build says which; the markup\n"
    "takes the new byte. A marker byte given (or from --like) stays: a UTF-8 text\n"
    "holding it is refused, and in a --cp437 text that byte is a colour switch.\n"
    "docwrap text FILE writes a document back as this markup; build it again with\n"
    "--like FILE to keep its settings and help box.\n"
    "Limits: at most 32767 lines and 255 bytes in a line after wrapping. A --dos\n"
    "file must fit one 64 KB DOS segment: its lines take at most 60,206 bytes, each\n"
    "one byte more than its text. Programs for Linux have no such limit.\n";
// Records start at kFirstRecordAt, so the difference is the room left for them in the largest
// image. Changing either constant stops compilation until the help text agrees.
static_assert(kMaxSegmentImage - kFirstRecordAt == 60206, "the figure in kHelpEnd");

// Pointers to members let set_marker pick its field by pair number at compile time. The order a,
// b, c is shared with kMarkerOptions, marker_likes, markers_chosen and text.markers, so an index
// means the same pair in each.
constexpr uint8_t DocumentParams::*kMarkerFields[3] = {
    &DocumentParams::marker_a, &DocumentParams::marker_b, &DocumentParams::marker_c};
constexpr const char* kMarkerOptions[3] = {"--marker-a", "--marker-b", "--marker-c"};

struct BuildRequest {
  std::string input;
  std::string output;
  std::string help_file;
  const Target* target = &this_machine();
  TextOptions text;
  DocumentParams params;
  std::vector<std::string> warnings;  // complete lines without "docwrap build: "
  // The --like FILE each marker byte came from; empty for a default or an option.
  std::array<std::string, 3> marker_likes;
};

template <uint8_t DocumentParams::*field>
std::optional<std::string> set_byte(BuildRequest& request, const GivenOption& given) {
  std::optional<uint8_t> byte = parse_hex_byte(given.value);
  if (!byte) return given.name + " wants a byte in hex such as 1F, not \"" + given.value + "\"";
  request.params.*field = *byte;
  return std::nullopt;
}

template <int pair>
std::optional<std::string> set_marker(BuildRequest& request, const GivenOption& given) {
  if (auto error = set_byte<kMarkerFields[pair]>(request, given)) return error;
  request.marker_likes[pair].clear();
  request.text.markers_chosen[pair] = true;
  return std::nullopt;
}

// Every ParamBlock setting and the help box of an existing document.
std::optional<std::string> set_like(BuildRequest& request, const GivenOption& given) {
  const std::string& value = given.value;
  DocumentFile doc = load_document_file(value);
  if (!doc.load.ok) return given.name + " " + doc.load.error;
  DocumentParams params = params_of(doc.load.loaded.view());
  if (params.clone_name.size() >= kCloneNameSize) {
    return given.name + " " + value + ": its clone_name has no ending 00h within its " +
           std::to_string(kCloneNameSize) + " bytes";
  }
  request.params = params;
  request.help_file.clear();
  request.marker_likes.fill(value);
  request.text.markers_chosen.fill(true);
  return std::nullopt;
}

std::optional<std::string> set_output(BuildRequest& request, const GivenOption& given) {
  request.output = given.value;
  return std::nullopt;
}

std::optional<std::string> set_target(BuildRequest& request, const GivenOption& given) {
  request.target = find_target(given.value);
  if (request.target) return std::nullopt;
  std::string names;
  for (const Target& target : targets()) {
    names += (names.empty() ? "" : ", ") + std::string(target.name);
  }
  return given.name + " wants one of " + names + ", not \"" + given.value + "\"";
}

std::optional<std::string> set_dos(BuildRequest& request, const GivenOption&) {
  request.target = find_target("dos");
  return std::nullopt;
}

std::optional<std::string> set_cp437(BuildRequest& request, const GivenOption&) {
  request.text.cp437 = true;
  return std::nullopt;
}

std::optional<std::string> set_no_markup(BuildRequest& request, const GivenOption&) {
  request.text.markup = false;
  return std::nullopt;
}

std::optional<std::string> set_strict(BuildRequest& request, const GivenOption&) {
  request.text.strict = true;
  return std::nullopt;
}

// One character that CP437 has and a record stores as itself.
std::optional<std::string> set_replace(BuildRequest& request, const GivenOption& given) {
  const std::string& value = given.value;
  std::u32string codes;
  size_t bad_at = 0;
  uint8_t byte = 0;
  if (!decode_utf8(value, codes, bad_at) || codes.size() != 1 ||
      !unicode_to_cp437(codes[0], byte) || byte < 0x20 || byte == kF3Mark) {
    return given.name + " wants one printable character that CP437 has, such as ?, not \"" + value +
           "\"";
  }
  request.text.replacement = codes[0];
  return std::nullopt;
}

std::optional<std::string> set_no_wrap(BuildRequest& request, const GivenOption&) {
  request.text.wrap = false;
  return std::nullopt;
}

std::optional<std::string> set_clone_name(BuildRequest& request, const GivenOption& given) {
  const std::string& value = given.value;
  uint8_t field[kCloneNameSize] = {};
  for (size_t i = 0; i < value.size() && i < kCloneNameSize; ++i) {
    field[i] = static_cast<uint8_t>(value[i]);
  }
  if (value.find('\0') != std::string::npos || !is_plain_file_name(field, kCloneNameSize)) {
    return given.name + " \"" + value +
           "\" is not a plain file name: 1 to 12 printable characters, no blank, '/', '\\' or "
           "':', not starting with '.'";
  }
  request.params.clone_name = value;
  return std::nullopt;
}

std::optional<std::string> set_help_file(BuildRequest& request, const GivenOption& given) {
  request.help_file = given.value;
  return std::nullopt;
}

constexpr CommandOption<BuildRequest> kOptions[] = {
    {{"output", 'o', "FILE"}, "the file to write", set_output},
    {{"target", 0, "T"}, "the system OUTPUT runs on, one of the targets below", set_target},
    {{"dos", 0, nullptr}, "--target dos: a DOS program", set_dos},
    {{"image", 0, nullptr}, "", set_dos},
    {{"cp437", 0, nullptr}, "INPUT is in the PC character set (CP437), not UTF-8", set_cp437},
    {{"no-markup", 0, nullptr}, "take '{' as an ordinary character", set_no_markup},
    {{"strict", 0, nullptr},
     "refuse a character CP437 lacks instead of writing its\n"
     "usual ASCII form (\"'\" for a curly quote) with a warning",
     set_strict},
    {{"replace", 0, "C"},
     "write C, with a warning, for each character that cannot\n"
     "be written, instead of refusing the text",
     set_replace},
    {{"no-wrap", 0, nullptr}, "keep lines wider than 80 columns whole", set_no_wrap},
    {{"like", 0, "FILE"},
     "every setting below and the help box from the document\n"
     "FILE (an image or a program); later options override",
     set_like},
    {{"text-attr", 0, "HH"},
     "colour of the text                  (default 1F)",
     set_byte<&DocumentParams::text_attr>},
    {{"status-attr", 0, "HH"},
     "colour of the status line           (default 4F)",
     set_byte<&DocumentParams::status_attr>},
    {{"attr-a", 0, "HH"},
     "colour of {a} spans                 (default 1E)",
     set_byte<&DocumentParams::attr_a>},
    {{"attr-b", 0, "HH"},
     "colour of {b} spans                 (default 1B)",
     set_byte<&DocumentParams::attr_b>},
    {{"attr-c", 0, "HH"},
     "colour of {c} spans and the help box (default 71)",
     set_byte<&DocumentParams::attr_c>},
    {{"marker-a", 0, "HH"}, "byte stored for {a} and {/a}        (default E0)", set_marker<0>},
    {{"marker-b", 0, "HH"}, "byte stored for {b} and {/b}        (default E1)", set_marker<1>},
    {{"marker-c", 0, "HH"}, "byte stored for {c} and {/c}        (default E2)", set_marker<2>},
    {{"clone-name", 0, "NAME"},
     "file that Alt-F writes: a plain name of at most\n"
     "12 characters                 (default DOCWRAP.TXT)",
     set_clone_name},
    {{"help-file", 0, "FILE"}, "the F1 help box: 16 lines of at most 39 characters", set_help_file},
};

// The targets for --help, marking the default and those this docwrap lacks.
std::string target_lines() {
  std::string lines = "\nTargets (--target):\n";
  for (const Target& target : targets()) {
    std::string line = "  " + std::string(target.name);
    line.resize(17, ' ');
    line += target.system;
    if (&target == &this_machine()) line += " (this machine, the default)";
    if (target.viewer().empty()) line += " (not in this docwrap)";
    lines += line + "\n";
  }
  return lines;
}

const Command<BuildRequest> kBuild = {
    "build",
    "INPUT -o OUTPUT [OPTION...]",
    OptionOrder::anywhere,
    kAbout,
    kOptions,
    25,
    target_lines() + kColours + kMarkupSummary + kHelpEnd,
};

// Marker bytes that clash, named by the option or the --like document they came from.
std::optional<std::string> check_markers(const BuildRequest& request) {
  std::array<std::string, 3> names;
  for (int k = 0; k < 3; ++k) {
    const std::string& like = request.marker_likes[k];
    // For the second pair taken from old.com this gives "marker_b of --like old.com"; a default or
    // an option's byte is named "--marker-b".
    names[k] = like.empty() ? kMarkerOptions[k]
                            : std::string("marker_") + char('a' + k) + " of --like " + like;
  }
  const DocumentParams& params = request.params;
  // Tested once all options are in, not in set_marker, because single steps may clash on the way:
  // "--marker-a E1 --marker-b E0" swaps the defaults, and after the first option both bytes are
  // E1.
  return marker_clash({params.marker_a, params.marker_b, params.marker_c}, names);
}

// A clone name that DOS takes for a device, from --clone-name or --like.
std::optional<std::string> check_clone_name(const BuildRequest& request) {
  // This too waits for the last option, so that a --clone-name after --like can replace a device
  // name found in the document.
  const std::string& name = request.params.clone_name;
  uint8_t field[kCloneNameSize] = {};
  for (size_t i = 0; i < name.size() && i < kCloneNameSize; ++i) {
    field[i] = static_cast<uint8_t>(name[i]);
  }
  if (!is_dos_device_name(field, kCloneNameSize)) return std::nullopt;
  return "the clone name \"" + name +
         "\" is a DOS device name: under DOS, Alt-F would write into the device; give "
         "--clone-name another name";
}

// The operands and the options read together; the error is a complete line without
// "docwrap build: ".
std::optional<std::string> check_request(const std::vector<std::string>& operands,
                                         BuildRequest& request) {
  if (operands.size() > 1) {
    return "more than one INPUT: \"" + operands[1] + "\"; " + kBuild.usage();
  }
  if (!operands.empty()) request.input = operands[0];
  if (request.input.empty()) return "no INPUT file; " + kBuild.usage();
  if (request.output.empty()) return "no -o OUTPUT; " + kBuild.usage();
  if (auto error = check_clone_name(request)) return error;
  return check_markers(request);
}

// The file, or standard input for "-": at most limit bytes, so that a device
// without end (/dev/zero) or a huge file is refused instead of filling memory.
// fits names what the limit is for ("a help box").
bool read_file(const std::string& path, size_t limit, const char* fits, std::string& bytes,
               std::string& error) {
  if (path == "-") return read_standard_input(bytes, limit, error);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  // istream::read turns a failed read (a directory, say) into badbit; a buffer iterator throws.
  char buffer[65536];
  // The last read of a file usually comes up short and fails, yet gcount tells how much arrived:
  // 70,000 bytes come as 65,536 and then 4,464. The size test ends the loop at most one buffer
  // beyond limit. bytes is appended to, so the caller passes it empty.
  while (bytes.size() <= limit && (in.read(buffer, sizeof buffer) || in.gcount() > 0)) {
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
  }
  // The end of the file sets eofbit and failbit but not badbit, so this catches only a read that
  // really failed.
  if (in.bad()) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  // A file of exactly limit bytes is accepted; the loop reads on at that size to see whether more
  // follows.
  if (bytes.size() > limit) {
    error = path + ": more than " + with_commas(limit) + " bytes, more than " + fits + " can hold";
    return false;
  }
  return true;
}

std::optional<std::string> check_segment(const std::vector<uint8_t>& image_file) {
  // Only what remains without the MZ header and the viewer part counts against the segment. The
  // subtraction in the message cannot wrap, as it is reached only when image is the larger number.
  uint64_t image = image_file.size() - kMzHeaderSize - viewer_part_size(image_file);
  if (image <= kMaxSegmentImage) return std::nullopt;
  return "the document image is " + with_commas(image) + " bytes, " +
         with_commas(image - kMaxSegmentImage) + " more than the " + with_commas(kMaxSegmentImage) +
         " that fit one 64 KB DOS segment with the program prefix and the stack; "
         "shorten the text or build a program instead of --dos";
}

// An OUTPUT that would replace the text or the help file it is built from.
std::optional<std::string> check_output(const BuildRequest& request) {
  const std::pair<const std::string*, const char*> sources[] = {
      {&request.input, "INPUT"}, {&request.help_file, "--help-file"}};
  for (const auto& [source, what] : sources) {
    // help_file is empty when no --help-file was given, and there is then nothing to compare.
    // same_file compares the files rather than the spelling of their paths.
    if (!source->empty() && same_file(request.output, *source)) {
      const std::string name = *source == "-" ? kStandardInputName : *source;
      return "-o " + request.output + " is the same file as " + what + " " + name +
             "; the build would replace it: choose another OUTPUT";
    }
  }
  return std::nullopt;
}

bool is_short_name(const std::string& name) {
  std::vector<uint8_t> field(name.begin(), name.end());
  // Gives the name the ending 00h that a field in a document has.
  field.push_back(0);
  // A 00h within the name would hide what follows it from the test. The length is capped before
  // the cast because 65,537 bytes would otherwise become 1; no 8.3 name comes near 256, so the cap
  // does not change the answer.
  return name.find('\0') == std::string::npos &&
         is_dos_short_name(field.data(),
                           static_cast<uint16_t>(std::min<size_t>(field.size(), 256)));
}

// Names that DOS cuts short or refuses, for a program meant to run there.
void warn_of_long_names(BuildRequest& request) {
  const char* kRule = " is not a DOS 8.3 name (1 to 8 characters, a dot and 1 to 3 more, no blank)";
  // Only the last part of the path is tested, not the directories above it. These findings are
  // warnings, and the build goes on.
  const std::string output = std::filesystem::path(request.output).filename().string();
  if (request.output != "-" && !is_short_name(output)) {
    request.warnings.push_back("warning: the output name \"" + output + "\"" + kRule +
                               ": DOS cuts it short or refuses it");
  }
  if (!is_short_name(request.params.clone_name)) {
    request.warnings.push_back("warning: the clone name \"" + request.params.clone_name + "\"" +
                               kRule + ": under DOS, Alt-F cuts it short or fails");
  }
}

// Each of a file's errors, named by the file.
std::vector<std::string> refusal_of(const std::string& name,
                                    const std::vector<std::string>& errors) {
  // No errors would give an empty list, which build_command takes for success. A failed conversion
  // must therefore bring at least one error, a promise that the build_input fuzz target checks for
  // convert_text.
  std::vector<std::string> lines;
  for (const std::string& error : errors) lines.push_back(name + ": " + error);
  return lines;
}

// Builds the output file's bytes; the errors are complete lines without "docwrap build: ".
std::vector<std::string> build_bytes(BuildRequest& request, std::vector<uint8_t>& bytes) {
  const bool dos = request.target->form == DocumentForm::image;
  if (dos) warn_of_long_names(request);
  // A document without its viewer would only say so when run.
  if (auto fault = viewer_fault(*request.target, request.target->viewer())) return {*fault};
  const DocumentParams& params = request.params;
  request.text.markers = {params.marker_a, params.marker_b, params.marker_c};

  std::string error;
  if (!request.help_file.empty()) {
    std::string help_input;
    if (!read_file(request.help_file, kMaxHelpFileBytes, "a help box", help_input, error)) {
      return {error};
    }
    HelpText help = help_text_from(help_input, request.text.cp437, request.text.strict,
                                   request.text.replacement);
    for (const std::string& warning : help.warnings) {
      request.warnings.push_back(request.help_file + ": " + warning);
    }
    if (!help.ok) return refusal_of(request.help_file, help.errors);
    request.params.help_lines = help.lines;
  }

  std::string input;
  if (!read_file(request.input, kMaxTextBytes, "a document", input, error)) return {error};
  TextConversion text = convert_text(input, request.text);
  const std::string name = request.input == "-" ? kStandardInputName : request.input;
  for (const std::string& warning : text.warnings)
    request.warnings.push_back(name + ": " + warning);
  if (!text.ok) return refusal_of(name, text.errors);
  if (!text.markers_moved.empty()) request.warnings.push_back(name + ": " + text.markers_moved);
  request.params.marker_a = text.markers[0];
  request.params.marker_b = text.markers[1];
  request.params.marker_c = text.markers[2];

  std::vector<uint8_t> image_file = write_image(text.lines, request.params);
  if (dos) {
    if (auto too_large = check_segment(image_file)) return {name + ": " + *too_large};
    bytes = std::move(image_file);
    return {};
  }
  std::span<const uint8_t> viewer = request.target->viewer();
  bytes = append_document(std::vector<uint8_t>(viewer.begin(), viewer.end()), image_file);
  return {};
}

}  // namespace

int build_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  BuildRequest request;
  std::vector<std::string> operands;
  if (auto status = read_command_line(kBuild, args, request, operands, out, err)) return *status;
  if (auto error = check_request(operands, request)) {
    report(err, "docwrap build", *error);
    return 2;
  }
  if (auto error = check_output(request)) {
    report(err, "docwrap build", *error);
    return 2;
  }
  // A program's bytes could set the terminal's title, colours or keys.
  if (request.output == "-" && writes_to_terminal(out)) {
    report(err, "docwrap build",
           "-o - would write a program to the terminal; send standard output to a file or a pipe");
    return 2;
  }
  std::vector<uint8_t> bytes;
  const std::vector<std::string> refused = build_bytes(request, bytes);
  for (const std::string& warning : request.warnings) report(err, "docwrap build", warning);
  for (const std::string& error : refused) report(err, "docwrap build", error);
  if (!refused.empty()) return 2;  // an input refused, as view, text and info refuse theirs
  return write_output(request.output, bytes, request.target->form == DocumentForm::program, out,
                      err, "docwrap build");
}

CommandEntry build_entry() {
  return entry_of(kBuild, build_command);
}

}  // namespace docwrap
