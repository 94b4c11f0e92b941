#!/usr/bin/env bash
# Compares the new skin with a package sent as one .zip file, in the editor as a user does, in
# a real X window under Xvfb: "Скин" → "Сравнить с...", the archive's name typed into the
# dialog, two of the differing settings ticked; then saves a PNG of the comparison.
#   scripts/compare-screenshot.sh [folder of VorimSkinCreator and vorim-skin] [output.png]
set -euo pipefail
bin=$(readlink -f "${1:-build/release/src}")
out=$(readlink -f "${2:-docs/compare.png}")
. "$(dirname "$0")/xvfb-lib.sh"

# The editor's settings and recovery stay in this run's own folders.
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
# The skin sent: a dark green one, packed as one file.
QT_QPA_PLATFORM=offscreen "$bin/cli/vorim-skin" generate --seed '#2E7D32' --dark -o "$work/green.vrk"
QT_QPA_PLATFORM=offscreen "$bin/cli/vorim-skin" pack "$work/green.vrk" -o "$work" --name Green --zip

start_xvfb 1600x1000x24
cp "$bin/app/VorimSkinCreator" "$work/VorimSkinCreator"
start_editor "$work/VorimSkinCreator" "$work/editor.log"
wait_for_main_window

file_command_of_skin_menu 8 "$work/Green.zip"                 # "Сравнить с..."
compare=$shown_window
sleep 0.5
# Two rows ticked from the keyboard in the list, which has the focus.
xdotool key --clearmodifiers Down space Down Down space
sleep 1
mkdir -p "$(dirname "$out")"
import -window "$compare" "$out"
echo "saved $out"
