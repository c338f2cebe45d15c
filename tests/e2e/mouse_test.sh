# The mouse: SGR reports written into the pane as the terminal would send them.
# A click pages down, a button held at the poll moves up a line, motion and the
# wheel move a line per row, the right button ends the viewer; a key typed
# during a click comes after it. DOCWRAP_MOUSE=off
# leaves tracking off.
source "$(dirname "$0")/lib.sh" "$@"

report() { keys_raw "$(printf '\e[<%s' "$1")"; }

make_document
start_shell
run_docwrap "$DOCWRAP" view doc.img
wait_for_row 1 '^Line 0001 '
[ "$(pane_info '#{mouse_any_flag} #{mouse_sgr_flag}')" = "1 1" ] || fail "mouse tracking not on"

report '0;10;5M'$'\e''[<0;10;5m'  # press and release in one go: a click
wait_for_row 1 '^Line 0025 '
report '0;10;5M'  # pressed, still down when the viewer polls
wait_for_row 1 '^Line 0024 '
report '0;10;5m'  # the release alone does nothing
report '65;10;5M'  # wheel down: one row
wait_for_row 1 '^Line 0025 '
report '64;10;5M'  # wheel up
wait_for_row 1 '^Line 0024 '
report '35;10;6M'  # motion one row down (16 mickeys)
wait_for_row 1 '^Line 0025 '
report '35;30;6M'  # sideways only: nothing
report '35;30;5M'  # one row up
wait_for_row 1 '^Line 0024 '
# Home typed while the button is down, released 80 ms later: the click first
# (line 48), then Home; taken the other way round the page would end at line 25.
report '0;10;5M'
keys Home
sleep 0.08
report '0;10;5m'
sleep 0.5
wait_for_row 1 '^Line 0001 '
report '2;30;5M'  # right button: ESC
wait_for_exit 0
assert_terminal_given_back

type_line clear
run_docwrap DOCWRAP_MOUSE=off "$DOCWRAP" view doc.img
wait_for_row 1 '^Line 0001 '
[ "$(pane_info '#{mouse_any_flag} #{mouse_sgr_flag}')" = "0 0" ] || fail "tracking on with DOCWRAP_MOUSE=off"
report '0;10;5M'$'\e''[<0;10;5m'
keys Down  # a key after the click: had the click counted, the top would be line 26
wait_for_row 1 '^Line 0002 '
keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
