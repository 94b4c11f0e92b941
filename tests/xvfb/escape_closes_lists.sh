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
focus_main_window || fail "no keyboard focus"

# The program's windows on the screen: the main window, plus one while a list is open.
shown() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
wait_shown() {
  local want=$1
  wait_for 60 eval '[ "$(shown)" = "$want" ]' && return 0
  kill -0 "$app_pid" 2>/dev/null || echo "the program has ended" >&2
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
  wait_shown "$alone" || fail "$name: Esc did not close it"
  echo "$name: closed by Esc"
done
# That the program ran on after each Esc shows in the next list opening; after the last one, in
# a list opened once more.
IFS='|' read -r name x y how <<<"${lists[0]}"
xdotool mousemove --window "$wid" "$x" "$y"
xdotool click 1
wait_shown $((alone + 1)) || fail "the program did not run on after the last Esc"
xdotool key Escape
wait_shown "$alone" || fail "$name: Esc did not close it"
echo "the program ran on after each Esc"

escape_ends_program || fail "with no list open"
echo "with no list open, Esc closed the program, exit code 0"
