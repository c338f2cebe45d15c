#!/usr/bin/env bash
# Makes docs/viewer.png, the README's picture: the manual in a real xterm under
# Xvfb, with a found word highlighted, captured with ImageMagick's import.
# Needs xvfb, xterm, xdotool, imagemagick and fonts-dejavu-core.
# Usage: docs/screenshot.sh [BUILD]   (BUILD holds the manual; default build)
set -euo pipefail
cd "$(dirname "$0")/.."
manual=$(realpath "${1:-build}/manual")
out=docs/viewer.png
[ -x "$manual" ] || { echo "no $manual: make run builds it" >&2; exit 1; }

source docs/xvfb_session.sh

# The viewer leaves at ESC; the xterm ends with it.
LANG=C.UTF-8 LC_ALL=C.UTF-8 xterm -u8 -tn xterm-256color -geometry 80x25 -b 0 -bw 0 +sb \
  -fa 'DejaVu Sans Mono' -fs 12 -bg black -fg grey -title docwrap-screenshot \
  -e "$manual" &
pids+=($!)
window=$(xdotool search --sync --name docwrap-screenshot | head -1)
xdotool windowfocus --sync "$window"

sleep 1  # the first page drawn
xdotool type --delay 50 f
xdotool type --delay 50 mouse
xdotool key Return
sleep 1  # the page of the match drawn, the match highlighted
import -window "$window" "$out"
xdotool key Escape
echo "wrote $out"
