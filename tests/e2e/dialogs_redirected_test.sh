# With /s and standard output redirected, the help text, the page label and the
# echo go to the file while the viewer still runs on the terminal.
source "$(dirname "$0")/lib.sh" "$@"

first_pages_written() { [ "$(grep -c -a 'Line 0001 of' "$WORK/out.bin")" -ge "$1" ]; }

make_document
start_shell
run_docwrap "$DOCWRAP" view doc.img /s '>' out.bin
wait_for_row 25 '^ ESC:Exit'

keys F1
wait_until "the help text in out.bin" grep -q -a 'HELP FOR THIS DOCUMENT' "$WORK/out.bin"
screen_has 'HELP FOR THIS' && fail "help text shown on the terminal"
keys Escape
wait_until "the page written again" first_pages_written 2
keys 5 4 2 Enter
wait_until "the label and echo in out.bin" grep -q -a ' Page:     42' "$WORK/out.bin"
keys Escape
wait_for_exit 0
grep -q -a 'Line 0985 of the test document' "$WORK/out.bin" || fail "page 42 not written"
assert_terminal_given_back
echo PASS
