# A terminal below 80x25 gets a notice until it is large enough again; a larger
# one shows the screen at the top left with the border colour around it. The
# repaint follows a resize at once, also while the page prompt is open.
source "$(dirname "$0")/lib.sh" "$@"

resize() { tm resize-window -t "$SESSION" -x "$1" -y "$2"; }

make_document
start_shell
run_docwrap "$DOCWRAP" view doc.img
wait_for_row 1 '^Line 0001 '

resize 70 20
wait_for 'at least 80x25'
screen_has 'Line 0001' && fail "page drawn into a terminal too small for it"

resize 80 25
wait_for_row 1 '^Line 0001 of the test document$'
wait_for_row 25 '^ ESC:Exit '

# Larger: the 80x25 screen stays at the top left. (The border colour around it
# is drawn with line erases, which capture-pane does not show; its test is the
# display's unit test.)
resize 100 30
wait_until "the terminal at 100x30" info_is '#{window_width}x#{window_height}' 100x30
wait_for_row 25 '^ ESC:Exit '
row_is 1 "Line 0001 of the test document" || fail "page moved"
row_is 26 "" || fail "something below the screen"
resize 80 25
wait_until "the terminal back at 80x25" info_is '#{window_width}x#{window_height}' 80x25

# With the page prompt open: the notice, then the prompt back, still taking digits.
keys 7
wait_for_row 25 ' Page: '
resize 60 10
wait_for 'at least 80x25'
resize 80 25
wait_for_row 25 ' Page: '
keys 2 Enter
wait_for_row 1 '^Line 0025 '

keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
