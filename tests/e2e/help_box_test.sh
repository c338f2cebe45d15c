# F1 in a real terminal: the help box in attr_c over the top left of the page,
# deaf to every key but ESC and the right button, then the same page again.
source "$(dirname "$0")/lib.sh" "$@"

make_document
start_shell
run_docwrap "$DOCWRAP" view doc.img
wait_for_row 1 '^Line 0001 of the test document$'
keys PgDn
wait_for_row 1 '^Line 0025 of the test document$'

keys F1
wait_for_row 1 '^┌─────── HELP FOR THIS DOCUMENT ──────┐$'
row_is 2 '│   Press ESC to Return to Document   │' || fail "help row 2"
row_is 14 '│           Move  = Up or Down a Line │' || fail "help row 14"
row_is 16 '└─────────────────────────────────────┘' || fail "help row 16"
# The window is one row taller than the box: row 17 is blank, the page goes on at 18.
row_is 17 '' || fail "band below the box"
row_is 18 'Line 0042 of the test document' || fail "page below the window"
# attr_c 71h: blue on light grey; the page keeps 1Fh.
[ "$(style_of 'HELP FOR THIS')" = "fg=34 bg=47" ] || fail "help colour: $(style_of 'HELP FOR THIS')"
[ "$(style_of 'Line 0042')" = "fg=97 bg=44" ] || fail "page colour: $(style_of 'Line 0042')"
[ "$(pane_info '#{cursor_flag}')" = 0 ] || fail "cursor shown over the help"

# Keys are dropped; the page is still the one under the box.
keys PgDn Down x 7 F1
keys Escape
wait_for_row 1 '^Line 0025 of the test document$'
screen_has 'HELP FOR THIS' && fail "help box left on screen"
row_is 17 'Line 0041 of the test document' || fail "band not drawn over"

# A left click is dropped and the right button closes it: both reach the driver
# in one read at one place (a move would count as motion), so the help sees them
# in that order, and the viewer goes on.
keys F1
wait_for 'HELP FOR THIS'
keys_raw $'\e[<0;10;5M\e[<0;10;5m\e[<2;10;5M\e[<2;10;5m'
wait_for_row 1 '^Line 0025 of the test document$'
screen_has 'HELP FOR THIS' && fail "right button left the help box"
row_is 25 ' ESC:Exit   F1:Help   F/R:Find/Repeat   #:Page   Home   End   PgUp  ↑↓  PgDn' ||
  fail "viewer gone after the right button"

keys Escape
wait_for_exit 0

# On a monochrome adapter the window is bright white on black (0Fh).
run_docwrap DOCWRAP_ADAPTER=mono "$DOCWRAP" view doc.img
wait_for_row 25 '^ ESC:Exit '
keys F1
wait_for 'HELP FOR THIS'
[ "$(style_of 'HELP FOR THIS')" = "fg=97 bg=40" ] || fail "mono help colour: $(style_of 'HELP FOR THIS')"
keys Escape
wait_for_row 1 '^Line 0001 of the test document$'
keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
