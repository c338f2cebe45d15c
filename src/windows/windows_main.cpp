// The Windows viewer program: what docwrap puts in front of every document made
// for the Windows console. It holds only the viewer, the console PC and its own start.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "pc/cp437.h"
#include "viewer/viewer.h"
#include "windows/console_pc.h"
#include "windows/console_text.h"
#include "windows/own_document.h"

namespace {

// A switch as the command tail holds it: CP437 bytes, '?' for a character it lacks.
std::string tail_bytes(const wchar_t* argument) {
  std::string bytes;
  for (const wchar_t* c = argument; *c != 0; ++c) {
    uint8_t byte = '?';
    if (!docwrap::unicode_to_cp437(static_cast<char32_t>(*c), byte) || byte == 0) byte = '?';
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

std::string program_name(const wchar_t* path) {
  std::wstring name = path != nullptr ? path : L"";
  const size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  return name.empty() ? "docwrap" : docwrap::to_utf8(name);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  using namespace docwrap;
  OwnDocument own = find_own_document();
  if (own.state == Trailer::absent) {
    write_error_line("docwrap viewer: no document appended; docwrap build makes a program");
    return 2;
  }
  if (own.state == Trailer::corrupt) {
    write_error_line(own.load.error);
    return 2;
  }
  std::string tail;
  for (int i = 1; i < argc; ++i) tail += ' ' + tail_bytes(argv[i]);
  ConsoleSettings settings = console_settings_from_environment();
  settings.name = program_name(argc > 0 ? argv[0] : nullptr);
  auto pc = std::make_unique<ConsolePc>(settings);
  pc->set_command_tail(tail.c_str());
  auto viewer = std::make_unique<Viewer>(*pc, own.load.loaded.view());
  viewer->run();
}
