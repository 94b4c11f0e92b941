#!/usr/bin/env bash
# In a real X window under Xvfb: unsaved work is never lost to New, and Save never replaces
# another skin unasked.
#   new_keeps_the_work.sh EXE
# 1. A colour picked, the recovery written, then Ctrl+N and Esc: the next start offers the
#    work back, and "Восстановить" brings it back byte for byte.
# 2. A skin saved as red.vrk, then Ctrl+N, Ctrl+S, Return: the new skin goes to NewSkin.vrk
#    beside it; Ctrl+N, Ctrl+S onto red.vrk asks first, and "Отмена" leaves red.vrk as it was.
set -euo pipefail
exe=$1
. "$(dirname "$0")/../../scripts/xvfb-lib.sh"
fail() { echo "FAIL: $*" >&2; [ -f "$work/app.log" ] && cat "$work/app.log" >&2; exit 1; }

cp "$exe" "$work/VorimSkinCreator"
others() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$wid" || true; }
# The first row of the preview's tool panel, painted from the top of its gradient, which is
# "Цвет панели и осн. цвет (начало)".
panel_top() { import -window "$wid" "$work/window.png" && convert "$work/window.png" -format '%[pixel:p{900,110}]' info:; }
recoveries() { find "$work/state" -name '*.recovery' 2>/dev/null; }
# The skin a recovery file holds: the bytes of its "document" field.
recovered_skin() {
  local field line start
  field=$(grep -a -b -m 1 '^document [0-9]*$' "$1") || return 1
  line=${field#*:}
  start=$(( ${field%%:*} + ${#line} + 1 ))
  tail -c +$((start + 1)) "$1" | head -c "${line#document }"
}
# Ctrl+S, the save dialog, a name typed over the one it offers (or none), then Return.
save_as() {
  focus_main_window || return 1
  xdotool key --clearmodifiers ctrl+s
  local dialog
  dialog=$(wait_for_dialog_other_than) || { echo "no save dialog" >&2; return 1; }
  type_into_dialog "$dialog" "$1"
}
dialog_gone() { wait_for 60 eval '[ -z "$(program_dialogs)" ]'; }

start_xvfb || fail "no X server"

# 1. The palette of "Цвет панели и осн. цвет (начало)" and its first swatch, black.
start_editor "$work/VorimSkinCreator" "$work/app.log"
wait_for_main_window || fail "no main window"
focus_main_window || fail "no focus"
xdotool mousemove --window "$wid" 281 406 click 1
wait_for 60 eval '[ -n "$(others)" ]' || fail "the palette did not open"
xdotool mousemove --window "$(others | head -n 1)" 12 37 click 1
wait_for 60 eval '[ -z "$(others)" ]' || fail "the palette stayed"
wait_for 60 eval '[ "$(panel_top)" = "srgb(0,0,0)" ]' || fail "the pick did not change the preview"
wait_for 60 eval '[ -n "$(recoveries)" ]' || fail "the change was not kept"
focus_main_window || fail "no focus"
xdotool key --clearmodifiers ctrl+n
# New shows the default skin again (the panel no longer starts black) and keeps the work it
# replaced, as a recovery of its own.
wait_for 60 eval '[ "$(panel_top)" != "srgb(0,0,0)" ]' || fail "New did not show the default skin"
escape_ends_program || fail "closing with Esc"
[ "$(recoveries | wc -l)" = 1 ] || fail "after New and Esc: $(recoveries)"
recovered_skin "$(recoveries)" > "$work/expected.vrk" || fail "no skin in the recovery"
grep -aq $'^0\r$' "$work/expected.vrk" || fail "the kept skin lacks the picked black"

start_editor "$work/VorimSkinCreator" "$work/app.log"
wait_for_main_window || fail "no main window at the second start"
bar=no
for _ in $(seq 100); do
  geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
  [ "${geometry#*x}" -gt 760 ] && { bar=yes; break; }
  sleep 0.1
done
[ "$bar" = yes ] || fail "no bar offers the work back"
width=${geometry%x*}
xdotool mousemove --window "$wid" $((width - 243 - 110)) 40 click 1
wait_for 60 eval '[ "$(xdotool getwindowgeometry "$wid" | sed -n "s/.*Geometry: [0-9]*x//p")" -lt 760 ]' ||
  fail "the bar stayed after Восстановить"
save_as "$work/restored.vrk" || fail "saving the restored skin"
dialog_gone || fail "the save dialog stayed; $(shown_windows)"
wait_for 60 test -f "$work/restored.vrk" || fail "restored.vrk was not written"
cmp -s "$work/restored.vrk" "$work/expected.vrk" || fail "the restored skin differs from the kept one"
echo "New, Esc and Восстановить gave the change back byte for byte"

# 2. Save as red.vrk, then New and Save with the name the dialog offers.
save_as "" || fail "the first save"   # the restored skin's own file: replaced unasked
dialog_gone || fail "the save dialog stayed; $(shown_windows)"
[ -z "$(message_box)" ] || fail "asked before replacing the skin's own file"
cp "$work/restored.vrk" "$work/red.vrk"
focus_main_window || fail "no focus"
xdotool key --clearmodifiers ctrl+o
dialog=$(wait_for_dialog_other_than) || fail "no open dialog"
type_into_dialog "$dialog" "$work/red.vrk" || fail "typing into the open dialog"
dialog_gone || fail "the open dialog stayed; $(shown_windows)"
focus_main_window || fail "no focus"
xdotool key --clearmodifiers ctrl+n
save_as "" || fail "saving the new skin"
dialog_gone || fail "the save dialog stayed; $(shown_windows)"
wait_for 60 test -f "$work/NewSkin.vrk" || fail "Save after New did not offer NewSkin.vrk beside red.vrk: $(ls "$work")"
cmp -s "$work/red.vrk" "$work/restored.vrk" || fail "red.vrk was replaced"

focus_main_window || fail "no focus"
xdotool key --clearmodifiers ctrl+n
save_as "$work/red.vrk" || fail "saving onto red.vrk"
wait_for 60 eval 'box=$(message_box)' || fail "no question before replacing red.vrk"
answer_message_box || fail "answering the question"   # Return: "Отмена", the default
# The dialog again, at red.vrk; Esc cancels it.
dialog=$(wait_for_dialog_other_than) || fail "the save dialog did not come back"
focus_dialog "$dialog" || fail "no focus in the save dialog"
xdotool key --clearmodifiers Escape
dialog_gone || fail "the save dialog stayed after Esc"
cmp -s "$work/red.vrk" "$work/restored.vrk" || fail "red.vrk was replaced after Отмена"
echo "Save after New offered NewSkin.vrk and asked before replacing red.vrk"
escape_ends_program || fail "closing with Esc"
