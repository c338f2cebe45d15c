#!/usr/bin/env bash
# The two-line document for the Windows console: the .exe's size, and the time
# from starting it under wine in an 80x25 tmux pane to its first frame on the
# pane (the status line drawn), against the same document for this machine.
# Each run starts a fresh wine server in a prefix made beforehand, so the first
# start's set-up of the prefix is no part of it. Timings are noisy: the medians of
# RUNS runs, the two programs by turns.
# Usage: bench/windows_start.sh [BUILD] [RUNS]   (default build, 5)
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-5}
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$wine" ] || { echo "no wine64" >&2; exit 1; }
work=$(mktemp -d)
socket="docwrap-bench-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true; WINEPREFIX="$work/prefix" "${wine%64}server" -k 2>/dev/null || true; rm -rf "$work"' EXIT

printf 'A two-line document.\nIts second line.\n' >"$work/two.txt"
"$build/docwrap" build "$work/two.txt" -o "$work/two"
"$build/docwrap" build "$work/two.txt" -o "$work/TWO.EXE" --target windows-x86-64
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
env -u DISPLAY "$wine" cmd /c exit >/dev/null 2>&1 || true  # the prefix made, not timed

# Milliseconds from the pane's start to the status line on it.
first_frame() {
  local start now
  start=$(date +%s%N)
  tm new-session -d -x 80 -y 25 -s run -c "$work" env -u DISPLAY TERM=xterm-256color "$@"
  until tm capture-pane -p -t run 2>/dev/null | grep -q 'ESC:Exit'; do sleep 0.005; done
  now=$(date +%s%N)
  tm kill-session -t run
  WINEPREFIX="$WINEPREFIX" "${wine%64}server" -w 2>/dev/null || true
  echo $(((now - start) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/linux.ms"
: >"$work/windows.ms"
for _ in $(seq "$runs"); do
  first_frame "$work/two" >>"$work/linux.ms"
  first_frame "$wine" "$work/TWO.EXE" >>"$work/windows.ms"
done
echo "two-line document for the Windows console: $(stat -c %s "$work/TWO.EXE") bytes" \
  "(for this machine: $(stat -c %s "$work/two") bytes)"
echo "first frame, median of $runs: windows under wine $(median <"$work/windows.ms") ms," \
  "this machine's $(median <"$work/linux.ms") ms"
echo "all runs (ms): windows $(tr '\n' ' ' <"$work/windows.ms"); linux $(tr '\n' ' ' <"$work/linux.ms")"
