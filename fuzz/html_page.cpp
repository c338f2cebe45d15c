// The web page writer on any document the loader accepts: the page must be
// well-formed, with every byte of the document, its help box and its clone name
// escaped. Input: an options byte (bit 0: with the live viewer), then the file.
#include "app/html_page.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_file.h"
#include "pc/utf8.h"

namespace docwrap::fuzz {
namespace {

[[noreturn]] void fault(const std::string& what, const std::string& html, size_t at) {
  const size_t from = at > 80 ? at - 80 : 0;
  std::fprintf(stderr, "html_page: %s at %zu: ...%s...\n", what.c_str(), at,
               html.substr(from, 160).c_str());
  std::abort();
}

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// A character reference: &name; or &#digits; or &#xhex;.
bool reference_at(const std::string& html, size_t at) {
  size_t end = at + 1;
  if (end < html.size() && html[end] == '#') ++end;
  const size_t first = end;
  while (end < html.size() && is_name_char(html[end])) ++end;
  return end > first && end < html.size() && html[end] == ';';
}

// The block of raw text (script or style) starting behind its start tag: no end tag,
// comment or other start of markup inside it may end it early.
size_t raw_text_end(const std::string& html, size_t at, const std::string& tag) {
  const size_t end = html.find("</" + tag + ">", at);
  if (end == std::string::npos) fault("unclosed " + tag, html, at);
  const std::string_view inside(html.data() + at, end - at);
  for (const char* early : {"</", "<!--", "<script", "<style"}) {
    const size_t found = inside.find(early);
    if (found != std::string_view::npos) fault(std::string(early) + " in " + tag, html, at + found);
  }
  return end + tag.size() + 3;
}

// Tags nest and close, attribute values are quoted and hold no quote or angle
// bracket, text holds no < or >, every & starts a reference, and nothing is a
// control character or not UTF-8.
void check_page(const std::string& html) {
  const std::string_view doctype = "<!DOCTYPE html>\n";
  if (html.compare(0, doctype.size(), doctype) != 0) fault("no doctype", html, 0);
  std::vector<std::string> open;
  int scripts = 0, styles = 0;
  for (size_t at = doctype.size(); at < html.size();) {
    const char c = html[at];
    if (c == '<') {
      const bool closing = at + 1 < html.size() && html[at + 1] == '/';
      size_t end = at + (closing ? 2 : 1);
      const size_t name_at = end;
      while (end < html.size() && is_name_char(html[end])) ++end;
      const std::string name = html.substr(name_at, end - name_at);
      if (name.empty()) fault("a < that starts no tag", html, at);
      while (end < html.size() && html[end] == ' ') {
        ++end;
        while (end < html.size() && is_name_char(html[end])) ++end;
        if (end < html.size() && html[end] == '=') {
          if (end + 1 >= html.size() || html[end + 1] != '"') fault("unquoted value", html, end);
          end += 2;
          while (end < html.size() && html[end] != '"') {
            if (html[end] == '<' || html[end] == '>') fault("angle bracket in a value", html, end);
            if (html[end] == '&' && !reference_at(html, end)) fault("bare & in a value", html, end);
            ++end;
          }
          ++end;
        }
      }
      if (end >= html.size() || html[end] != '>') fault("tag not closed", html, at);
      at = end + 1;
      if (closing) {
        if (open.empty() || open.back() != name) fault("</" + name + "> out of order", html, at);
        open.pop_back();
      } else if (name == "script" || name == "style") {
        ++(name == "script" ? scripts : styles);
        at = raw_text_end(html, at, name);
      } else if (name != "meta" && name != "br") {
        open.push_back(name);
      }
      continue;
    }
    if (c == '>') fault("> in text", html, at);
    if (c == '&' && !reference_at(html, at)) fault("bare & in text", html, at);
    size_t next = at;
    const std::optional<char32_t> code = decode_next(html, next);
    if (!code) fault("not UTF-8", html, at);
    if ((*code < 0x20 && *code != '\n') || (*code >= 0x7F && *code <= 0x9F)) {
      fault("a control character", html, at);
    }
    at = next;
  }
  if (!open.empty()) fault("<" + open.back() + "> never closed", html, html.size());
  if (scripts > 1 || styles != 1) fault("more than one script or style", html, 0);
}

}  // namespace
}  // namespace docwrap::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace docwrap;
  if (size < 1) return 0;
  const bool live = (data[0] & 1) != 0;
  const DocumentFile doc = load_document_bytes(std::vector<uint8_t>(data + 1, data + size), "fuzz");
  if (!doc.load.ok) return 0;
  fuzz::check_page(html_page(doc.load.loaded.view(), live));
  return 0;
}
