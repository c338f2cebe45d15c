#include "app/view_command.h"

#include <memory>
#include <span>

#include "app/program_file.h"
#include "pc/command_tail.h"
#include "platform/terminal_pc.h"
#include "viewer/viewer.h"

namespace docwrap {

int view_command(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  if (args.empty()) {
    err << "docwrap view: no FILE; usage: docwrap view FILE [SWITCH...]\n";
    return 2;
  }
  DocumentFile doc = load_document_file(args[0]);
  if (!doc.load.ok) {
    err << "docwrap view: " << doc.load.error << "\n";
    return 2;
  }
  err.flush();
  view_document(doc.load.loaded, std::vector<std::string>(args.begin() + 1, args.end()));
}

void view_document(const LoadedImage& loaded, const std::vector<std::string>& switches) {
  std::vector<const char*> tail_args;
  for (const std::string& arg : switches) tail_args.push_back(arg.c_str());
  uint8_t prefix[kProgramPrefixSize] = {};
  store_command_tail(std::span<const char* const>(tail_args), prefix);

  auto pc = std::make_unique<TerminalPc>(settings_from_environment());
  pc->set_program_prefix(prefix);
  auto viewer = std::make_unique<Viewer>(*pc, loaded.view());
  viewer->run();
}

}  // namespace docwrap
