#!/usr/bin/env bash
# Makes docs/dosbox.png, the README's picture of a document under DOS: the manual
# built as a DOS program, run in DOSBox under Xvfb, with a found word highlighted,
# captured with ImageMagick's import. Needs dosbox, xvfb, xdotool and imagemagick.
# Usage: docs/dosbox_screenshot.sh [BUILD]   (BUILD holds docwrap; default build)
set -euo pipefail
cd "$(dirname "$0")/.."
docwrap=$(realpath "${1:-build}/docwrap")
out=docs/dosbox.png
[ -x "$docwrap" ] || { echo "no $docwrap: make builds it" >&2; exit 1; }

source docs/xvfb_session.sh

"$docwrap" build docs/manual.txt -o "$work/MANUAL.EXE" --dos \
  --help-file docs/manual-help.txt --clone-name MANUAL.TXT

# DOSBox writes its settings under $HOME; -exit closes it when the program ends.
HOME=$work SDL_AUDIODRIVER=dummy dosbox -exit "$work/MANUAL.EXE" >"$work/dosbox.log" 2>&1 &
pids+=($!)
window=$(xdotool search --sync --class dosbox | head -1)

sleep 2  # DOSBox started, the first page drawn
xdotool key --window "$window" Next
xdotool key --window "$window" f
xdotool type --window "$window" --delay 80 search
xdotool key --window "$window" Return
sleep 1  # the page of the match drawn, the match highlighted
import -window "$window" "$out"
xdotool key --window "$window" Escape
echo "wrote $out"
