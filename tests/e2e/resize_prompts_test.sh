# The terminal shrunk to 40x10 and grown back while a prompt, the help box or a
# question is open: the size notice while small, then the same screen with what
# was typed, and the prompt still takes keys and acts on them.
source "$(dirname "$0")/lib.sh" "$@"

resize() { tm resize-window -t "$SESSION" -x "$1" -y "$2"; }
shrink_and_restore() {
  resize 40 10
  wait_for '^docwrap needs a window of at least 80x24$'  # the whole notice, not cut
  screen_has 'press ESC to leave\.$' || fail "the notice does not say how to leave"
  resize 80 25
  wait_until "the terminal back at 80x25" info_is '#{window_width}x#{window_height}' 80x25
}

make_document
start_shell
run_docwrap DOCWRAP_PRINTER=/dev/null "$DOCWRAP" view doc.img
wait_for_row 1 '^Line 0001 '

# Page prompt (opened by a digit) with a 4 typed: still there, and 2 completes page 42.
keys 1
wait_for_row 25 ' Page: '
keys 4
wait_for_row 25 ' Page: 4'
shrink_and_restore
wait_for_row 25 ' Page: 4'
keys 2 Enter
wait_for_row 1 '^Line 0985 '

# Find prompt with half the text typed: the rest completes it and the search runs.
keys Home F7 0 0
wait_for_row 25 ' Find:00'
shrink_and_restore
wait_for_row 25 ' Find:00'
keys 3 0 Enter
wait_for_row 1 '^Line 0025 '

# Help box: still open after the resize, ESC closes it onto the same page.
keys F1
wait_for 'HELP FOR THIS DOCUMENT'
shrink_and_restore
wait_for 'HELP FOR THIS DOCUMENT'
keys Escape
wait_for_row 1 '^Line 0025 of the test document$'

# Clone question: still asked, and n answers it.
keys M-f
wait_for 'Clone'
shrink_and_restore
wait_for 'Clone'
keys n
wait_for_row 1 '^Line 0025 of the test document$'

keys Escape
wait_for_exit 0
assert_terminal_given_back
echo PASS
