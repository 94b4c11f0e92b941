#!/usr/bin/env bash
# Imports a desktop colour scheme in the editor as a user does, in a real X window under
# Xvfb: "Скин" → "Импорт схемы...", the file name typed into the dialog, the import's report
# closed; then saves a PNG of the main window.
#   scripts/scheme-screenshot.sh [path to VorimSkinCreator] [scheme] [output.png]
set -euo pipefail
exe=$(readlink -f "${1:-build/release/src/app/VorimSkinCreator}")
scheme=$(readlink -f "${2:-/usr/share/color-schemes/BreezeDark.colors}")
out=$(readlink -f "${3:-docs/scheme-import.png}")
. "$(dirname "$0")/xvfb-lib.sh"

# The editor's settings and recovery stay in this run's own folders.
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
start_xvfb
cp "$exe" "$work/VorimSkinCreator"
start_editor "$work/VorimSkinCreator" "$work/editor.log"
wait_for_main_window

file_command_of_skin_menu 7 "$scheme"                         # "Импорт схемы..."
report=$shown_window
import -window "$report" "${out%.png}-report.png"
xdotool key --clearmodifiers Return
for _ in $(seq 50); do xdotool search --onlyvisible --pid "$app_pid" | grep -qx "$report" || break; sleep 0.1; done
sleep 1
mkdir -p "$(dirname "$out")"
import -window "$wid" "$out"
echo "saved $out and ${out%.png}-report.png"
