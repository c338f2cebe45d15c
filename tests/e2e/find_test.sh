# Find in a real terminal: F opens " Find:" on the status row, the text typed is
# looked for after the page on screen, the match shows in the highlight colour
# (status colour, bright), R repeats, a search from a later page wraps round to
# line 1, and a search that finds nothing rings the bell.
source "$(dirname "$0")/lib.sh" "$@"

STATUS=' ESC:Exit   F1:Help   F/R:Find/Repeat   #:Page   Home   End   PgUp  ↑↓  PgDn'
HIGHLIGHT='fg=97 bg=41'  # status_attr 4Fh
TEXT='fg=97 bg=44'       # text_attr 1Fh

make_document
start_shell
tm set-hook -g alert-bell "run-shell 'echo bell >>$WORK/bells'"
bells() { cat "$WORK/bells" 2>/dev/null | wc -l; }
bells_are() { [ "$(bells)" = "$1" ]; }
style_is() { [ "$(style_of "$1")" = "$2" ]; }
run_docwrap "$DOCWRAP" view doc.img
wait_for_row 25 "^$STATUS"

# The label covers columns 34..53; the text goes from column 40, with the cursor shown.
keys f
wait_for_row 25 '^ ESC:Exit   F1:Help   F/R:Find/Rep Find:                End   PgUp'
[ "$(pane_info '#{cursor_flag} #{cursor_x} #{cursor_y}')" = "1 40 24" ] || fail "cursor at the prompt"
keys -l 'LINE 0030'
wait_for_row 25 ' Find:LINE 0030       End   PgUp'
keys Enter

# Capitals fold: the match is on the page of line 29 (24..47), its nine cells highlighted
# (style_of finds the text only where no colour change splits it).
wait_for_row 1 '^Line 0025 of the test document$'
row_is 6 'Line 0030 of the test document' || fail "match row"
wait_for_row 25 "^$STATUS"
wait_for_info '#{cursor_flag}' 0
[ "$(style_of 'Line 0030')" = "$HIGHLIGHT" ] || fail "match colour: $(style_of 'Line 0030')"
[ "$(style_of 'Line 0031')" = "$TEXT" ] || fail "next line: $(style_of 'Line 0031')"

# From the top there is no wrap-around: R runs to the end, rings, and the page stays.
keys r
wait_until "the bell of a failed repeat" bells_are 1
wait_until "the highlight to go" style_is 'Line 0030' "$TEXT"
row_is 1 'Line 0025 of the test document' || fail "the page moved"

# From the last page the search wraps round to line 1 and finds it again.
keys End
wait_for_row 1 '^Line 0968 '
keys F
wait_for_row 25 ' Find:   '
keys -l 'line 0030'
keys Enter
wait_for_row 1 '^Line 0025 of the test document$'
wait_until "the wrapped match highlighted" style_is 'Line 0030' "$HIGHLIGHT"
[ "$(bells)" = 1 ] || fail "a match rang the bell"

# The wrap-around ended at the page the find started from: the next R finds nothing more.
keys R
wait_until "the bell of the second failed repeat" bells_are 2
wait_until "the highlight to go" style_is 'Line 0030' "$TEXT"
row_is 1 'Line 0025 of the test document' || fail "the page moved"

keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
