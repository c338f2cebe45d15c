# Shared by the end-to-end tests: a private tmux server with one 80x25 pane
# running a plain bash in a scratch directory, TERM=xterm-256color and a UTF-8
# locale, and helpers that poll the pane until the expected screen appears.
# Usage in a test: source lib.sh "$@"  (arguments: docwrap, make_test_image).
# With E2E_EMULATOR (qemu-aarch64-static, say) both are another processor's and
# run under it, as do the programs a test builds: $RUN ./notes.
set -euo pipefail

DOCWRAP=$(realpath "$1")
MAKE_IMAGE=$(realpath "$2")
BUILD_DIR=$(dirname "$DOCWRAP")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/docwrap-e2e.XXXXXX")
RUN=${E2E_EMULATOR:-}
if [ -n "$RUN" ]; then
  # Wrappers outside WORK, so that the shell in the pane and the test run them alike.
  TOOLS=$(mktemp -d "${TMPDIR:-/tmp}/docwrap-tools.XXXXXX")
  printf '#!/bin/sh\nexec %s %q "$@"\n' "$RUN" "$DOCWRAP" >"$TOOLS/docwrap"
  printf '#!/bin/sh\nexec %s %q "$@"\n' "$RUN" "$MAKE_IMAGE" >"$TOOLS/make_test_image"
  chmod +x "$TOOLS/docwrap" "$TOOLS/make_test_image"
  DOCWRAP=$TOOLS/docwrap
  MAKE_IMAGE=$TOOLS/make_test_image
fi
SOCKET="docwrap-$$"
SESSION=e2e
POLL_TIMEOUT=${POLL_TIMEOUT:-10}

command -v tmux >/dev/null || { echo "tmux is needed for the end-to-end tests" >&2; exit 1; }

UTF8_LOCALE=$(locale -a 2>/dev/null | grep -i -m1 -E '^(C|en_US)\.utf-?8$' || true)
[ -n "$UTF8_LOCALE" ] || { echo "no UTF-8 locale (C.UTF-8) on this machine" >&2; exit 1; }

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }

cleanup() {
  local socket_path
  socket_path=$(tm display-message -p '#{socket_path}' 2>/dev/null || true)
  tm kill-server 2>/dev/null || true
  [ -z "$socket_path" ] || rm -f "$socket_path"
  rm -rf "$WORK" "${TOOLS:-}"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  screen >&2 || true
  exit 1
}

screen() { tm capture-pane -p -t "$SESSION"; }
# The screen with its colours and attributes as SGR sequences.
screen_escapes() { tm capture-pane -p -e -t "$SESSION"; }
# Row r (1-based) of the screen.
row() { screen | sed -n "${1}p"; }
# A tmux format about the pane, e.g. '#{alternate_on}'.
pane_info() { tm display-message -p -t "$SESSION" "$1"; }

# Polls until the command succeeds; fails the test after POLL_TIMEOUT seconds.
wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + POLL_TIMEOUT))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
    sleep 0.05
  done
}

screen_has() { screen | grep -q -E -- "$1"; }
row_is() { [ "$(row "$1")" = "$2" ]; }
row_matches() { row "$1" | grep -q -E -- "$2"; }
info_is() { [ "$(pane_info "$1")" = "$2" ]; }

wait_for() { wait_until "\"$1\" on the screen" screen_has "$1"; }
wait_for_row() { wait_until "row $1 to read \"$2\"" row_matches "$1" "$2"; }
wait_for_info() { wait_until "$1 to be $2" info_is "$1" "$2"; }

# A shell in the pane; its prompt is "$ ". SHELL_LOCALE replaces the UTF-8 locale.
start_shell() {
  local locale=${SHELL_LOCALE:-$UTF8_LOCALE}
  tm new-session -d -x 80 -y 25 -s "$SESSION" -c "$WORK" \
    env -i PATH="$PATH" HOME="$WORK" TERM=xterm-256color LANG="$locale" \
    LC_ALL="$locale" HISTFILE=/dev/null PS1='$ ' bash --norc --noprofile
  wait_for '^\$ ?$'
}

