#!/usr/bin/env bash
# Runs the editor in a real X window under Xvfb and saves a PNG of its main window.
#   scripts/screenshot.sh [path to VorimSkinCreator] [output.png]
set -euo pipefail
exe=$(readlink -f "${1:-build/release/src/app/VorimSkinCreator}")
out=$(readlink -f "${2:-docs/screenshot.png}")
. "$(dirname "$0")/xvfb-lib.sh"

start_xvfb
cp "$exe" "$work/VorimSkinCreator"
start_editor "$work/VorimSkinCreator" /dev/null
wait_for_main_window
mkdir -p "$(dirname "$out")"
grab_settled "$out"
echo "saved $out"
