#include "app/html_page.h"

#include <vector>

#include "app/message_format.h"
#include "app/page_cells.h"
#include "app/text_forms.h"
#include "image_file/image_file.h"
#include "model/mouse_report.h"
#include "pc/cp437.h"
#include "pc/key_code.h"
#include "pc/utf8.h"
#include "terminal/attribute_style.h"

namespace docwrap {

namespace {

// The PC's 16 colours in PC order, as the colour adapter shows them.
constexpr const char* kPalette[16] = {"#000", "#00a", "#0a0", "#0aa", "#a00", "#a0a",
                                      "#a50", "#aaa", "#555", "#55f", "#5f5", "#5ff",
                                      "#f55", "#f5f", "#ff5", "#fff"};

const char kHexDigits[] = "0123456789ABCDEF";

std::string hex_byte(uint8_t byte) {
  return {kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
}

// A byte's glyph as text: the characters HTML gives a meaning escaped, 00h a blank
// (HTML has no place for U+0000).
void put_glyph(std::string& out, uint8_t byte) {
  const char32_t code = cp437_to_unicode(byte);
  switch (code) {
    case 0x0000:
      out += ' ';
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '&':
      out += "&amp;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += encode_utf8(code);
  }
}

void put_glyphs(std::string& out, const std::string& bytes) {
  for (const char c : bytes) put_glyph(out, static_cast<uint8_t>(c));
}

// A cell of a row: its glyph, in a cell of its own where a font may not keep it
// to one cell or the page draws it.
void put_cell(std::string& out, uint8_t byte, int column) {
  const std::string cell = cell_class(byte);
  if (cell.empty()) {
    put_glyph(out, byte);
    return;
  }
  out += "<span class=\"" + cell + "\"";
  if (is_drawn_glyph(byte)) out += " style=\"--c:" + std::to_string(column) + "\"";
  out += ">";
  put_glyph(out, byte);
  out += "</span>";
}

// A row with nothing shown holds one blank: copied, read aloud or as innerText,
// every row is one line (an empty row is none, a <br> in a row two in innerText).
const char kBlankRow[] = "<div> </div>\n";

// A row as elements: a span for each run of one attribute, trailing blanks in the
// page's own attribute left out; a row of one run may be that run itself.
void put_row(std::string& out, const TextScreen& screen, int row, uint8_t page_attr) {
  int end = TextScreen::kColumns;
  while (end > 0 && screen.attr_at(row, end - 1) == page_attr &&
         (screen.char_at(row, end - 1) == ' ' || screen.char_at(row, end - 1) == 0x00)) {
    --end;
  }
  if (end == 0) {
    out += kBlankRow;
    return;
  }
  int runs = 0;
  for (int column = 0; column < end; ++column) {
    if (column == 0 || screen.attr_at(row, column) != screen.attr_at(row, column - 1)) ++runs;
  }
  // Its blanks left out take the page's colours, so only a run in those or one to the edge.
  if (runs == 1 && (screen.attr_at(row, 0) == page_attr || end == TextScreen::kColumns)) {
    out += "<div class=\"a" + hex_byte(screen.attr_at(row, 0)) + "\">";
    for (int column = 0; column < end; ++column) {
      put_cell(out, screen.char_at(row, column), column);
    }
    out += "</div>\n";
    return;
  }
  out += "<div>";
  for (int column = 0; column < end;) {
    const uint8_t attr = screen.attr_at(row, column);
    out += "<span class=\"a" + hex_byte(attr) + "\">";
    for (; column < end && screen.attr_at(row, column) == attr; ++column) {
      put_cell(out, screen.char_at(row, column), column);
    }
    out += "</span>";
  }
  out += "</div>\n";
}

// Every page as the viewer draws it, each a section of its 24 rows (the first
// straight after the section's tag: firefox copies a line break before it).
std::string static_pages(const DocImage& doc) {
  const std::string page_class = " class=\"page\"";
  std::string out;
  for_each_page(doc, [&](int page, const TextScreen& screen) {
    const std::string number = std::to_string(page + 1);
    out += "<section id=\"p" + number + "\"" + page_class + " aria-label=\"Page " + number + "\">";
    for (int row = 0; row < kPageLines; ++row) put_row(out, screen, row, doc.text_attr());
    out += "</section>\n";
  });
  return out;
}

// A line's words as CP437 bytes: no marker bytes or marks, every run of blanks
// and TABs one blank, none at either end.
std::string words_of(const DocImage& doc, const std::string& line) {
  std::string words;
  bool blank = false;
  for (const char c : line) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte == ' ' || byte == kTab || doc.is_mark(byte)) {
      blank = blank || byte == ' ' || byte == kTab || byte == kF2Mark || byte == kF3Mark;
      continue;
    }
    if (blank && !words.empty()) words += ' ';
    blank = false;
    words += c;
  }
  return words;
}

// The first line with more than blanks, as text without the marker bytes.
std::string title_of(const DocImage& doc, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const std::string words = words_of(doc, line);
    if (words.empty()) continue;
    std::string title;
    put_glyphs(title, words);
    return title;
  }
  return "docwrap";
}

