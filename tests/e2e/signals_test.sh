# Every way out that is not the viewer's own gives the terminal back: Ctrl-C
# (at a page and at the page prompt) ends at once with status 130, SIGTERM,
# SIGHUP and every other signal that ends a program (SIGQUIT, the user and
# timer signals, SIGXCPU, SIGPWR, the real-time signals) with 128 + its number;
# a crash signal (SIGSEGV, SIGABRT, ...) with its own default action.
source "$(dirname "$0")/lib.sh" "$@"

make_document
start_shell

start_viewer() {
  type_line clear
  run_docwrap "$DOCWRAP" view doc.img
  wait_for_row 1 '^Line 0001 '
}

start_viewer
keys C-c
wait_for_exit 130
assert_terminal_given_back

start_viewer
keys 4
wait_for_row 25 ' Page: '
keys C-c
wait_for_exit 130
assert_terminal_given_back

for signal in TERM HUP QUIT USR1 USR2 ALRM VTALRM PROF XCPU PWR IO STKFLT RTMIN RTMAX; do
  start_viewer
  kill -s "$signal" "$(foreground_pid)"
  wait_for_exit $((128 + $(kill -l "$signal")))
  assert_terminal_given_back
done

# A crash signal gives the terminal back, then the program dies by it (no core here).
type_line 'ulimit -c 0'
# Under the sanitizers their own handlers would take the re-raised signal and report it.
type_line 'export ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0'
for signal in SEGV BUS FPE ILL ABRT TRAP SYS; do
  start_viewer
  kill -s "$signal" "$(foreground_pid)"
  wait_for_exit $((128 + $(kill -l "$signal")))
  assert_terminal_given_back
done
echo PASS
