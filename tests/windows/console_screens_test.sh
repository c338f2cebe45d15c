# The manual for the Windows console, under wine in tmux (wine's console on a
# pty), against the manual for this machine in tmux: the same key script, and
# after every key the same screen, colours and cursor; the same clone file and
# printer bytes, byte for byte (an older clone kept as NAME~); exit status 0 at
# ESC, 130 at Ctrl-C; the same screens at 100x30 and 80x24, and with /s and /p.
#
# Not covered here, because wine's console cannot show it: the mouse (wine
# never turns the terminal's mouse reporting on, so no mouse event reaches the
# program), the window's close (no close event comes from a terminal), a resize
# while the viewer runs (wine's console keeps its first size) and a real console
# host's own behaviour (fonts, quick edit). The mouse's events, put into the
# console's input queue by the test itself, reach the driver as clicks and
# motion (tests/windows/console_input_test.cpp, run below in wine's console),
# and the viewer's answer to the driver's counts is the seam's, tested on
# ScriptedPc.
set -euo pipefail
source "$(dirname "$0")/../e2e/lib.sh" "$@"

[ -n "${WINE:-}" ] && [ -x "$WINE" ] || { echo "no wine: skipped"; exit 77; }
[ -x "$MANUAL" ] || fail "no $MANUAL; it is built with docwrap (target docwrap_manual)"
# The manual as the build makes it (CMakeLists.txt), for the Windows console.
"$DOCWRAP" build "$DOCWRAP_SOURCE/docs/manual.txt" -o "$WORK/MANUAL.EXE" --target windows-x86-64 \
  --help-file "$DOCWRAP_SOURCE/docs/manual-help.txt" --clone-name MANUAL.TXT ||
  fail "docwrap build --target windows-x86-64 failed"
[ "$("$DOCWRAP" info "$WORK/MANUAL.EXE" | grep '^target')" = \
  "target       windows-x86-64: runs on x86-64 Windows" ] || fail "docwrap info names another target"

# docwrap reads the Windows document as it reads this machine's; only the viewer differs.
[ "$("$DOCWRAP" text "$WORK/MANUAL.EXE" | md5sum)" = "$("$DOCWRAP" text "$MANUAL" | md5sum)" ] ||
  fail "docwrap text reads the Windows document differently"

mkdir -p "$WORK/linux" "$WORK/windows"
COLUMNS_ROWS=80x25
# The first run in a new prefix sets wine up: that takes seconds, more under load.
export WINEDEBUG=-all
mkdir -p "$WINEPREFIX"

# Without a terminal wine gives the program no console: it says what works instead.
rc=0
setsid -w "$WINE" "$WORK/MANUAL.EXE" </dev/null >"$WORK/none.out" 2>"$WORK/none.err" || rc=$?
[ "$rc" = 2 ] || fail "without a console: exit status $rc, not 2"
grep -q '^MANUAL.EXE: needs a console to show the document; MANUAL.EXE /p writes its pages' \
  "$WORK/none.err" || fail "without a console: $(cat "$WORK/none.err")"
