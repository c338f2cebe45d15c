# In a locale without UTF-8 the PC glyphs still show: box lines in the terminal's
# line drawing, the other pictures as their nearest ASCII characters.
source "$(dirname "$0")/lib.sh" "$@"

make_document
SHELL_LOCALE=C start_shell
run_docwrap "$DOCWRAP" view doc.img
wait_for_row 1 '^Line 0001 '
# Row 3 holds ☺☻♥: the faces and the heart have no line-drawing form.
row_matches 3 '^Line 0003 glyphs @@\*' || fail "pictures not shown as ASCII"

keys F1
wait_for_row 2 'Press ESC to Return'
# tmux marks line-drawing cells with SO; the corner is l, the line q.
screen_escapes | sed -n 1p | grep -q $'\x0elqqq' || fail "help box corner not drawn as a line"

keys Escape
wait_for_row 1 '^Line 0001 '
keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