// A mark's name in the jump bar: the words of its line, cut after a word within
// kMarkName characters (or mid-word for one longer word), else its line number.
constexpr size_t kMarkName = 40;
std::string mark_name(const DocImage& doc, const std::string& line, size_t number) {
  std::string words = words_of(doc, line);
  if (words.empty()) return "line " + std::to_string(number);
  std::string name;
  if (words.size() > kMarkName) {
    const size_t cut = words.rfind(' ', kMarkName);
    words = words.substr(0, cut == std::string::npos || cut == 0 ? kMarkName : cut);
    put_glyphs(name, words);
    return name + "\u2026";
  }
  put_glyphs(name, words);
  return name;
}

// A link to the page that shows the line, named by its number unless given a text.
std::string page_link(size_t line, const std::string& text = "", const std::string& title = "") {
  const std::string page = std::to_string(line / kPageLines + 1);
  const std::string titled = title.empty() ? "" : " title=\"" + title + "\"";
  return "<a href=\"#p" + page + "\"" + titled + ">" + (text.empty() ? page : text) + "</a>";
}

// Links to every page, then to the page of each line the F2 and F3 keys jump to.
std::string contents_bar(const DocImage& doc, const std::vector<std::string>& lines) {
  std::string out = "<nav class=\"contents\" aria-label=\"Contents\">Pages:";
  for (int page = 0; page < page_count(doc); ++page) {
    out += ' ' + page_link(size_t(page) * kPageLines);
  }
  for (const auto& [mark, key] : {std::pair{kF2Mark, "F2"}, std::pair{kF3Mark, "F3"}}) {
    std::string links;
    for (size_t line = 0; line < lines.size(); ++line) {
      if (lines[line].find(static_cast<char>(mark)) == std::string::npos) continue;
      links += ' ' + page_link(line, mark_name(doc, lines[line], line + 1),
                               "line " + std::to_string(line + 1));
    }
    if (!links.empty()) out += std::string("<br>") + key + " marks:" + links;
  }
  return out + "</nav>\n";
}

// The help box as the document words it, row for row in its colours; its keys
// are the live viewer's, so a line says where they work.
std::string help_box(const DocImage& doc) {
  std::string out =
      "<section class=\"help\" aria-label=\"Help\">\n<p>The document's help box, in its own "
      "words. The keys it lists work in the live viewer, which runs when the page's scripts "
      "do.</p>\n<div class=\"a" +
      hex_byte(doc.attr_c()) + "\">";
  for (const std::string& line : params_of(doc).help_lines) {
    if (line.find_first_not_of(' ') == std::string::npos) {
      out += kBlankRow;
      continue;
    }
    out += "<div>";
    for (size_t column = 0; column < line.size(); ++column) {
      put_cell(out, static_cast<uint8_t>(line[column]), int(column));
    }
    out += "</div>\n";
  }
  return out + "</div>\n</section>\n";
}

// Every attribute's colours in 32 rules: the background from the class's first
// digit (bit 7 bright, as the viewer sets the adapter), the foreground from its
// last; the pages' own blanks in the text's colours.
std::string attribute_rules(uint8_t text_attr) {
  std::string out;
  for (int digit = 0; digit < 16; ++digit) {
    const PcLook look = colour_adapter_look(static_cast<uint8_t>(digit << 4 | digit), true);
    // Quoted: a value that starts with a digit is no identifier.
    out += std::string("[class^=\"a") + kHexDigits[digit] +
           "\"]{background:" + kPalette[look.background] + "}\n";
    out += std::string("[class^=a][class$=\"") + kHexDigits[digit] +
           "\"]{color:" + kPalette[look.foreground] + "}\n";
  }
  const PcLook page = colour_adapter_look(text_attr, true);
  return out + ".page{color:" + kPalette[page.foreground] +
         ";background:" + kPalette[page.background] + "}\n";
}

