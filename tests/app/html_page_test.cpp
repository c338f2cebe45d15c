// docwrap html's page: each page as text is the viewer's own screen at that page,
// cell for cell; nothing of a document becomes markup; nothing is fetched.
#include "app/html_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "fixtures/documents.h"
#include "fixtures/viewer_run.h"
#include "pc/cp437.h"
#include "pc/utf8.h"
#include "viewer/viewer.h"

namespace docwrap {
namespace {

using testing::FixtureDocument;
using testing::ViewerRun;

constexpr int kRows = kPageLines;

// One row read back from the page: a byte and an attribute per cell shown.
using Row = std::vector<Cell>;

// Undoes the page's four entities in a single pass. Replaced text is not looked at again, so an
// escaped ampersand followed by "lt;" gives the four characters of that entity and not a bracket;
// documents that hold entities themselves depend on this.
std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [entity, ch] : {std::pair{"&lt;", '<'}, std::pair{"&gt;", '>'},
                                     std::pair{"&amp;", '&'}, std::pair{"&quot;", '"'}}) {
      if (text.compare(i, std::string(entity).size(), entity) == 0) {
        out += ch;
        i += std::string(entity).size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

// The CP437 bytes whose glyphs the text holds.
std::string glyph_bytes(const std::string& html) {
  // Entities are undone before decoding, so each one counts as a single cell.
  const std::string text = unescape(html);
  std::string bytes;
  for (size_t at = 0; at < text.size();) {
    // decode_next moves at past the character it has read; nothing else in the loop does.
    std::optional<char32_t> code = decode_next(text, at);
    uint8_t byte = 0;
    if (!code || !unicode_to_cp437(*code, byte)) {
      // ADD_FAILURE does not leave the function, so the return is needed: after a failed decode
      // the loop might stay at the same byte for ever.
      ADD_FAILURE() << "no CP437 glyph at byte " << at << " of " << text;
      return bytes;
    }
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

// The cells of one row's markup: runs as <span class="aXX">, or the row itself as
// <div class="aXX">; inside them a glyph may sit in a cell of its own (<span
// class="gXX" style="--c:COLUMN"> or <span class="c">); a row with nothing shown
// is one blank.
Row row_cells(const std::string& tag, const std::string& row) {
  Row cells;
  uint8_t attr = 0;
  if (tag.starts_with("<div class=\"a")) {
    attr = static_cast<uint8_t>(std::stoi(tag.substr(13, 2), nullptr, 16));
  } else {
    EXPECT_EQ(tag, "<div>");
    if (row == " ") return cells;
  }
  for (size_t at = 0; at < row.size();) {
    if (row[at] != '<') {
      const size_t end = std::min(row.find('<', at), row.size());
      for (char byte : glyph_bytes(row.substr(at, end - at))) {
        cells.push_back(Cell{static_cast<uint8_t>(byte), attr});
      }
      at = end;
      continue;
    }
    const size_t close = row.find('>', at) + 1;
    const std::string inner = row.substr(at, close - at);
    if (inner.starts_with("<span class=\"a")) {
      attr = static_cast<uint8_t>(std::stoi(inner.substr(14, 2), nullptr, 16));
    } else {
      EXPECT_TRUE(inner == "</span>" || inner == "<span class=\"c\">" ||
                  inner.starts_with("<span class=\"g"))
          << inner;
    }
    at = close;
  }
  return cells;
}

// The rows of page N as the page writes them.
std::vector<Row> page_rows(const std::string& html, int page) {
  std::vector<Row> rows;
  size_t at = html.find("<section id=\"p" + std::to_string(page) + "\"");
  if (at == std::string::npos) return rows;
  at = html.find('>', at) + 1;
  for (int r = 0; r < kRows; ++r) {
    const size_t end = html.find("</div>\n", at);
    const size_t open = html.find('>', at) + 1;
    rows.push_back(row_cells(html.substr(at, open - at), html.substr(open, end - open)));
    at = end + 7;
  }
  EXPECT_EQ(html.compare(at, 11, "</section>\n"), 0) << "page " << page << " has more than 24 rows";
  return rows;
}

// Every page of a short document; of a long one the first two, one in the middle and the last.
std::vector<int> pages_to_check(int lines) {
  // Rounds up: 25 lines make (25 + 23) / 24 = 2 pages.
  const int pages = (lines + kRows - 1) / kRows;
  // Page N is checked in a new viewer that pages down N - 1 times, so the key presses for checking
  // every page grow with the square of the page count. A document of 50 pages is checked at 1, 2,
  // 25 and 50.
  if (pages <= 45) {
    std::vector<int> all;
    for (int page = 1; page <= pages; ++page) all.push_back(page);
    return all;
  }
  return {1, 2, pages / 2, pages};
}

class HtmlPages : public ::testing::TestWithParam<FixtureDocument> {};

TEST_P(HtmlPages, AreTheViewersScreenAtEachPage) {
  const FixtureDocument& doc = GetParam();
  // This viewer is not run; it only supplies the image. It has to stay alive as long as image,
  // which is built on a pointer to its bytes and is still asked for its text colour in the cell
  // loop.
  ViewerRun page_source(doc.lines, doc.params);
  const DocImage image(page_source.image.data(), static_cast<DocPos>(page_source.image.size()));
  const std::string html = html_page(image, false);
  for (int page : pages_to_check(static_cast<int>(doc.lines.size()))) {
    ViewerRun run(doc.lines, doc.params);
    // The keys are queued before run is called, and page 1 needs none.
    for (int k = 1; k < page; ++k) run.pc.extended(scan::page_down);
    run.run();
    const std::vector<Row> rows = page_rows(html, page);
    ASSERT_EQ(rows.size(), size_t(kRows)) << "page " << page;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kScreenColumns; ++c) {
        // A 00h cell looks the same as a blank on the screen, so it is compared as one.
        uint8_t ch = run.ch(r, c) == 0x00 ? ' ' : run.ch(r, c);
        // Trailing blanks in the text's colour may be left out.
        Cell shown = c < int(rows[r].size()) ? rows[r][c] : Cell{' ', image.text_attr()};
        // Stops at the first wrong cell; a row shifted by one would otherwise report nearly every
        // cell after it.
        ASSERT_TRUE(shown.ch == ch && shown.attr == run.attr(r, c))
            << "page " << page << " row " << r << " column " << c << ": page has " << int(shown.ch)
            << "/" << int(shown.attr) << ", the viewer " << int(ch) << "/" << int(run.attr(r, c));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, HtmlPages, ::testing::ValuesIn(testing::fixture_documents()),
                         CaseName());

// Passes has_web_viewer() where the screen comparison passes false, so these tests see the script
// whenever the web viewer is there.
std::string page_of(const std::vector<std::string>& lines, const DocumentParams& params) {
  ViewerRun source(lines, params);
  return html_page(DocImage(source.image.data(), static_cast<DocPos>(source.image.size())),
                   has_web_viewer());
}

// The page without its one script: all the markup there is.
std::string markup_of(const std::string& html) {
  // Cuts out the first script only, its 9-character end tag included. A second script would stay
  // in the result, where the search for an opening script tag finds it.
  const size_t script = html.find("<script>");
  if (script == std::string::npos) return html;
  return html.substr(0, script) + html.substr(html.find("</script>") + 9);
}

// The jump bar's link text between <a ...> and </a>, in the order the links stand.
std::vector<std::string> mark_links(const std::string& html) {
  std::vector<std::string> names;
  const size_t bar = html.find("F2 marks:");
  const size_t end = html.find("</nav>", bar);
  for (size_t at = html.find(" title=\"line ", bar); at < end;
       at = html.find(" title=\"line ", at + 1)) {
    const size_t text = html.find("\">", at) + 2;
    names.push_back(html.substr(at + 8, text - at - 10) + ": " +
                    html.substr(text, html.find("</a>", text) - text));
  }
  return names;
}

TEST(HtmlPage, JumpBarNamesEachMarkByTheWordsOfItsLine) {
  std::vector<std::string> lines(60, "text");
  lines[2] = "\xE0SETTINGS\xE0\tAND   SWITCHES " + std::string(1, '\0');
  lines[30] = std::string(1, '\0');  // a mark alone on its line
  lines[40] =
      "\xFF<b>Gr\x81n</b> \xE1"
      "aus\xE1 Z\x81rich";
  lines[50] = "\xFF" + std::string(20, ' ') +
              "Ein langer Satz, der mit vielen Worten weit \x81"
              "ber das Ende geht";
  lines[55] = "\xFF" + std::string(60, 'x');
  EXPECT_EQ(mark_links(page_of(lines, {})),
            (std::vector<std::string>{"line 3: SETTINGS AND SWITCHES", "line 31: line 31",
                                      "line 41: &lt;b&gt;Gr\xC3\xBCn&lt;/b&gt; aus Z\xC3\xBCrich",
                                      "line 51: Ein langer Satz, der mit vielen Worten\xE2\x80\xA6",
                                      "line 56: " + std::string(40, 'x') + "\xE2\x80\xA6"}));
}

TEST(HtmlPage, DocumentBytesStayText) {
  DocumentParams params;
  params.help_lines[0] = "</div><script>alert(2)</script>";
  params.clone_name = "<b>&\".TXT";
  const std::vector<std::string> lines = {"<script>alert(1)</script>", "a & b < c \" d > e",
                                          "&amp; <!-- -->"};
  const std::string html = page_of(lines, params);
  const std::vector<Row> rows = page_rows(html, 1);
  ASSERT_EQ(rows.size(), size_t(kRows));
  for (size_t r = 0; r < lines.size(); ++r) {
    std::string text;
    for (const Cell& cell : rows[r]) text += static_cast<char>(cell.ch);
    EXPECT_EQ(text, lines[r]);
  }
  EXPECT_NE(html.find("<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>"), std::string::npos);
  EXPECT_NE(html.find("&lt;/div&gt;&lt;script&gt;alert(2)&lt;/script&gt;"), std::string::npos);
  const std::string markup = markup_of(html);
  for (const char* tag : {"<script", "<b>", "<!--"}) {
    EXPECT_EQ(markup.find(tag), std::string::npos) << tag;
  }
  // The one script holds no end tag of its own, whatever the document.
  EXPECT_EQ(html.find("</script>"), html.rfind("</script>"));
  EXPECT_EQ(html.find("<script"), html.rfind("<script"));
}

TEST(HtmlPage, RefersToNothingOutside) {
  const std::string html = page_of(testing::manual_document().lines, {});
  const std::string markup = markup_of(html);
  for (size_t at = 0; (at = markup.find("href=\"", at)) != std::string::npos; ++at) {
    // 6 is the length of the text searched for, so this is the first character of the target; a #
    // keeps the link within the page.
    EXPECT_EQ(markup[at + 6], '#') << markup.substr(at, 40);
  }
  // These are looked for in the markup alone, because // can be a comment in the script. The
  // script has its own list below.
  for (const char* reference :
       {" src=", "url(", "@import", "<link", "<img", "<iframe", "<object", "<embed", "fetch(",
        "XMLHttpRequest", "import(", "Worker(", "http:", "https:", "//"}) {
    EXPECT_EQ(markup.find(reference), std::string::npos) << reference;
  }
  if (has_web_viewer()) {
    const std::string script = html.substr(html.find("<script>"));
    for (const char* reference : {"fetch(", "XMLHttpRequest", "import(", "Worker(", "http:",
                                  "https:", ".src", "location", "WebSocket", "sendBeacon"}) {
      EXPECT_EQ(script.find(reference), std::string::npos) << reference;
    }
  }
}

}  // namespace
}  // namespace docwrap
