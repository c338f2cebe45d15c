/*
 * Joins the switches into a DOS-style command tail, sets up a terminal PC and runs the viewer on
 * it.
 */
#include "app/view_document.h"

#include <memory>

#include "terminal/terminal_pc.h"
#include "viewer/viewer.h"

namespace docwrap {

std::string shell_word(const std::string& word) {
  // An empty word is quoted too, since bare it would vanish from the command.
  const bool safe = !word.empty() && word.find_first_not_of(
                                         "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                         "0123456789/._-+=:,@%") == std::string::npos;
  if (safe) return word;
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // reopens them: it's becomes 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

void view_document(const LoadedImage& loaded, const std::vector<std::string>& switches,
                   const ViewerNames& names) {
  std::string tail;
  // Each switch gets a blank before it, so /s gives " /s" and no switches give an empty tail.
  for (const std::string& arg : switches) tail += ' ' + arg;

  TerminalSettings settings = settings_from_environment();
  settings.name = names.name;
  settings.command = names.command;
  settings.file = names.file;
  auto pc = std::make_unique<TerminalPc>(settings);
  pc->set_command_tail(tail.c_str());
  auto viewer = std::make_unique<Viewer>(*pc, loaded.view());
  viewer->run();
}

}  // namespace docwrap
