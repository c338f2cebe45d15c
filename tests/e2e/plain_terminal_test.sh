# Terminals that tell the viewer less: one without an alternate screen (vt100,
# the Linux console, sun, whose own clear is a form feed) shows the page from
# its top row and is cleared at the end, so the shell's prompt does not land
# on the last page; and a terminal that is not the controlling one (under
# setsid, where no SIGWINCH comes) still has a change of size noticed.
source "$(dirname "$0")/lib.sh" "$@"

make_document
start_shell

for type in vt100 linux sun; do
  type_line clear
  run_docwrap TERM=$type "$DOCWRAP" view doc.img
  wait_for_row 1 '^Line 0001 '
  keys PgDn
  wait_for_row 1 '^Line 0025 '
  keys Escape
  wait_for_exit 0
  row_is 1 'exit=0' || fail "$type: the prompt is not at the top of a clear screen"
  ! screen_has 'Line 0|ESC:Exit' || fail "$type: the last page stayed on the screen"
done

resize() { tm resize-window -t "$SESSION" -x "$1" -y "$2"; }
type_line clear
run_docwrap setsid -w "$DOCWRAP" view doc.img
wait_for_row 1 '^Line 0001 '
resize 70 20
wait_for 'at least 80x24'
resize 80 25
wait_for_row 1 '^Line 0001 of the test document$'
wait_for_row 25 '^ ESC:Exit '
keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
