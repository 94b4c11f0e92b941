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

# A window other than the main one, shown by it (a dialog or a message box).
wait_for_window_other_than() {
  for _ in $(seq 100); do
    local w
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      case " $* " in *" $w "*) ;; *) echo "$w"; return 0 ;; esac
    done
    sleep 0.1
  done
  echo "no dialog appeared" >&2
  return 1
}
shown_before=$(xdotool search --onlyvisible --pid "$app_pid" | tr '\n' ' ')

xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" 18 10 click 1                # "Скин"
sleep 0.3
xdotool key --clearmodifiers Down Down Down Down Down Down Down Return   # "Импорт схемы..."
dialog=$(wait_for_window_other_than $shown_before "$wid")
xdotool windowfocus --sync "$dialog"
xdotool type --delay 5 "$scheme"
xdotool key --clearmodifiers Return
report=$(wait_for_window_other_than $shown_before "$wid" "$dialog")
xdotool windowfocus --sync "$report"
import -window "$report" "${out%.png}-report.png"
xdotool key --clearmodifiers Return
for _ in $(seq 50); do xdotool search --onlyvisible --pid "$app_pid" | grep -qx "$report" || break; sleep 0.1; done
sleep 1
mkdir -p "$(dirname "$out")"
import -window "$wid" "$out"
echo "saved $out and ${out%.png}-report.png"
