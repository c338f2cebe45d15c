#include "app/html_page.h"

#include <vector>

#include "app/message_format.h"
#include "app/text_forms.h"
#include "image_file/image_file.h"
#include "pc/cp437.h"
#include "pc/key_code.h"
#include "pc/utf8.h"
#include "platform/attribute_style.h"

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

// A row as elements: a span for each run of one attribute, trailing blanks in the
// page's own attribute left out; a row of one run may be that run itself.
void put_row(std::string& out, const TextScreen& screen, int row, uint8_t page_attr) {
  int end = TextScreen::kColumns;
  while (end > 0 && screen.attr_at(row, end - 1) == page_attr &&
         (screen.char_at(row, end - 1) == ' ' || screen.char_at(row, end - 1) == 0x00)) {
    --end;
  }
  int runs = 0;
  for (int column = 0; column < end; ++column) {
    if (column == 0 || screen.attr_at(row, column) != screen.attr_at(row, column - 1)) ++runs;
  }
  // Its blanks left out take the page's colours, so only a run in those or one to the edge.
  if (runs == 1 && (screen.attr_at(row, 0) == page_attr || end == TextScreen::kColumns)) {
    out += "<div class=\"a" + hex_byte(screen.attr_at(row, 0)) + "\">";
    for (int column = 0; column < end; ++column) put_glyph(out, screen.char_at(row, column));
    out += "</div>\n";
    return;
  }
  out += "<div>";
  for (int column = 0; column < end;) {
    const uint8_t attr = screen.attr_at(row, column);
    out += "<span class=\"a" + hex_byte(attr) + "\">";
    for (; column < end && screen.attr_at(row, column) == attr; ++column) {
      put_glyph(out, screen.char_at(row, column));
    }
    out += "</span>";
  }
  out += "</div>\n";
}

