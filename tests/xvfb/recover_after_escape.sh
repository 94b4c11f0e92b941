#!/usr/bin/env bash
# In a real X window under Xvfb: a colour picked, then Esc; the next start offers the work back
# in its bar, and "Восстановить" brings the colour back into the preview.
#   recover_after_escape.sh EXE [folder to keep the window's pictures in]
set -euo pipefail
exe=$1
keep=${2:-}
. "$(dirname "$0")/../../scripts/xvfb-lib.sh"
fail() { echo "FAIL: $*" >&2; [ -f "$work/app.log" ] && cat "$work/app.log" >&2; exit 1; }

cp "$exe" "$work/VorimSkinCreator"
shown() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
wait_shown() {
  for _ in $(seq 50); do [ "$(shown)" = "$1" ] && return 0; sleep 0.1; done
  return 1
}
# The first row of the preview's tool panel, painted from the top of its gradient, which is
# "Цвет панели и осн. цвет (начало)".
panel_top() { import -window "$wid" "$work/window.png" && convert "$work/window.png" -format '%[pixel:p{900,110}]' info:; }
black='srgb(0,0,0)'
recoveries() { find "$work/state" -name '*.recovery' 2>/dev/null | wc -l; }

start_xvfb || fail "no X server"
start_editor "$work/VorimSkinCreator" "$work/app.log"
wait_for_main_window || fail "no main window"
focus_main_window || fail "no focus"
grab_settled "$work/first.png" || fail "the window was never painted"
height_alone=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: [0-9]*x//p')
[ "$(panel_top)" != "$black" ] || fail "the panel starts black already"

# The palette of "Цвет панели и осн. цвет (начало)", and its first swatch (black).
alone=$(shown)
xdotool mousemove --window "$wid" 281 406 click 1
wait_shown $((alone + 1)) || fail "the palette did not open"
popup=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$wid" | head -n 1)
xdotool mousemove --window "$popup" 12 37 click 1
wait_shown "$alone" || fail "the palette did not close after the pick"
changed=no
for _ in $(seq 50); do [ "$(panel_top)" = "$black" ] && { changed=yes; break; }; sleep 0.1; done
[ "$changed" = yes ] || fail "the pick did not change the preview"

# Esc at once, before the work would have been written by itself.
escape_ends_program || fail "closing with Esc"
[ "$(recoveries)" = 1 ] || fail "no recovery after Esc: $(ls -R "$work/state" 2>&1)"
echo "the pick survived Esc in $(find "$work/state" -name '*.recovery')"

start_editor "$work/VorimSkinCreator" "$work/app.log"
wait_for_main_window || fail "no main window at the second start"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
# The bar, above the settings, takes room the window grows by; its rightmost buttons are
# "Удалить" and "Восстановить" to its left, at the right edge of the settings (the preview's
# column, 243 pixels wide, stays as it was).
bar=no
for _ in $(seq 50); do
  geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
  [ "${geometry#*x}" -gt "$height_alone" ] && { bar=yes; break; }
  sleep 0.1
done
[ "$bar" = yes ] || fail "no bar offers the work back"
[ -n "$keep" ] && import -window "$wid" "$keep/recovery-bar.png"
width=${geometry%x*}
xdotool mousemove --window "$wid" $((width - 243 - 110)) 40 click 1
restored=no
for _ in $(seq 100); do
  # The bar is gone once the work is back, and the preview where it was at the first run.
  [ "$(panel_top)" = "$black" ] && { restored=yes; break; }
  sleep 0.1
done
[ -n "$keep" ] && import -window "$wid" "$keep/restored.png"
[ "$restored" = yes ] || fail "the preview does not show the restored colour"
echo "Восстановить brought the picked colour back into the preview"
escape_ends_program || fail "closing with Esc after the restore"
