/*
 * Gathers each command's own entry into one table, built on the first call; later calls return a
 * reference to the same table.
 */
#include "app/commands.h"

#include "app/build_command.h"
#include "app/html_command.h"
#include "app/info_command.h"
#include "app/text_command.h"
#include "app/view_command.h"

namespace docwrap {

const std::vector<CommandEntry>& commands() {
  static const std::vector<CommandEntry> entries = {view_entry(), build_entry(), text_entry(),
                                                    info_entry(), html_entry()};
  return entries;
}

}  // namespace docwrap
