#!/usr/bin/env bash
# Milliseconds per key of the DOS viewer in DOSBox at a fixed 3000 cycles a
# millisecond (about a 386SX), headless: the same document run with only ESC,
# then with KEYS page keys (PgDn and PgUp by turns, each drawing a page) and ESC;
# the difference of the median wall times over RUNS runs, per key. Direct video
# and /s mode (standard output on the console).
#   bench/dos_keys.sh DOCWRAP [KEYS] [RUNS]
set -euo pipefail
docwrap=$(realpath "$1")
keys=${2:-100}
runs=${3:-3}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c"
"$docwrap" build "$source_dir/docs/manual.txt" --dos -o "$work/c/DOC.EXE" 2>/dev/null
printf '\033' >"$work/c/ESC.BIN"
: >"$work/c/KEYS.BIN"
for ((i = 0; i < keys; i += 2)); do printf '\0\121\0\111' >>"$work/c/KEYS.BIN"; done
printf '\033' >>"$work/c/KEYS.BIN"

# Wall seconds of one DOSBox session running DOC.EXE with its input from $1, tail $2.
session() {
  cat >"$work/dosbox.conf" <<CONF
[cpu]
cputype=386
core=normal
cycles=fixed 3000
[autoexec]
mount c "$work/c"
c:
DOC.EXE $2 < $1
exit
CONF
  local start end
  start=$(date +%s%N)
  HOME="$work" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout 300 dosbox -conf "$work/dosbox.conf" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

for mode in "" "/s"; do
  base=$(for ((r = 0; r < runs; ++r)); do session ESC.BIN "$mode"; done | median)
  with=$(for ((r = 0; r < runs; ++r)); do session KEYS.BIN "$mode"; done | median)
  awk -v m="${mode:-direct video}" -v b="$base" -v w="$with" -v k="$keys" \
    'BEGIN { printf "%-13s %6.1f ms per key (%d keys: %d ms, ESC alone: %d ms)\n", m, (w - b) / k, k, w, b }'
done
