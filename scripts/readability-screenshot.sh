#!/usr/bin/env bash
# Opens "Предпросмотр" → "Читаемость для всех" in the editor as a user does, in a real X window
# under Xvfb, for the default skin or the skin given (dropped on the window), and saves a PNG
# of the table's window.
#   scripts/readability-screenshot.sh [path to VorimSkinCreator] [output.png] [skin.vrk]
set -euo pipefail
exe=$(readlink -f "${1:-build/release/src/app/VorimSkinCreator}")
out=$(readlink -f "${2:-docs/readability-table.png}")
skin=${3:+$(readlink -f "$3")}
. "$(dirname "$0")/xvfb-lib.sh"

export XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
start_xvfb
cp "$exe" "$work/VorimSkinCreator"
if [ -n "$skin" ]; then
  QT_QPA_PLATFORM=xcb "$work/VorimSkinCreator" "$skin" >"$work/editor.log" 2>&1 &
  app_pid=$!
else
  start_editor "$work/VorimSkinCreator" "$work/editor.log"
fi
wait_for_main_window
shown_before=$(xdotool search --onlyvisible --pid "$app_pid" | tr '\n' ' ')

focus_main_window
xdotool mousemove --window "$wid" 18 10 click 1                 # "Скин"
sleep 0.3
xdotool key --clearmodifiers Right Right Up Return               # "Предпросмотр", its last item
table=
table_shown() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Читаемость для всех$' 2>/dev/null); do
    case " $shown_before " in *" $w "*) ;; *) table=$w; return 0 ;; esac
  done
  return 1
}
wait_for 60 table_shown || { echo "no table window" >&2; exit 1; }
sleep 1
mkdir -p "$(dirname "$out")"
import -window "$table" "$out"
echo "saved $out"
