# The first page and the status line, as text and as colours; the terminal
# taken over (alternate screen, cursor hidden) and given back by ESC.
source "$(dirname "$0")/lib.sh" "$@"

make_document
start_shell
run_docwrap "$DOCWRAP" view doc.img

wait_for_row 25 '^ ESC:Exit   F1:Help   F/R:Find/Repeat   #:Page   Home   End   PgUp  ↑↓  PgDn'
for line in 1 4 24; do
  row_is "$line" "$(printf 'Line %04d of the test document' "$line")" || fail "row $line"
done
row_is 2 "Line 0002 has a marked word" || fail "marker bytes drawn as text"
row_is 3 "Line 0003 glyphs ☺☻♥♦↑↓⌂█░." || fail "CP437 glyphs"
screen_has 'Line 0025' && fail "more than 24 lines on the page"

# 1Fh text, 1Eh between the markers, 4Fh status line: PC blue is terminal colour 4, red 1.
[ "$(style_of 'Line 0001')" = "fg=97 bg=44" ] || fail "text colour: $(style_of 'Line 0001')"
[ "$(style_of 'marked')" = "fg=93 bg=44" ] || fail "marked colour: $(style_of 'marked')"
[ "$(style_of ' word')" = "fg=97 bg=44" ] || fail "colour after the marker: $(style_of ' word')"
[ "$(style_of ' ESC:Exit')" = "fg=97 bg=41" ] || fail "status colour: $(style_of ' ESC:Exit')"

[ "$(pane_info '#{alternate_on}')" = 1 ] || fail "not on the alternate screen"
[ "$(pane_info '#{cursor_flag}')" = 0 ] || fail "cursor shown over the page"

keys Escape
wait_for_exit 0
row_is 1 MARKER && row_is 2 exit=0 || fail "shell screen not given back"
assert_terminal_given_back
echo PASS
