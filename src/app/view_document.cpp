/*
 * Builds the viewer's command tail and terminal PC, then runs the viewer until the program ends.
 */
#include "app/view_document.h"

#include <memory>

#include "platform/terminal_pc.h"
#include "viewer/viewer.h"

namespace docwrap {

void view_document(const LoadedImage& loaded, const std::vector<std::string>& switches,
                   const std::string& name) {
  std::string tail;
  // Each switch brings a blank before it: /p and /s give " /p /s", none an empty tail.
  for (const std::string& arg : switches) tail += ' ' + arg;

  TerminalSettings settings = settings_from_environment();
  settings.name = name;
  auto pc = std::make_unique<TerminalPc>(settings);
  pc->set_command_tail(tail.c_str());
  auto viewer = std::make_unique<Viewer>(*pc, loaded.view());
  viewer->run();
}

}  // namespace docwrap
