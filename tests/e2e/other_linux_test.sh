# The other Linux's viewer (arm64 on an x86-64 machine), run under qemu-user, shows
# the manual as this machine's viewer does: the same screen, colours and cursor
# after every key of one script, the same clone file, the same exit. docwrap
# writes that program as the other machine's docwrap does, byte for byte.
# CMake sets OTHER_LINUX, OTHER_LINUX_EMULATOR and OTHER_LINUX_DIR where it tests it.
source "$(dirname "$0")/lib.sh" "$@"

if [ -z "${OTHER_LINUX:-}" ]; then
  echo "skipped: this build does not test the other Linux's viewer"
  exit 77
fi
POLL_TIMEOUT=60

mkdir "$WORK/here" "$WORK/other"
"$DOCWRAP" build "$DOCWRAP_SOURCE/docs/manual.txt" -o "$WORK/other/manual" --target "$OTHER_LINUX" \
  --help-file "$DOCWRAP_SOURCE/docs/manual-help.txt" --clone-name MANUAL.TXT || fail "build"
cmp "$OTHER_LINUX_DIR/manual" "$WORK/other/manual" || fail "not the program the other docwrap writes"
# Static and stripped, as this machine's: no loader named, no symbol table.
[ -z "$(readelf -l "$WORK/other/manual" | grep -i interpreter)" ] || fail "it names a loader"
[ -z "$(readelf -S "$WORK/other/manual" | grep -F .symtab)" ] || fail "it keeps its symbol table"
cp "$BUILD_DIR/manual" "$WORK/here/manual"
"$DOCWRAP" info "$WORK/other/manual" | grep -q "^target       $OTHER_LINUX: " || fail "info's target"
"$DOCWRAP" text "$WORK/other/manual" | cmp -s - <("$DOCWRAP" text "$BUILD_DIR/manual") ||
  fail "docwrap text reads the other program otherwise"

# A pane each: this machine's viewer, and the other one under the emulator.
SESSION=here start_shell
SESSION=other start_shell
SESSION=here type_line 'cd here && clear && ./manual; echo "exit=$?"'
SESSION=other type_line "cd other && clear && $OTHER_LINUX_EMULATOR ./manual; echo \"exit=\$?\""

# The pane as the terminal shows it: every row with its colours, then the cursor.
snapshot() {
  tm capture-pane -p -e -t "$1"
  tm display-message -p -t "$1" 'cursor #{cursor_x},#{cursor_y} shown #{cursor_flag}'
}
last=""
settled() {  # this machine's pane changed from the last step and stays as it is
  local now
  now=$(snapshot here)
  [ "$now" != "$last" ] || return 1
  sleep 0.3
  [ "$(snapshot here)" = "$now" ] || return 1
  last=$now
}
# Waits for the other pane to show what this machine's shows (looked at again each time,
# in case a busy tmux drew it late); the difference if it never does.
same() {
  local deadline=$((SECONDS + POLL_TIMEOUT))
  until [ "$(snapshot other)" = "$last" ]; do
    last=$(snapshot here)
    if [ "$SECONDS" -ge "$deadline" ]; then
      diff <(printf '%s\n' "$last") <(snapshot other) >&2 || true
      SESSION=other fail "$1: the other viewer's screen differs (< this machine, > the other)"
    fi
    sleep 0.05
  done
}
steps=0
# step WHAT SEND-ARGUMENTS...: the same keys (tmux send-keys) to both panes, one after
# the other, and the other pane must come to the screen this machine's shows.
step() {
  local what=$1
  shift
  tm send-keys -t here "$@"
  SESSION=here wait_until "$what: a new screen" settled
  tm send-keys -t other "$@"
  same "$what"
  steps=$((steps + 1))
}
mouse() { printf '%s' "$1" | od -An -tx1; }

SESSION=here wait_for_row 25 '^ ESC:Exit'
SESSION=other wait_for_row 25 '^ ESC:Exit'
SESSION=here wait_until "the first screen" settled
same "the first screen"
step PgDn PgDn
step PgDn PgDn
step Down Down
step Up Up
step End End
step Home Home
step F1 F1
step "ESC in the help box" Escape
step F2 F2
step F2 F2
step F3 F3
step "the find prompt" F
step "typed letters" -l mouse
step "the match" Enter
step "the next match" R
step "the page prompt" 0
step "the page number" 9
step "the page" Enter
step "a click" -H $(mouse $'\e[<0;10;5M\e[<0;10;5m')
step "the wheel" -H $(mouse $'\e[<65;10;5M')
step "the wheel back" -H $(mouse $'\e[<64;10;5M')
step "the Clone question" M-f
step "the clone" y
tm send-keys -t here Escape
tm send-keys -t other Escape
SESSION=here wait_for_exit 0
SESSION=other wait_for_exit 0
cmp "$WORK/here/MANUAL.TXT" "$WORK/other/MANUAL.TXT" || fail "the clone files differ"
echo "PASS: $steps keys, the same screens"
