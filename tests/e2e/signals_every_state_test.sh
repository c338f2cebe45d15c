# Ctrl-C, SIGTERM and SIGHUP in every state of the viewer: at a page, in the
# help box, at the page and find prompts, at the Clone and Print questions, in
# pause mode and at the hard-copy question. Each ends at once with 130, 143 or
# 129 and gives the terminal back (main screen, cursor, line mode, no mouse).
source "$(dirname "$0")/lib.sh" "$@"

make_document
start_shell

# state | switch | keys that open it | what the screen then shows
states=(
  "page|||ESC:Exit   F1:Help"
  "help||F1|HELP FOR THIS DOCUMENT"
  "page prompt||4| Page: "
  "find prompt||F7| Find: "
  "clone question||M-f|Clone"
  "print question||M-h|Printer ready\\? <y/n>:"
  "pause mode|/p||Press Any Key to Continue"
  "hard-copy question|/h||Printer ready\\? <y/n>:"
)
# how the run is ended | its exit status
endings=("C-c|130" "TERM|143" "HUP|129")

# The shell's foreground child is docwrap: the screen shows this run, not the last.
docwrap_running() {
  local pid
  pid=$(foreground_pid) && [ -n "$pid" ] && [ "$(ps -o comm= -p "$pid")" = docwrap ]
}

for state in "${states[@]}"; do
  IFS='|' read -r name switch open shows <<<"$state"
  for ending in "${endings[@]}"; do
    how=${ending%|*} status=${ending#*|}
    type_line clear
    run_docwrap DOCWRAP_PRINTER=/dev/null "$DOCWRAP" view doc.img $switch
    wait_until "docwrap to start" docwrap_running
    if [ -n "$open" ]; then
      wait_for_row 25 'ESC:Exit'
      keys "$open"
    fi
    wait_until "$name open" screen_has "$shows"
    if [ "$how" = C-c ]; then keys C-c; else kill -s "$how" "$(foreground_pid)"; fi
    wait_for_exit "$status" || fail "$name, $how"
    assert_terminal_given_back
  done
done
echo PASS