# A program in a session of its own, in its folder; the pane stays to show the exit status.
start_program() {
  local session=$1 folder=$2 printer=$3
  shift 3
  tm new-session -d -x "${COLUMNS_ROWS%x*}" -y "${COLUMNS_ROWS#*x}" -s "$session" -c "$folder" \
    env -i PATH="$PATH" HOME="$WORK" TERM=xterm-256color LANG="$UTF8_LOCALE" LC_ALL="$UTF8_LOCALE" \
    WINEPREFIX="$WINEPREFIX" WINEDEBUG=-all DOCWRAP_PRINTER="$printer" \
    bash --norc --noprofile -c "$*; echo exit=\$?; sleep 600"
}
# What a session shows: each row's cells with their colours, and the cursor. The
# two programs draw alike cells with other sequences (a blank by an erase or as a
# blank, whose foreground nobody sees), so capture-pane's SGR sequences are read
# into cells first: per row, each change of colours as {fg/bg}, then the
# characters, a blank's foreground left out. capture-pane leaves out a row's
# trailing blanks, mostly with their colour: here they go for both alike.
cells() {
  LC_ALL=C awk '
    function apply(params,   n, p, i, v) {
      n = split(params, p, ";")
      if (params == "") { fg = bg = "d"; return }
      for (i = 1; i <= n; i++) {
        v = p[i] + 0
        if (v == 0) fg = bg = "d"
        else if (v == 39) fg = "d"
        else if (v == 49) bg = "d"
        else if (v == 38 || v == 48) { c = p[i + 1] == 5 ? p[i + 2] : "rgb" p[i + 2] "," p[i + 3] "," p[i + 4]
                                        i += p[i + 1] == 5 ? 2 : 4; if (v == 38) fg = c; else bg = c }
        else if (v >= 30 && v <= 37 || v >= 90 && v <= 97) fg = v
        else if (v >= 40 && v <= 47 || v >= 100 && v <= 107) bg = v
        else other = other v ","
      }
    }
    BEGIN { fg = bg = "d"; other = "" }
    {
      s = $0; count = 0
      while (length(s) > 0) {
        if (match(s, /^\033\[[0-9;]*m/)) { apply(substr(s, 3, RLENGTH - 3)); s = substr(s, RLENGTH + 1); continue }
        ch = substr(s, 1, 1); s = substr(s, 2)
        while (length(s) > 0 && substr(s, 1, 1) >= "\200" && substr(s, 1, 1) < "\300") {
          ch = ch substr(s, 1, 1); s = substr(s, 2)
        }
        count++; text[count] = ch
        style[count] = (ch == " " ? "-" : fg) "/" bg (other == "" ? "" : "/" other)
      }
      while (count > 0 && text[count] == " ") count--
      out = ""; last = ""
      for (i = 1; i <= count; i++) {
        if (style[i] != last) { out = out "{" style[i] "}"; last = style[i] }
        out = out text[i]
      }
      print out
    }'
}
shown() {
  tm capture-pane -p -e -t "$1" | cells
  # Where a hidden cursor stands nobody sees.
  tm display-message -p -t "$1" '#{?cursor_flag,cursor at #{cursor_x}x#{cursor_y},cursor hidden}'
}
settled() {
  local before
  before=$(shown "$1")
  sleep 0.1
  [ "$(shown "$1")" = "$before" ]
}
differs_from() { [ "$(shown linux)" != "$1" ]; }
alike() { [ "$(shown windows)" = "$(shown linux)" ]; }
# Polls until the Windows console shows what the terminal shows; fails the test
# with the difference after $2 seconds.
expect_alike() {
  local deadline=$((SECONDS + $2))
  until alike; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "FAIL: $1: the Windows console shows another screen (< terminal, > console)" >&2
      diff <(shown linux) <(shown windows) >&2 || true
      exit 1
    fi
    sleep 0.05
  done
}

# The tmux server ends with its last session: one that stays keeps it up while the
# test replaces the other two.
tm new-session -d -s keep sleep 3600
start_program linux "$WORK/linux" "$WORK/linux/PRINTER.OUT" "$MANUAL"
start_program windows "$WORK/windows" "Z:${WORK//\//\\}\\windows\\PRINTER.OUT" \
  "$WINE" "$WORK/MANUAL.EXE"
SESSION=linux wait_for_row 25 'ESC:Exit'
expect_alike "the first page" 120

# Each step a key by tmux's name, raw bytes after "raw:" or text typed after
# "text:", and every step changes the screen. Home and End go as ESC [ H and ESC [ F: wine's
# console maps those, not tmux's ESC [ 1 ~ and ESC [ 4 ~.
steps=(PgDn PgDn PgUp raw:$'\e[F' raw:$'\e[H' Down Down Up PgDn F1 Escape F2 F2 F3
  0 9 Enter F7 text:mouse Enter F8 R F text:xyzzy Enter
  M-f y M-f y M-h y PgDn raw:$'\e[F')
step=0
POLL_TIMEOUT=30
for key in "${steps[@]}"; do
  step=$((step + 1))
  before=$(shown linux)
  for session in linux windows; do
    case $key in
      raw:*) tm send-keys -t "$session" -H $(printf '%s' "${key#raw:}" | od -An -tx1) ;;
      text:*) tm send-keys -t "$session" -l "${key#text:}" ;;
      *) tm send-keys -t "$session" "$key" ;;
    esac
  done
  wait_until "step $step ($key) to change the terminal's screen" differs_from "$before"
  wait_until "step $step ($key) to settle" settled linux
  expect_alike "step $step ($key)" 30
