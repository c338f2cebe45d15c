// The reference the WebAssembly core is held to: for the DOS viewer's key scripts
// (tests/dos/viewer_cases.txt) that need no switch, the screen of the viewer on
// ScriptedPc after every prefix of the keys (cells, cursor, bells, whether and
// how it ended) and the files it wrote, as JSON for tests/web/wasm_core.test.js.
#include <iostream>
#include <string>
#include <vector>

#include "fixtures/viewer_cases.h"
#include "fixtures/viewer_run.h"

namespace {

using docwrap::testing::Case;
using docwrap::testing::Fault;
using docwrap::testing::ViewerRun;

// The browser viewer has no command tail and no faults to stage: the DOS viewer's
// cases without either, on their documents.
std::vector<Case> browser_cases() {
  std::vector<Case> chosen;
  for (const Case& c : docwrap::testing::cases()) {
    if (c.tail.empty() && c.fault == Fault::none && !c.shipped_viewer && !c.stdout_to_file &&
        c.mouse == Case::Mouse::none) {
      chosen.push_back(c);
    }
  }
  return chosen;
}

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
  std::cout << "[";
  bool first_case = true;
  for (const Case& c : browser_cases()) {
    if (!c.error.empty()) {
      std::cerr << "web_screens: " << c.what << ": " << c.error << "\n";
      return 1;
    }
    const std::vector<std::string> lines = c.lines();
    const ViewerRun plain(lines, c.params);
    std::cout << (first_case ? "" : ",") << "{\"what\":" << quoted(c.what) << ",\"image\":\""
              << base64(std::string(plain.image.begin(), plain.image.end())) << "\",\"keys\":\""
              << base64(c.keys) << "\",\"screens\":[";
    first_case = false;
    for (size_t k = 0; k <= c.keys.size(); ++k) {
      ViewerRun run(lines, c.params);
      run.pc.keys(c.keys.substr(0, k));
      run.run();
      std::cout << (k ? "," : "") << screen_json(run);
      if (k == c.keys.size()) {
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
  std::cout << "]\n";
  return 0;
}