// The 80 columns as wide as the window allows and the live screen's 25 rows with
// the buttons under them no higher, centred. A monospace advance is at most .61em
// in the common fonts (DejaVu Sans Mono .602), so 48.8em hold 80 columns; the body
// is the container whose width that is, without its margins and the scroll bar.
// The words around the screen grow with it. A container's background does not
// spread to the window, so the root has it too.
const char kStyle[] =
    "html{background:#222}\n"
    "body{margin:1rem;background:#222;color:#ddd;font-family:sans-serif;"
    "container-type:inline-size;--fs:min(100cqw / 48.8,(100vh - 2rem) / 34)}\n"
    ".page,.help>div,[data-screen]{font-family:\"DejaVu Sans Mono\",\"Liberation Mono\","
    "monospace;font-size:var(--fs);--rh:1.25em;line-height:var(--rh);width:80ch;"
    "margin:0 auto 1em}\n"
    // Whole pixels, so that every boundary between rows falls on one: a row edge
    // inside a pixel leaves a seam of the colour beneath between two rows.
    "@supports (width:round(1.5px,1px)){.page,.help>div,[data-screen]{--rh:round(1.25em,1px)}}\n"
    ".help>div{width:39ch}\n"
    // A row is exactly one line high, its runs as high as the row, and nothing
    // clipped: a glyph that reaches past its row still shows.
    ".page>div,.help>div>div,[data-screen]>div{white-space:pre;height:var(--rh);"
    "position:relative}\n"
    ".page span[class^=a],[data-screen] span[class^=a]{display:inline-block;height:100%;"
    "vertical-align:top}\n"
    "[data-screen]{cursor:default;outline:none;margin:0}\n"
    "[data-screen]:focus{box-shadow:0 0 0 2px #5ff}\n"
    "[data-screen].bell{filter:invert(1)}\n"
    ".frame{position:relative;width:max-content;margin:0 auto max(1rem,var(--fs) * .5)}\n"
    "#live-cursor{position:absolute;width:1.25%;height:4%;pointer-events:none;"
    "border-bottom:.15em solid #fff;box-sizing:border-box;mix-blend-mode:difference}\n"
    "#live-cursor[hidden]{display:none}\n"
    ".keys,#live-state{text-align:center}\n"
    // The buttons grow with the screen, padding and all; on a phone they stay legible.
    ".keys button{margin:0 .3em .3em 0;padding:.2em .6em;font-size:max(14px,var(--fs) * .75)}\n"
    ".contents,.help p,#live-state{max-width:calc(var(--fs) * 48.2);margin:0 auto 1em;"
    "font-size:max(1rem,var(--fs) * .7)}\n"
    ".contents{line-height:1.6;overflow-wrap:anywhere}\n"
    ".contents a{color:#5ff}\n"
    "#live[hidden]{display:none}\n"
    // Paper gets dark text on white: a printer leaves out backgrounds, and the
    // text's light colours would vanish with them. A page fits its sheet.
    "@media print{html,body{background:#fff}body{margin:0;--fs:min(100cqw / 48.8,100vh / 32)}"
    "#live,.contents,.help{display:none}"
    ".page{break-after:page;break-inside:avoid;margin:0 auto}"
    ".page,.page [class^=a]{color:#000!important;background:#fff!important}}\n";

// The glyph of every byte for the live screen, each as a \uXXXX escape.
std::string glyph_table() {
  std::string out = "\"";
  for (int byte = 0; byte < 256; ++byte) {
    char32_t code = cp437_to_unicode(static_cast<uint8_t>(byte));
    if (code == 0) code = ' ';
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(code >> shift) & 0x0F];
  }
  return out + "\"";
}

// Each byte's cell for the live screen, as the static pages write it: "." plain
// text, "c" a cell of one advance, "g" a drawn cell.
std::string cell_kinds() {
  std::string out = "\"";
  for (int byte = 0; byte < 256; ++byte) {
    const std::string cell = cell_class(static_cast<uint8_t>(byte));
    out += cell.empty() ? '.' : cell[0];
  }
  return out + "\"";
}

// The viewer's extended keys, named as the browser names them (Alt-F and Alt-H by
// the key's code); the page keeps every other key from the viewer and leaves it
// to the browser.
std::string scan_codes() {
  const std::pair<const char*, uint8_t> keys[] = {{"F1", scan::f1},
                                                  {"F2", scan::f2},
                                                  {"F3", scan::f3},
                                                  {"F7", scan::f7},
                                                  {"F8", scan::f8},
                                                  {"Home", scan::home},
                                                  {"ArrowUp", scan::up},
                                                  {"PageUp", scan::page_up},
                                                  {"End", scan::end},
                                                  {"ArrowDown", scan::down},
                                                  {"PageDown", scan::page_down},
                                                  {"AltKeyF", scan::alt_f},
                                                  {"AltKeyH", scan::alt_h}};
  std::string out = "{";
  for (const auto& [name, code] : keys) out += std::string(name) + ":" + std::to_string(code) + ",";
  return out + "}";
}

