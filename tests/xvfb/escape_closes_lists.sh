#!/usr/bin/env bash
# In a real X window under Xvfb: Esc with an open list (a colour palette, a font list, the
# preview's drop-down box, its menus) closes that list and leaves the program running; with no
# list open, Esc ends the program as before.
set -euo pipefail
exe=$1
. "$(dirname "$0")/../../scripts/xvfb-lib.sh"
fail() { echo "FAIL: $*" >&2; [ -f "$work/app.log" ] && cat "$work/app.log" >&2; exit 1; }

cp "$exe" "$work/VorimSkinCreator"
start_xvfb || fail "no X server"
start_editor "$work/VorimSkinCreator" "$work/app.log"
wait_for_main_window || fail "no main window"
sleep 0.5
xdotool windowfocus --sync "$wid" 2>/dev/null || true

# The program's windows on the screen: the main window, plus one while a list is open.
shown() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
wait_shown() {
  for _ in $(seq 50); do [ "$(shown)" = "$1" ] && return 0; sleep 0.1; done
  return 1
}
alone=$(shown)

# Each list: its name, a point in the main window and how it is opened there (a click with
# button 1 or 3, or a key pressed once the point was clicked and its list closed).
lists=(
  "colour palette|281|70|click 1"
  "colour palette from the keyboard|281|70|key space"
  "font list|740|88|click 1"
  "font list from the keyboard|740|88|key F4"
  "preview drop-down box|1001|69|click 1"
  "preview tool panel menu|988|95|click 1"
  "preview print menu|945|69|click 1"
  "preview menu of a secondary click|900|200|click 3"
)
for entry in "${lists[@]}"; do
  IFS='|' read -r name x y how <<<"$entry"
  xdotool mousemove --window "$wid" "$x" "$y"
  if [ "${how%% *}" = key ]; then
    xdotool click 1
    wait_shown $((alone + 1)) || fail "$name: the click did not open its list"
    xdotool key Escape
    wait_shown "$alone" || fail "$name: Esc did not close the list opened by the click"
    xdotool key "${how#key }"
  else
    xdotool click "${how#click }"
  fi
  wait_shown $((alone + 1)) || fail "$name: did not open"
  xdotool key Escape
  closed=yes
  wait_shown "$alone" || closed=no
  sleep 0.3
  kill -0 "$app_pid" 2>/dev/null || fail "$name: Esc ended the program"
  [ "$closed" = yes ] || fail "$name: Esc did not close it"
  echo "$name: closed by Esc, the program runs on"
done

escape_ends_program || fail "with no list open"
echo "with no list open, Esc closed the program, exit code 0"