done

# ESC leaves; wine's console then shows its own idea of the screen before.
tm send-keys -t linux Escape
tm send-keys -t windows Escape
SESSION=linux wait_for '^exit=0$'
SESSION=windows wait_for '^exit=0$'
cmp "$WORK/linux/MANUAL.TXT" "$WORK/windows/MANUAL.TXT" || fail "the clone files differ"
# The second Clone kept the first one's file as NAME~, on both.
cmp "$WORK/linux/MANUAL.TXT~" "$WORK/windows/MANUAL.TXT~" || fail "the kept clone files differ"
cmp "$WORK/linux/PRINTER.OUT" "$WORK/windows/PRINTER.OUT" || fail "the printed bytes differ"

# Ctrl-C is the break key on both: the program ends at once with the status a
# shell gives a program ended by SIGINT.
tm kill-session -t linux
tm kill-session -t windows
start_program linux "$WORK/linux" "" "$MANUAL"
start_program windows "$WORK/windows" "" "$WINE" "$WORK/MANUAL.EXE"
SESSION=linux wait_for_row 25 'ESC:Exit'
expect_alike "the first page again" 60
tm send-keys -t linux C-c
tm send-keys -t windows C-c
SESSION=linux wait_for '^exit=130$'
SESSION=windows wait_for '^exit=130$'

# A larger window shows the screen in its middle; one of 24 rows the page, and
# rows 1-24 while the page prompt uses the status row. (wine's console keeps the
# size it started with, so each size is a start of its own.)
for COLUMNS_ROWS in 100x30 80x24; do
  tm kill-session -t linux
  tm kill-session -t windows
  start_program linux "$WORK/linux" "" "$MANUAL"
  start_program windows "$WORK/windows" "" "$WINE" "$WORK/MANUAL.EXE"
  SESSION=linux wait_for 'To go to a page'
  expect_alike "the first page at $COLUMNS_ROWS" 60
  tm send-keys -t linux 0
  tm send-keys -t windows 0
  SESSION=linux wait_for ' Page: '
  expect_alike "the page prompt at $COLUMNS_ROWS" 30
done
# Pages written through standard output (/s) and pause mode (/p), which only pages on.
COLUMNS_ROWS=80x25
for switch in /s /p; do
  tm kill-session -t linux
  tm kill-session -t windows
  start_program linux "$WORK/linux" "" "$MANUAL" "$switch"
  start_program windows "$WORK/windows" "" "$WINE" "$WORK/MANUAL.EXE" "$switch"
  SESSION=linux wait_for 'To go to a page'
  expect_alike "the first page with $switch" 60
  for key in PgDn Down; do
    before=$(shown linux)
    tm send-keys -t linux "$key"
    tm send-keys -t windows "$key"
    wait_until "$key with $switch to change the terminal's screen" differs_from "$before"
    wait_until "$key with $switch to settle" settled linux
    expect_alike "$key with $switch" 30
  done
done

# The console's cells as the model has them, its own buffer back as it was, and
# key and mouse events put into its input queue: their tests need a console,
# which only a run on a terminal has.
tm kill-session -t windows
COLUMNS_ROWS=80x25
start_program windows "$WORK/windows" "" "$WINE" "$WINDOWS_TESTS" \
  '--gtest_filter=ConsoleDisplay.*:ConsoleInputTest.*' --gtest_color=no
SESSION=windows wait_for '^exit=[0-9]+$'
SESSION=windows screen_has '^\[  PASSED  \] 5 tests\.$' || SESSION=windows fail "the console's own tests"
echo "PASS: ${#steps[@]} keys, the same screens"
