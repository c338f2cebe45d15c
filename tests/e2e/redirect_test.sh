# /s with standard output redirected: the pages go to the file byte for byte
# while the screen shows on the terminal; keys piped in as raw DOS key bytes;
# the end of piped input ends the run like the break key.
source "$(dirname "$0")/lib.sh" "$@"

expected_lines() {  # first last: the test document's lines as /s writes them
  local n
  for ((n = $1; n <= $2; n++)); do
    case $n in
      2) printf 'Line 0002 has a \xe0marked\xe0 word\r\n' ;;
      3) printf 'Line 0003 glyphs \x01\x02\x03\x04\x18\x19\x7f\xdb\xb0.\r\n' ;;
      *) printf 'Line %04d of the test document\r\n' "$n" ;;
    esac
  done
}

make_document
start_shell

# Keys from the terminal, pages to a file.
run_docwrap "$DOCWRAP" view doc.img /s '>' pages.txt
wait_for_row 25 '^ ESC:Exit '
screen_has 'Line 0001' && fail "page text on the screen although standard output is a file"
keys PgDn
wait_until "the second page in the file" grep -q 'Line 0048' "$WORK/pages.txt"
keys Escape
wait_for_exit 0
cmp <(expected_lines 1 24; expected_lines 25 48) "$WORK/pages.txt" || fail "pages.txt differs"
assert_terminal_given_back

# Keys piped in: PgDn (00h 51h), then ESC.
type_line 'clear'
run_docwrap "printf '\\0\\x51\\x1b' | $DOCWRAP view doc.img /s > piped.txt"
wait_for_exit 0
cmp <(expected_lines 1 24; expected_lines 25 48) "$WORK/piped.txt" || fail "piped.txt differs"
assert_terminal_given_back

# Input that ends before ESC: a break, exit status 130.
type_line 'clear'
run_docwrap "printf '\\0\\x51' | $DOCWRAP view doc.img /s > broken.txt"
wait_for_exit 130
cmp <(expected_lines 1 24; expected_lines 25 48) "$WORK/broken.txt" || fail "broken.txt differs"
assert_terminal_given_back
echo PASS
