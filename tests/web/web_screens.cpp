// The reference the WebAssembly core is held to: for fixture documents and key
// scripts, the screen of the viewer on ScriptedPc after every prefix of the keys
// (cells, cursor, bells, whether and how it ended) and the files it wrote, as
// JSON on standard output for tests/web/wasm_core.test.js.
#include <iostream>
#include <string>
#include <vector>

#include "fixtures/documents.h"
#include "fixtures/viewer_run.h"
#include "pc/key_code.h"

namespace {

using docwrap::testing::FixtureDocument;
using docwrap::testing::ViewerRun;
namespace scan = docwrap::scan;

std::string ext(uint8_t scan_code) {
  return std::string(1, '\0') + static_cast<char>(scan_code);
}
const std::string kPgDn = ext(scan::page_down), kPgUp = ext(scan::page_up), kHome = ext(scan::home),
                  kEnd = ext(scan::end), kUp = ext(scan::up), kDown = ext(scan::down),
                  kF1 = ext(scan::f1), kF2 = ext(scan::f2), kF3 = ext(scan::f3),
                  kF7 = ext(scan::f7), kF8 = ext(scan::f8), kAltF = ext(scan::alt_f),
                  kAltH = ext(scan::alt_h);

struct Script {
  const char* what;
  std::string keys;
};

// The DOS viewer's key scripts that need no switch, and the prompts' editing keys.
const std::vector<Script> kScripts = {
    {"two pages down", kPgDn + kPgDn},
    {"end home down", kEnd + kHome + kDown + kDown + kUp + kPgUp},
    {"page prompt", "2\r"},
    {"page prompt edited",
     "13\b4\x1b"
     "2\r"},
    {"find with highlight", "Fneedle\r"},
    {"find and repeat", "fneedle\rR"},
    {"F7 and F8", kF7 + "line 4\r" + kF8},
    {"find that fails", kF7 + "zzz\r"},
    {"find edited", kF7 + "mx\bark\r" + kF8 + kF8},
    {"F2 then F3", kF2 + kF3 + kF2 + kF2},
    {"help closed", kF1 + "\x1b" + kPgDn},
    {"clone", kAltF + "y"},
    {"clone declined", kAltF + "n" + kPgDn},
    {"print", kAltH + "Y"},
    {"escape", kPgDn + "\x1b"},
};

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t chunk = uint32_t(uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) chunk |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) chunk |= uint8_t(bytes[i + 2]);
    out += kBase64[chunk >> 18];
    out += kBase64[(chunk >> 12) & 0x3F];
    out += i + 1 < bytes.size() ? kBase64[(chunk >> 6) & 0x3F] : '=';
    out += i + 2 < bytes.size() ? kBase64[chunk & 0x3F] : '=';
  }
  return out;
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string screen_json(ViewerRun& run) {
  std::string cells;
  for (int row = 0; row < docwrap::kScreenRows; ++row) {
    for (int column = 0; column < docwrap::kScreenColumns; ++column) {
      cells += static_cast<char>(run.ch(row, column));
      cells += static_cast<char>(run.attr(row, column));
    }
  }
  const docwrap::TextScreen& screen = run.pc.screen();
  return "{\"cells\":\"" + base64(cells) + "\",\"cursor\":[" + std::to_string(screen.cursor().row) +
         "," + std::to_string(screen.cursor().column) + "," +
         (screen.cursor_hidden() ? "false" : "true") +
         "],\"bells\":" + std::to_string(run.pc.bells()) +
         ",\"ended\":" + (run.ended ? "true" : "false") +
         ",\"exit\":" + std::to_string(run.exit_code) + "}";
}

}  // namespace

int main() {
  std::vector<FixtureDocument> docs;
  for (FixtureDocument& doc : docwrap::testing::fixture_documents()) {
    const std::string what = doc.what;
    if (what == "the manual" || what == "marker pairs, marks and a TAB" ||
        what == "a full-size document") {
      docs.push_back(doc);
    }
  }
  std::cout << "[";
  for (size_t d = 0; d < docs.size(); ++d) {
    const ViewerRun plain(docs[d].lines, docs[d].params);
    std::cout << (d ? "," : "") << "{\"what\":" << quoted(docs[d].what) << ",\"image\":\""
              << base64(std::string(plain.image.begin(), plain.image.end())) << "\",\"scripts\":[";
    for (size_t s = 0; s < kScripts.size(); ++s) {
      const std::string& keys = kScripts[s].keys;
      std::cout << (s ? "," : "") << "{\"what\":" << quoted(kScripts[s].what) << ",\"keys\":\""
                << base64(keys) << "\",\"screens\":[";
      for (size_t k = 0; k <= keys.size(); ++k) {
        ViewerRun run(docs[d].lines, docs[d].params);
        run.pc.keys(keys.substr(0, k));
        run.run();
        std::cout << (k ? "," : "") << screen_json(run);
        if (k == keys.size()) {
          std::cout << "],\"files\":{";
          bool first = true;
          for (const auto& [name, bytes] : run.pc.files()) {
            std::cout << (first ? "" : ",") << quoted(name) << ":\"" << base64(bytes) << "\"";
            first = false;
          }
          std::cout << "},\"printer\":" << run.pc.printer_bytes().size() << "}";
        }
      }
    }
    std::cout << "]}";
  }
  std::cout << "]\n";
  return 0;
}
