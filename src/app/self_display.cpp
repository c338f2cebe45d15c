/*
 * Decides at start-up whether the running executable shows a document or goes on as the ordinary
 * command. find_own_document loads the executable's own file and reduces the result to absent,
 * corrupt or found; run_as_document then returns nullopt, returns 2 after a message, or hands over
 * to view_document.
 */
#include "app/self_display.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/view_document.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminal_text.h"

namespace docwrap {

namespace {

constexpr const char kSelf[] = "/proc/self/exe";

// readlink adds no closing zero, so the string is built from its count; when it fails, the link's
// own name serves in messages.
std::string own_name() {
  char path[PATH_MAX];
  ssize_t n = readlink(kSelf, path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string(kSelf);
}

}  // namespace

OwnDocument find_own_document() {
  OwnDocument own;
  own.doc = load_document_file(kSelf, own_name(), ImageAccess::map_own_program);
  if (own.doc.is_program) {
    own.state = own.doc.load.ok ? Trailer::found : Trailer::corrupt;
  }
  return own;
}

std::optional<int> run_as_document(int argc, char** argv) {
  OwnDocument own = find_own_document();
  if (own.state == Trailer::absent) return std::nullopt;
  if (own.state == Trailer::corrupt) {
    std::string line = quote_controls(own.doc.load.error) + "\n";
    write_fully(STDERR_FILENO, reinterpret_cast<const uint8_t*>(line.data()), line.size());
    return 2;
  }
  const std::string typed = argc > 0 ? argv[0] : "";
  std::string name = typed.substr(typed.rfind('/') + 1);  // npos + 1 is 0: no slash
  // A name found through PATH is no path docwrap view can open.
  const std::string path = typed.find('/') != std::string::npos ? typed : own_name();
  // Typed as ./doc, the name is doc and the other two words come from ./doc; typed as doc, the
  // last comes from own_name instead.
  view_document(own.doc.load.loaded, std::vector<std::string>(argv + 1, argv + argc),
                {name.empty() ? "docwrap" : name, shell_word(typed.empty() ? path : typed),
                 shell_word(path)});
}

}  // namespace docwrap
