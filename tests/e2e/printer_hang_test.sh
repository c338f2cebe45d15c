# A printer never hangs the viewer: a named pipe that nobody reads fails at
# once; a printer command that never reads or never ends keeps Ctrl-C, ESC and
# the ending signals working, which abandon the job (a failed print, status 1;
# a signal's own status) and end the command with everything it started.
source "$(dirname "$0")/lib.sh" "$@"

make_document doc.img 30
make_document big.img 5000  # more than a pipe holds
mkfifo "$WORK/fifo"
start_shell

# The command notes the pid of a process it started; that one must end with it.
# shellcheck disable=SC2016
HANGING='|sleep 1000 & echo $! > helper.pid; cat > /dev/null; wait'
# shellcheck disable=SC2016
NOT_READING='|sleep 1000 & echo $! > helper.pid; wait'

helper_gone() {
  local pid
  pid=$(cat "$WORK/helper.pid" 2>/dev/null) || return 1
  ! kill -0 "$pid" 2>/dev/null || [ "$(ps -o stat= -p "$pid")" = Z ]
}

# view PRINTER IMAGE [SWITCH]: the viewer at its first page, stderr in err.txt.
view() {
  rm -f "$WORK/helper.pid" "$WORK/err.txt"
  type_line clear
  run_docwrap "DOCWRAP_PRINTER='$1' $DOCWRAP view $2 ${3:-} 2>err.txt"
}
print() {
  wait_for_row 25 '^ ESC:Exit '
  keys M-h
  wait_for 'Printer ready\? <y/n>:'
  keys y
}
expect_abandoned() {
  wait_for_exit 1
  grep -q '^docwrap view: the printer command ".*" was abandoned before it ended$' "$WORK/err.txt" ||
    fail "$1: stderr $(cat "$WORK/err.txt")"
  wait_until "$1: the command's helper to end" helper_gone
  assert_terminal_given_back
}

# A named pipe without a reader: the write fails at once, in the viewer and with /h.
view "$WORK/fifo" doc.img
print
wait_for_exit 1
grep -q 'nobody reads that named pipe' "$WORK/err.txt" || fail "fifo: $(cat "$WORK/err.txt")"
assert_terminal_given_back
view "$WORK/fifo" doc.img /h
wait_for 'Printer ready\? <y/n>:'
keys y
wait_for_exit 1
assert_terminal_given_back

# The whole job in the pipe, the command never ends: the viewer waits for it
# at the next key, and Ctrl-C or ESC give up.
for key in C-c Escape; do
  view "$HANGING" doc.img
  print
  wait_until "the command to start" test -s "$WORK/helper.pid"
  wait_for_row 1 '^Line 0001 '
  keys "$key"
  expect_abandoned "drain, $key"
done

# A command that never reads a job larger than the pipe: the write waits, and
# Ctrl-C gives up there, a failed write as any other.
view "$NOT_READING" big.img
print
wait_until "the command to start" test -s "$WORK/helper.pid"
keys C-c
expect_abandoned "full pipe"

# /h: the job drains as the program ends; ESC gives up.
view "$HANGING" doc.img /h
wait_for 'Printer ready\? <y/n>:'
keys y
wait_until "the command to start" test -s "$WORK/helper.pid"
keys Escape
expect_abandoned "/h"

# An ending signal while the job drains: its own status, and the command ends too.
view "$HANGING" doc.img
print
wait_until "the command to start" test -s "$WORK/helper.pid"
wait_for_row 1 '^Line 0001 '
kill -s TERM "$(foreground_pid)"
wait_for_exit 143
wait_until "the command's helper to end" helper_gone
assert_terminal_given_back
echo PASS
