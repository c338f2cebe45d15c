# Handle 4: /h prints to the DOCWRAP_PRINTER file without taking the terminal
# over; Alt-H inside the viewer pipes the print job to a |command, which gets
# the end of its input when the viewer next waits for a key; a printer that
# cannot be written gives "DOS Write Error.".
source "$(dirname "$0")/lib.sh" "$@"

make_document doc.img 30
start_shell

# /h: the question appears as a plain line under what the shell showed.
run_docwrap DOCWRAP_PRINTER=printer.out "$DOCWRAP" view doc.img /h
wait_for_row 2 '^Printer ready\? <y/n>:$'
row_is 1 MARKER || fail "the screen was cleared for /h"
[ "$(pane_info '#{alternate_on}')" = 0 ] || fail "/h took the terminal over"
keys y
wait_for_exit 0
{
  for ((n = 1; n <= 30; n++)); do
    case $n in
      2) printf 'Line 0002 has a \xe0marked\xe0 word\r\n' ;;
      3) printf 'Line 0003 glyphs \x01\x02\x03\x04\x18\x19\x7f\xdb\xb0.\r\n' ;;
      *) printf 'Line %04d of the test document\r\n' "$n" ;;
    esac
  done
  printf '\f\f'
} >"$WORK/expected.out"
cmp "$WORK/expected.out" "$WORK/printer.out" || fail "printer.out is not the document as stored"
assert_terminal_given_back

# Alt-H in the viewer with a command as the printer: the job is complete while
# the viewer still runs, as soon as it waits for the next key.
type_line 'clear'
run_docwrap "DOCWRAP_PRINTER='|cat > job.out; echo done > job.status' $DOCWRAP view doc.img"
wait_for_row 25 '^ ESC:Exit '
keys M-h
wait_for 'Printer ready\? <y/n>:'
keys y
wait_until "the print command to finish" test -s "$WORK/job.status"
[ "$(pane_info '#{alternate_on}')" = 1 ] || fail "the viewer ended with the print"
[ "$(wc -l <"$WORK/job.out")" = 30 ] || fail "the print job is not the whole document"
head -1 "$WORK/job.out" | cmp - <(printf 'Line 0001 of the test document\r\n') || fail "job text"
wait_for_row 1 '^Line 0001 '
keys Escape
wait_for_exit 0
assert_terminal_given_back

# A printer that cannot be written: "DOS Write Error." on the viewer's screen,
# then, with the terminal given back, the failure on stderr and status 1.
type_line 'clear'
run_docwrap DOCWRAP_PRINTER=no/such/dir/lp "$DOCWRAP" view doc.img 2'>'err.txt
wait_for_row 25 '^ ESC:Exit '
keys M-h
wait_for 'Printer ready\? <y/n>:'
keys y
wait_for_exit 1
[ "$(cat "$WORK/err.txt")" = "docwrap view: cannot print to \"no/such/dir/lp\": No such file or directory" ] ||
  fail "stderr: $(cat "$WORK/err.txt")"
assert_terminal_given_back
echo PASS
