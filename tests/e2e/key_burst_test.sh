# Keys arriving in a burst of several kilobytes through the terminal: escape
# sequences split across reads are still whole keys, so nothing is lost, no
# ESC is made up (the viewer stays open), and the viewer keeps up.
source "$(dirname "$0")/lib.sh" "$@"

# Writes the bytes of FILE into the pane at once, as a paste would.
burst() {
  tm load-buffer -b burst "$1"
  tm paste-buffer -d -b burst -t "$SESSION"
}
# repeat N FORMAT: FORMAT (printf escapes) N times.
repeat() {
  local i
  for ((i = 0; i < $1; i++)); do printf "$2"; done
}

make_document doc.img 30000
start_shell
run_docwrap "$DOCWRAP" view doc.img
wait_for_row 1 '^Line 0001 '

# 2000 Down arrows in both encodings (ESC [ B, ESC O B: 6000 bytes): top line 2001.
{ repeat 1000 '\033[B'; repeat 1000 '\033OB'; } >"$WORK/down.keys"
burst "$WORK/down.keys"
wait_for_row 1 '^Line 2001 '

# 700 Down then 1500 Up in one burst of 6600 bytes: 2001 + 700 - 1500 = 1201.
# Each burst moves one way to its end, so the line polled for is its last state.
{ repeat 700 '\033[B'; repeat 1500 '\033[A'; } >"$WORK/updown.keys"
burst "$WORK/updown.keys"
wait_for_row 1 '^Line 1201 '

# Home, then 1000 PgDn (ESC [ 6 ~, 4000 bytes): line 24001.
{ printf '\033[H'; repeat 1000 '\033[6~'; } >"$WORK/pages.keys"
burst "$WORK/pages.keys"
wait_for_row 1 '^Line 24001 '

keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