# Types a command line into the shell and presses Enter.
type_line() {
  tm send-keys -t "$SESSION" -l "$1"
  tm send-keys -t "$SESSION" Enter
}
keys() { tm send-keys -t "$SESSION" "$@"; }
# Raw bytes into the pane, as hex: keys_hex 1b 5b 41
keys_hex() { tm send-keys -t "$SESSION" -H "$@"; }
# Raw bytes into the pane from a string with escapes, e.g. $'\e[<0;10;5M'.
keys_raw() { keys_hex $(printf '%s' "$1" | od -An -tx1); }

# Runs docwrap in the shell (arguments as typed) and notes its exit status.
# The pane is wiped first, so that waiting for this run's exit line cannot find the last one's.
run_docwrap() {
  tm send-keys -t "$SESSION" -R
  type_line "clear; echo MARKER; $* ; echo \"exit=\$?\""
}
wait_for_exit() { wait_for "(^|: )exit=$1\$"; }

# The pid of the program the shell is running in the foreground.
foreground_pid() { pgrep -P "$(pane_info '#{pane_pid}')" | head -1; }

# The terminal as a shell expects it: line editing, echo, cursor shown, main screen.
assert_terminal_given_back() {
  wait_for_info '#{alternate_on}' 0
  [ "$(pane_info '#{cursor_flag}')" = 1 ] || fail "cursor left hidden"
  [ "$(pane_info '#{mouse_any_flag}')" = 0 ] || fail "mouse tracking left on"
  type_line 'echo "modes: $(stty -a | tr " " "\n" | grep -x -E -- "-?(icanon|echo|isig|icrnl)" | sort | tr "\n" " ")"'
  wait_until "the shell's line mode back" screen_has '^modes: '
  screen_has '^modes: echo icanon icrnl isig ?$' || fail "line mode not restored"
  return 0
}

# The standard test document: 991 lines.
make_document() { "$MAKE_IMAGE" "$WORK/${1:-doc.img}" "${2:-991}" "${@:3}"; }

# The colours and attributes in effect where TEXT first appears on the screen,
# from capture-pane -e: "fg=97 bg=44" plus " bold", " underline", " blink",
# " reverse"; fg/bg are SGR colour numbers (30-37, 90-97 / 40-47, 100-107),
# "default" when unset.
style_of() {
  screen_escapes | awk -v text="$1" '
    function reset() { fg = "default"; bg = "default"; bold = ul = blink = rev = 0 }
    function apply(params,   n, p, i, v) {
      n = split(params, p, ";")
      if (n == 0 || params == "") { reset(); return }
      for (i = 1; i <= n; i++) {
        v = p[i] + 0
        if (v == 0) reset()
        else if (v == 1) bold = 1
        else if (v == 4) ul = 1
        else if (v == 5) blink = 1
        else if (v == 7) rev = 1
        else if (v == 22) bold = 0
        else if (v == 24) ul = 0
        else if (v == 25) blink = 0
        else if (v == 27) rev = 0
        else if (v == 38 || v == 48) { if (p[i + 1] == 5) { c = p[i + 2]; i += 2 } else { c = "rgb"; i += 4 }
                                        if (v == 38) fg = "256:" c; else bg = "256:" c }
        else if (v == 39) fg = "default"
        else if (v == 49) bg = "default"
        else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) fg = v
        else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) bg = v
      }
    }
    BEGIN { reset(); all = "" }
    { all = all $0 "\n" }
    END {
      s = all
      while (length(s) > 0) {
        if (match(s, /^\033\[[0-9;]*m/)) {
          apply(substr(s, 3, RLENGTH - 3)); s = substr(s, RLENGTH + 1); continue
        }
        if (substr(s, 1, length(text)) == text) {
          out = "fg=" fg " bg=" bg
          if (bold) out = out " bold"
          if (ul) out = out " underline"
          if (blink) out = out " blink"
          if (rev) out = out " reverse"
          print out; exit
        }
        s = substr(s, 2)
      }
      print "absent"
    }'
}
