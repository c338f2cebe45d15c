# The screen in terminals of several sizes: 80x25 as it is; 80x24 shows the page
# and moves down a row while a prompt uses the status row; a larger terminal has
# the screen in its middle on its own background; below 80x24 a notice until it
# is large enough again. The repaint follows a resize at once, also while the
# page prompt is open.
source "$(dirname "$0")/lib.sh" "$@"

resize() {
  tm resize-window -t "$SESSION" -x "$1" -y "$2"
  wait_until "the terminal at $1x$2" info_is '#{window_width}x#{window_height}' "$1x$2"
}
line() { printf 'Line %04d of the test document' "$1"; }

make_document
start_shell
run_docwrap "$DOCWRAP" view doc.img
wait_for_row 1 '^Line 0001 '

# 80x24: rows 0-23 of the screen; the page prompt shows rows 1-24, and back.
resize 80 24
wait_for_row 24 "^$(line 24)\$"
row_is 1 "$(line 1)" || fail "80x24: the first line"
keys 7
wait_for_row 24 ' Page: '
row_matches 1 "^Line 0002 " || fail "80x24 with the prompt: the view did not move down"
row_is 23 "$(line 24)" || fail "80x24 with the prompt: the page's last line"
keys 7 Enter
wait_for_row 1 "^$(line 145)\$"
row_is 24 "$(line 168)" || fail "80x24 after the prompt: the view did not move back"

# 120x40: the screen in the middle, 20 columns and 7 rows around it left blank.
resize 120 40
margin=$(printf '%20s' '')
wait_for_row 32 "^$margin ESC:Exit "
row_is 8 "$margin$(line 145)" || fail "120x40: the first line"
for blank in 1 7 33 40; do
  row_is "$blank" "" || fail "120x40: something on row $blank"
done
[[ "$(screen_escapes | sed -n 8p)" == "$margin"$'\e['* ]] ||
  fail "120x40: the margin is not in the terminal's own background"

resize 70 20
wait_for 'at least 80x24'
screen_has 'press ESC to leave' || fail "the notice does not say how to leave"
screen_has 'Line 0' && fail "page drawn into a terminal too small for it"

resize 80 25
wait_for_row 1 "^$(line 145)\$"
wait_for_row 25 '^ ESC:Exit '

# With the page prompt open: the notice, then the prompt back, still taking digits.
keys 7
wait_for_row 25 ' Page: '
resize 60 10
wait_for 'at least 80x24'
resize 80 25
wait_for_row 25 ' Page: '
keys 2 Enter
wait_for_row 1 '^Line 0025 '

keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