// The mouse reports' kinds and buttons in the core's numbers, for the page's events.
std::string mouse_numbers() {
  using Kind = MouseReport::Kind;
  const std::pair<const char*, int> numbers[] = {{"press", int(Kind::press)},
                                                 {"release", int(Kind::release)},
                                                 {"motion", int(Kind::motion)},
                                                 {"wheelUp", int(Kind::wheel_up)},
                                                 {"wheelDown", int(Kind::wheel_down)},
                                                 {"left", kLeftButton},
                                                 {"right", kRightButton},
                                                 {"middle", kMiddleButton},
                                                 {"anyButton", kAnyButton}};
  std::string out = "{";
  for (const auto& [name, number] : numbers) {
    out += std::string(name) + ":" + std::to_string(number) + ",";
  }
  return out + "}";
}

// The buttons under the live screen for the keys a browser may keep for itself,
// each by its key's name in scan_codes().
constexpr std::pair<const char*, const char*> kKeyButtons[] = {{"F1", "F1 Help"},
                                                               {"F3", "F3 Mark"},
                                                               {"F7", "F7 Find"},
                                                               {"AltKeyF", "Alt-F Clone"},
                                                               {"AltKeyH", "Alt-H Print"}};

// The live screen, hidden until the script shows it, its rows filled by the
// script, and the buttons for the keys a browser may keep for itself.
std::string live_screen() {
  std::string out =
      "<div id=\"live\" hidden>\n"
      "<div class=\"frame\"><div id=\"live-cursor\" hidden></div><div data-screen tabindex=\"0\" "
      "role=\"application\" aria-roledescription=\"text screen\" "
      "aria-label=\"Live viewer: the keys of the document viewer work here; the pages below are "
      "the same text to read\">";
  for (int row = 0; row < kScreenRows; ++row) out += "<div></div>";
  out += "</div></div>\n<div class=\"keys\">";
  for (const auto& [key, label] : kKeyButtons) {
    out += std::string("<button data-key=\"") + key + "\">" + label + "</button>";
  }
  return out + "</div>\n<p id=\"live-state\" role=\"status\"></p>\n</div>\n";
}

}  // namespace

std::string html_page(const DocImage& doc, bool live_viewer, std::string_view lang) {
  const std::vector<std::string> lines = lines_of(doc);
  const std::string html_tag =
      lang.empty() ? "<html>" : "<html lang=\"" + std::string(lang) + "\">";
  std::string out = "<!DOCTYPE html>\n" + html_tag +
                    "\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width\">\n"
                    "<meta name=\"generator\" content=\"docwrap\">\n<title>" +
                    title_of(doc, lines) + "</title>\n<style>\n" + kStyle + drawn_glyph_rules() +
                    attribute_rules(doc.text_attr()) + "</style>\n</head>\n<body>\n";
  // The script right behind the live screen, before the pages as text: it starts the
  // viewer before the browser has built the pages, which for 32,767 lines takes it
  // longer than the viewer does.
  if (live_viewer) {
    out += live_screen();
    std::vector<uint8_t> image(doc.size());
    for (DocPos at = 0; at < doc.size(); ++at) image[at] = doc.byte(at);
    out += "<script>\n\"use strict\";\nconst docwrapPage = {module: \"" +
           base64(kWebModule, kWebModuleSize) + "\",\nimage: \"" +
           base64(image.data(), image.size()) + "\",\nglyphs: " + glyph_table() +
           ",\nscan: " + scan_codes() + ",\nmouse: " + mouse_numbers() +
           ",\ncells: " + cell_kinds() + "};\n";
    out.append(reinterpret_cast<const char*>(kWebScript_wasm_run), kWebScript_wasm_runSize);
    out.append(reinterpret_cast<const char*>(kWebScript_page), kWebScript_pageSize);
    out += "</script>\n";
  }
  out += contents_bar(doc, lines);
  out += "<main class=\"pages\">\n" + static_pages(doc) + "</main>\n";
  out += help_box(doc);
  return out + "</body>\n</html>\n";
}

bool is_language_tag(std::string_view tag) {
  if (tag.empty() || tag.size() > 35) return false;
  size_t part = 0;  // the length of the part so far
  bool first = true;
  for (const char c : tag) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (c == '-') {
      if (part == 0) return false;
      part = 0;
      first = false;
    } else if (letter || (digit && !first)) {
      if (++part > 8) return false;
    } else {
      return false;
    }
  }
  return part != 0;
}

}  // namespace docwrap
