# A German and French newsletter written in UTF-8, built without options: ß takes
# pair B's default byte, so build moves the pair and says so; in the terminal, F
# finds words typed with ü and é, in small letters or capitals either way.
source "$(dirname "$0")/lib.sh" "$@"

HIGHLIGHT='fg=97 bg=41'  # status_attr 4Fh

cp "$DOCWRAP_SOURCE/tests/fixtures/newsletter.txt" "$WORK/"
"$DOCWRAP" build "$WORK/newsletter.txt" -o "$WORK/newsletter" 2>"$WORK/build.err" ||
  fail "the newsletter was refused: $(cat "$WORK/build.err")"
grep -q "marker byte E1h is the text's ß: pair B takes E3h instead (--marker-b E3)" \
  "$WORK/build.err" || fail "no word on the marker byte moved: $(cat "$WORK/build.err")"

start_shell
run_docwrap ./newsletter
wait_for_row 3 '^Grüße aus Zürich'

keys F
wait_for_row 25 ' Find:   '
keys -l 'zürich'
wait_for_row 25 ' Find:zürich '
keys Enter
wait_until "Zürich highlighted" eval '[ "$(style_of Zürich)" = "$HIGHLIGHT" ]'

# The capitals the reader types fold to the text's small letters, and R finds the
# capitals the text holds.
keys F
keys -l 'ZÜRICH'
keys Enter
wait_until "the match on line 2 again" eval '[ "$(style_of Zürich)" = "$HIGHLIGHT" ]'
keys R
wait_until "ZÜRICH HB highlighted" eval '[ "$(style_of ZÜRICH)" = "$HIGHLIGHT" ]'

keys F
keys -l 'ÉTÉ'
keys Enter
wait_until "l'été highlighted" eval '[ "$(style_of été)" = "$HIGHLIGHT" ]'

keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
