#!/usr/bin/env bash
# Runs the editor under Xvfb, rests the pointer on one setting's label and saves a PNG of
# the main window with that setting's marks.
#   scripts/marks-screenshot.sh [path to VorimSkinCreator] [output.png] [x y]
# x y: the point in the window to rest on (default: the label "Цвет элем. при наведении").
set -euo pipefail
exe=$(readlink -f "${1:-build/release/src/app/VorimSkinCreator}")
out=$(readlink -f "${2:-docs/marks.png}")
x=${3:-330}
y=${4:-335}
. "$(dirname "$0")/xvfb-lib.sh"

start_xvfb
cp "$exe" "$work/VorimSkinCreator"
start_editor "$work/VorimSkinCreator" /dev/null
wait_for_main_window
grab_settled "$work/unmarked.png"
xdotool mousemove --window "$wid" "$x" "$y"
mkdir -p "$(dirname "$out")"
grab_settled "$out" "$work/unmarked.png"
echo "saved $out"
