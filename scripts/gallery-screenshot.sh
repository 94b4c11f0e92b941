#!/usr/bin/env bash
# Opens "Скин" → "Создать по цвету..." in the editor as a user does, in a real X window under
# Xvfb of 1280 × 800, on a skin made from a green seed; clicks the dark tonal thumbnail so that
# the preview beside the dialog shows it; saves a PNG of the main window with the dialog over
# it, and one of the dialog alone.
#   scripts/gallery-screenshot.sh [build folder] [output.png]
# Default: build/release, docs/seed-gallery.png (the dialog: docs/seed-gallery-dialog.png).
set -euo pipefail
build=$(readlink -f "${1:-build/release}")
out=$(readlink -f "${2:-docs/seed-gallery.png}")
. "$(dirname "$0")/xvfb-lib.sh"

"$build/src/cli/vorim-skin" generate --seed '#2E7D32' -o "$work/Green.vrk"
start_xvfb 1280x800x24
cp "$build/src/app/VorimSkinCreator" "$work/VorimSkinCreator"
(cd "$work" && exec env QT_QPA_PLATFORM=xcb ./VorimSkinCreator Green.vrk >"$work/editor.log" 2>&1) &
app_pid=$!
wait_for_main_window

before=$(xdotool search --onlyvisible --pid "$app_pid" | tr '\n' ' ')
xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" 18 10 click 1                # "Скин"
sleep 0.3
xdotool key --clearmodifiers Down Down Down Down Down Down Return   # "Создать по цвету..."
dialog=$(wait_for_window_other_than $before "$wid")
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The dark row's first thumbnail: the gallery ends just above the dialog's buttons.
xdotool mousemove $((X + 155)) $((Y + HEIGHT - 180)) click 1
sleep 1.5
mkdir -p "$(dirname "$out")"
import -window "$dialog" "${out%.png}-dialog.png"
eval "$(xdotool getwindowgeometry --shell "$wid")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "saved $out and ${out%.png}-dialog.png"
