# Go to page in a real terminal: a digit opens " Page:" on the status row with
# the cursor shown, up to three digits are typed, and that page is shown.
source "$(dirname "$0")/lib.sh" "$@"

STATUS=' ESC:Exit   F1:Help   F/R:Find/Repeat   #:Page   Home   End   PgUp  ↑↓  PgDn'

make_document
start_shell
run_docwrap "$DOCWRAP" view doc.img
wait_for_row 25 "^$STATUS"

# The opening digit is not part of the number.
keys 5
wait_for_row 25 '^ ESC:Exit   F1:Help   F/R:Find/Repeat   #:Pa Page:      End'
[ "$(pane_info '#{cursor_flag} #{cursor_x} #{cursor_y}')" = "1 51 24" ] || fail "cursor at the prompt"
keys 4
wait_for_row 25 ' Page: 4    End'
keys 2 Enter
wait_for_row 1 '^Line 0985 of the test document$'
row_is 7 'Line 0991 of the test document' || fail "last page"
row_is 8 '' || fail "past the last line"
wait_for_row 25 "^$STATUS"
wait_for_info '#{cursor_flag}' 0

# BS erases the last digit; the third digit acts without Enter.
keys 1 1 BSpace
wait_for_row 25 ' Page:      End'
keys 0 0 3
wait_for_row 1 '^Line 0049 of the test document$'
wait_for_row 25 "^$STATUS"

# Letters and arrows are ignored; ESC throws the digits away and keeps the page.
keys 9 a Up 7
wait_for_row 25 ' Page: 7    End'
keys Escape
wait_for_row 25 "^$STATUS"
wait_for_info '#{cursor_flag}' 0
row_is 1 'Line 0049 of the test document' || fail "ESC moved the page"

# A page past the end keeps the page on screen.
keys 1 9 9
wait_for_row 25 ' Page: 99   End'
keys 9
wait_for_row 25 "^$STATUS"
row_is 1 'Line 0049 of the test document' || fail "page 999 moved the page"

keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
