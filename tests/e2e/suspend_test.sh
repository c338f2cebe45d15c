# Job control as in other full-screen programs: Ctrl-Z or SIGTSTP give the
# terminal back as at the end (mouse off) and stop; fg takes it again and
# repaints in full, an open prompt still there. SIGSTOP then fg repaints too.
# Ctrl-L repaints; neither Ctrl-Z nor Ctrl-L reaches the viewer as a key. kill %1
# ends a stopped viewer.
source "$(dirname "$0")/lib.sh" "$@"

make_document
start_shell
type_line clear
type_line "$DOCWRAP view doc.img"
wait_for_row 1 '^Line 0001 '

# fg brings the viewer back: the alternate screen, the page and the status row
# whole, the mouse reported, and keys read at once (raw mode).
foreground_again() {
  type_line fg
  wait_for_row 25 "$1"
  wait_for_info '#{alternate_on}' 1
  wait_for_info '#{mouse_any_flag}' 1
  ! screen_has 'Stopped|modes:' || fail "the shell's lines left on the page"
}
stopped() {
  wait_for 'Stopped'
  assert_terminal_given_back
}

keys C-z
stopped
foreground_again '^ ESC:Exit '
keys PgDn
wait_for_row 1 '^Line 0025 '

# Suspended with the find prompt open and text typed: all of it comes back.
keys F7
wait_for_row 25 ' Find: '
keys -l ab
wait_for_row 25 ' Find:ab '
kill -s TSTP "$(foreground_pid)"
stopped
foreground_again ' Find:ab '
keys -l c
wait_for_row 25 ' Find:abc '
keys Escape
wait_for_row 25 '^ ESC:Exit '

# A stop that the viewer cannot see coming: fg repaints over the shell's line.
kill -s STOP "$(foreground_pid)"
wait_for 'Stopped'
foreground_again '^ ESC:Exit '
keys PgDn
wait_for_row 1 '^Line 0049 '

# Ctrl-L: whatever else wrote on the terminal is painted over.
printf 'GARBAGE' >"$(pane_info '#{pane_tty}')"
wait_for 'GARBAGE'
keys C-l
wait_until "the repaint" bash -c "! tmux -L $SOCKET capture-pane -p -t $SESSION | grep -q GARBAGE"
wait_for_row 1 '^Line 0049 '

# Ctrl-L is no key: after Clone answered with PgDn the next key only redraws the
# page, so the first 5 redraws, the second opens the page prompt and the third
# is the page. Had Ctrl-L been a key, the prompt would hold 55.
keys M-f
wait_for 'Clone'
keys PgDn
wait_for_row 1 '^Line 0073 '
keys C-l 5 5 5 Enter
wait_for_row 1 '^Line 0097 '

keys Escape
wait_for_info '#{alternate_on}' 0
type_line 'echo "exit=$?"'
wait_for '^exit=0$'
assert_terminal_given_back

# kill %1 (SIGTERM, then SIGCONT) on a viewer stopped by Ctrl-Z or by SIGSTOP:
# it ends in the background, and what SIGSTOP left taken is given back.
for stop in 'keys C-z' 'kill -s STOP $viewer'; do
  type_line clear
  type_line "$DOCWRAP view doc.img"
  wait_for_row 1 '^Line 0001 '
  viewer=$(foreground_pid)
  eval "$stop"
  wait_for 'Stopped'
  type_line 'kill %1'
  # Under load the shell may not reap the ended viewer for a long while (its
  # table still says stopped): a zombie's status is read from /proc instead.
  wait_until "the stopped viewer to end" bash -c "! [ -e /proc/$viewer ] || grep -qs '^State:.*Z' /proc/$viewer/status"
  zombie_status=$(awk '{ print $NF }' /proc/$viewer/stat 2>/dev/null || true)
  if [ -n "$zombie_status" ]; then
    [ "$zombie_status" = $((143 << 8)) ] || fail "the viewer ended with wait status $zombie_status"
  else
    type_line 'jobs -l'
    wait_for 'Exit 143'
  fi
  assert_terminal_given_back
done
echo PASS
