# Clone and print in a real terminal: each question alone on the cleared page,
# the file a person can open, the page drawn again at the same top, ESC at the
# Clone question ending the viewer, ESC at the Print question not.
source "$(dirname "$0")/lib.sh" "$@"

make_document doc.img 30
start_shell
run_docwrap "DOCWRAP_PRINTER='|cat > job.out' $DOCWRAP view doc.img"
wait_for_row 1 '^Line 0001 '
keys Down
wait_for_row 1 '^Line 0002 '

# Only the question on rows 1..24; the status line stays.
expect_question_alone() {  # 1-based row, the row's text
  local r
  for ((r = 1; r <= 24; r++)); do
    if [ "$r" = "$1" ]; then
      row_is "$r" "$2" || fail "question row: $(row "$r")"
    else
      row_is "$r" "" || fail "row $r not cleared: $(row "$r")"
    fi
  done
  row_matches 25 '^ ESC:Exit ' || fail "status line gone"
}

keys M-f
wait_for 'Do you wish to continue\?'
expect_question_alone 11 '     This will "Clone" a Text Copy of the file.  Do you wish to continue?'
keys y
wait_for_row 1 '^Line 0002 '
{
  for ((n = 1; n <= 30; n++)); do
    case $n in
      2) printf 'Line 0002 has a \xe0marked\xe0 word\r\n' ;;
      3) printf 'Line 0003 glyphs \x01\x02\x03\x04\x18\x19\x7f\xdb\xb0.\r\n' ;;
      *) printf 'Line %04d of the test document\r\n' "$n" ;;
    esac
  done
} >"$WORK/expected.txt"
cmp "$WORK/expected.txt" "$WORK/DOCWRAP.TXT" || fail "DOCWRAP.TXT: $(od -c "$WORK/DOCWRAP.TXT" | head -3)"

keys M-h
wait_for 'Printer ready\? <y/n>:'
expect_question_alone 11 '                             Printer ready? <y/n>:'
keys y
wait_for_row 1 '^Line 0002 '
wait_until "the print job" cmp -s "$WORK/expected.txt" "$WORK/job.out"

# ESC at the Print question only draws the page again.
keys M-h
wait_for 'Printer ready\? <y/n>:'
keys Escape
wait_for_row 1 '^Line 0002 '
[ "$(pane_info '#{alternate_on}')" = 1 ] || fail "ESC at the Print question ended the viewer"

# PgDn at the Clone question moves on and writes nothing; ESC there ends the viewer.
rm "$WORK/DOCWRAP.TXT"
keys M-f
wait_for 'Do you wish to continue\?'
keys PgDn
wait_for_row 1 '^Line 0026 '
keys M-f
wait_for 'Do you wish to continue\?'
keys Escape
wait_for_exit 0
[ ! -e "$WORK/DOCWRAP.TXT" ] || fail "a clone without a yes"
assert_terminal_given_back

# A clone that cannot be created: status 1 and the reason on stderr, the terminal given back.
type_line 'clear'
mkdir "$WORK/DOCWRAP.TXT"
run_docwrap "$DOCWRAP" view doc.img 2'>'err.txt
wait_for_row 1 '^Line 0001 '
keys M-f
wait_for 'Do you wish to continue\?'
keys y
wait_for_exit 1
[ "$(cat "$WORK/err.txt")" = 'docwrap view: cannot create "DOCWRAP.TXT": Is a directory' ] ||
  fail "stderr: $(cat "$WORK/err.txt")"
assert_terminal_given_back
echo PASS
