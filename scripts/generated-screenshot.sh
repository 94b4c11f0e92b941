#!/usr/bin/env bash
# Makes a skin from one colour with vorim-skin generate, opens it in the editor under Xvfb and
# saves a PNG of the main window.
#   scripts/generated-screenshot.sh [build folder] [output.png] [generate's options...]
# Default: build/release, docs/generated-green-light.png, --seed #2E7D32.
set -euo pipefail
build=$(readlink -f "${1:-build/release}")
out=$(readlink -f "${2:-docs/generated-green-light.png}")
shift $(( $# < 2 ? $# : 2 ))
options=("$@")
[ ${#options[@]} -gt 0 ] || options=(--seed '#2E7D32')
. "$(dirname "$0")/xvfb-lib.sh"

"$build/src/cli/vorim-skin" generate "${options[@]}" -o "$work/Generated.vrk"
start_xvfb
cp "$build/src/app/VorimSkinCreator" "$work/VorimSkinCreator"
(cd "$work" && exec env QT_QPA_PLATFORM=xcb ./VorimSkinCreator Generated.vrk >"$work/editor.log" 2>&1) &
app_pid=$!
wait_for_main_window
sleep 1.5
mkdir -p "$(dirname "$out")"
import -window "$wid" "$out"
echo "saved $out"
