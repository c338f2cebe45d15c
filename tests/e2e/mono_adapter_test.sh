# DOCWRAP_ADAPTER=mono: the attributes as a monochrome adapter shows them.
source "$(dirname "$0")/lib.sh" "$@"

# Status line in reverse (70h), the marked word underlined (01h), text bright (0Fh).
make_document doc.img 991 text_attr=0F status_attr=70 attr_a=01
start_shell
run_docwrap DOCWRAP_ADAPTER=mono "$DOCWRAP" view doc.img
wait_for_row 25 '^ ESC:Exit '
wait_for_row 2 '^Line 0002 has a marked word'

# A mono adapter keeps clear_attr at 07h: the page starts in normal text and
# takes text_attr after the first closing marker.
[ "$(style_of 'Line 0001')" = "fg=37 bg=40" ] || fail "normal: $(style_of 'Line 0001')"
[ "$(style_of 'marked')" = "fg=37 bg=40 underline" ] || fail "underline: $(style_of 'marked')"
[ "$(style_of ' word')" = "fg=97 bg=40" ] || fail "bright: $(style_of ' word')"
[ "$(style_of ' ESC:Exit')" = "fg=30 bg=47" ] || fail "reverse: $(style_of ' ESC:Exit')"
screen_escapes | grep -q $'\e\\[4[1-6]m' && fail "colours on a monochrome adapter"

keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