// Every page as the viewer draws it, each a section of its 24 rows.
std::string static_pages(const DocImage& doc) {
  const std::string page_class = " class=\"page\"";
  std::string out;
  for_each_page(doc, [&](int page, const TextScreen& screen) {
    const std::string number = std::to_string(page + 1);
    out +=
        "<section id=\"p" + number + "\"" + page_class + " aria-label=\"Page " + number + "\">\n";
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

std::string page_link(int line) {
  const std::string page = std::to_string(line / kPageLines + 1);
  return "<a href=\"#p" + page + "\">" + page + "</a>";
}

// Links to every page, then to the page of each line the F2 and F3 keys jump to.
std::string contents_bar(const DocImage& doc, const std::vector<std::string>& lines) {
  std::string out = "<nav class=\"contents\" aria-label=\"Contents\">Pages:";
  for (int page = 0; page < page_count(doc); ++page) {
    out += ' ' + page_link(page * kPageLines);
  }
  for (const auto& [mark, key] : {std::pair{kF2Mark, "F2"}, std::pair{kF3Mark, "F3"}}) {
    std::string links;
    for (size_t line = 0; line < lines.size(); ++line) {
      if (lines[line].find(static_cast<char>(mark)) == std::string::npos) continue;
      links += " <a href=\"#p" + std::to_string(line / kPageLines + 1) + "\" title=\"line " +
               std::to_string(line + 1) + "\">" + mark_name(doc, lines[line], line + 1) + "</a>";
    }
    if (!links.empty()) out += std::string("<br>") + key + " marks:" + links;
  }
  return out + "</nav>\n";
}

std::string help_box(const DocImage& doc) {
  std::string out =
      "<section class=\"help\" aria-label=\"Help\"><pre class=\"a" + hex_byte(doc.attr_c()) + "\">";
  for (const std::string& line : params_of(doc).help_lines) {
    put_glyphs(out, line);
    out += '\n';
  }
  return out + "</pre></section>\n";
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

const char kStyle[] =
    "body{margin:1em;background:#222;color:#ddd;font-family:sans-serif}\n"
    ".page,.help pre,[data-screen]{font-family:\"DejaVu Sans Mono\",\"Liberation Mono\","
    "monospace;font-size:16px;line-height:1.17;width:80ch}\n"
    // Only inside a row: the line breaks between rows are no text.
    ".page>div,[data-screen]>div,.help pre{white-space:pre}\n"
    ".page,[data-screen]{display:block;margin:0 0 1em 0}\n"
    ".page>div,[data-screen]>div{height:1.17em;overflow:hidden}\n"
    ".page span,[data-screen] span{display:inline-block;height:100%;vertical-align:top}\n"
    "[data-screen]{cursor:default;user-select:none;outline:none}\n"
    "[data-screen]:focus{box-shadow:0 0 0 2px #5ff}\n"
    "[data-screen].bell{filter:invert(1)}\n"
    ".frame{position:relative;width:max-content;margin:0 0 1em 0}\n"
    ".frame [data-screen]{margin:0}\n"
    "#live-cursor{position:absolute;width:1.25%;height:4%;pointer-events:none;"
    "border-bottom:.15em solid #fff;box-sizing:border-box;mix-blend-mode:difference}\n"
    "#live-cursor[hidden]{display:none}\n"
    ".keys button{margin:0 .3em .3em 0;font-size:14px}\n"
    ".contents{margin:0 0 1em 0;line-height:1.6}\n"
    ".contents a{color:#5ff}\n"
    ".help pre{display:inline-block;padding:0 1ch}\n"
    "#live[hidden]{display:none}\n"
    // Paper gets dark text on white: a printer leaves out backgrounds, and the
    // text's light colours would vanish with them.
    "@media print{body{margin:0;background:#fff}#live,.contents,.help{display:none}"
    ".page{break-after:page;margin:0}"
    ".page,.page *{color:#000!important;background:#fff!important}}\n";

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

// The live screen, hidden until the script shows it, and the buttons for the keys
// a browser may keep for itself.
const char kLiveViewer[] =
    "<div id=\"live\" hidden>\n"
    "<div class=\"frame\"><div id=\"live-cursor\" hidden></div><div data-screen tabindex=\"0\" "
    "role=\"application\" aria-roledescription=\"text screen\" "
    "aria-label=\"Live viewer: the keys of the document viewer work here; the pages below are "
    "the same text to read\">"
    "<div></div><div></div><div></div><div></div><div></div><div></div><div></div><div></div>"
    "<div></div><div></div><div></div><div></div><div></div><div></div><div></div><div></div>"
    "<div></div><div></div><div></div><div></div><div></div><div></div><div></div><div></div>"
    "<div></div></div></div>\n"
    "<div class=\"keys\"><button data-key=\"F1\">F1 Help</button>"
    "<button data-key=\"F3\">F3 Mark</button><button data-key=\"F7\">F7 Find</button>"
    "<button data-key=\"AltF\">Alt-F Clone</button><button data-key=\"AltH\">Alt-H Print</button>"
    "</div>\n"
    "<p id=\"live-state\" role=\"status\"></p>\n"
    "</div>\n";

}  // namespace

std::string html_page(const DocImage& doc, bool live_viewer, std::string_view lang) {
  const std::vector<std::string> lines = lines_of(doc);
  const std::string html_tag =
      lang.empty() ? "<html>" : "<html lang=\"" + std::string(lang) + "\">";
  std::string out = "<!DOCTYPE html>\n" + html_tag +
                    "\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width\">\n"
                    "<meta name=\"generator\" content=\"docwrap\">\n<title>" +
                    title_of(doc, lines) + "</title>\n<style>\n" + kStyle +
                    attribute_rules(doc.text_attr()) + "</style>\n</head>\n<body>\n";
  // The script right behind the live screen, before the pages as text: it starts the
  // viewer before the browser has built the pages, which for 32,767 lines takes it
  // longer than the viewer does.
  if (live_viewer) {
    out += kLiveViewer;
    std::vector<uint8_t> image(doc.size());
    for (DocPos at = 0; at < doc.size(); ++at) image[at] = doc.byte(at);
    out += "<script>\n\"use strict\";\nconst docwrapPage = {module: \"" +
           base64(kWebModule, kWebModuleSize) + "\",\nimage: \"" +
           base64(image.data(), image.size()) + "\",\nglyphs: " + glyph_table() +
           ",\nscan: " + scan_codes() + "};\n";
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
