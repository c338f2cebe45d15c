#!/usr/bin/env bash
# Makes docs/windows.png, the README's picture of the manual for the Windows
# console: the .exe under wine, whose console runs on an xterm under Xvfb,
# with its help box open, captured with ImageMagick's import.
# Needs wine64, xvfb, xterm, xdotool, imagemagick and fonts-dejavu-core.
# Usage: docs/windows_screenshot.sh [BUILD]   (BUILD holds docwrap; default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=docs/windows.png
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$build/docwrap" ] || { echo "no $build/docwrap: make builds it" >&2; exit 1; }

source docs/xvfb_session.sh

"$build/docwrap" build docs/manual.txt -o "$work/MANUAL.EXE" --target windows-x86-64 \
  --help-file docs/manual-help.txt --clone-name MANUAL.TXT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
# Without DISPLAY wine keeps its console on the terminal instead of opening a window.
env -u DISPLAY "$wine" cmd /c exit >/dev/null 2>&1 || true  # the prefix made beforehand

LANG=C.UTF-8 LC_ALL=C.UTF-8 xterm -u8 -tn xterm-256color -geometry 80x25 -b 0 -bw 0 +sb \
  -fa 'DejaVu Sans Mono' -fs 12 -bg black -fg grey -title docwrap-windows-screenshot \
  -e env -u DISPLAY "$wine" "$work/MANUAL.EXE" &
pids+=($!)
window=$(xdotool search --sync --name docwrap-windows-screenshot | head -1)
xdotool windowfocus --sync "$window"

sleep 3  # wine started, the first page drawn
xdotool key F1
sleep 1  # the help box drawn
import -window "$window" "$out"
xdotool key Escape
sleep 0.5
xdotool key Escape
sleep 1  # wine ended before its prefix goes
"${wine%64}server" -k 2>/dev/null || true
echo "wrote $out"
