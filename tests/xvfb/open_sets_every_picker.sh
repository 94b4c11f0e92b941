#!/usr/bin/env bash
# In a real X window under Xvfb: a skin whose colour line 20 does not convert is opened from
# the command line. Once its message is answered, the settings show the file as they show the
# same file with a good line 20 (line 20's picker keeping the colour it showed), however many
# pickers come after the failing one.
set -euo pipefail
exe=$1
. "$(dirname "$0")/../../scripts/xvfb-lib.sh"
fail() { echo "FAIL: $*" >&2; [ -f "$work/app.log" ] && cat "$work/app.log" >&2; exit 1; }

# Line 20 is its default, $00F7DFD6, when good, "abc" when bad; line 31 is white (its picker comes
# last) and every font line names "DejaVu Serif".
skin_lines() {
  echo "Serif"
  for i in $(seq 1 44); do
    case $i in
      20) echo "$1" ;;
      31) echo '$00FFFFFF' ;;
      *) echo $(( (i * 0x2A1F3B + 0x203040) & 0xFFFFFF )) ;;
    esac
  done
  for i in $(seq 45 58); do echo 'DejaVu Serif'; done
}
cp "$exe" "$work/VorimSkinCreator"
start_xvfb || fail "no X server"

# settings PNG: the window left of the preview (the settings area and the menu bar).
settings() {
  import -window "$wid" "$work/window.png"
  convert "$work/window.png" -crop 784x690+0+0 +repage "$1"
}

# The same path both times: the status bar shows it.
skin_lines '$00F7DFD6' | sed 's/$/\r/' > "$work/serif.vrk"
QT_QPA_PLATFORM=xcb "$work/VorimSkinCreator" "$work/serif.vrk" >"$work/app.log" 2>&1 &
app_pid=$!
wait_for_main_window || fail "no main window"
message_box >/dev/null && fail "a message for the good file"
focus_main_window || fail "no focus"
# Painted (the pickers' many colours, not an empty window) and the same twice over.
settled() {
  settings "$work/good-a.png"
  settings "$work/good-b.png"
  [ "$(identify -format %k "$work/good-b.png")" -gt 40 ] &&
    [ "$(compare -metric AE "$work/good-a.png" "$work/good-b.png" null: 2>&1 || true)" = 0 ]
}
wait_for 60 settled || fail "the window never settles"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=
cp "$work/good-b.png" "$work/good.png"

skin_lines abc | sed 's/$/\r/' > "$work/serif.vrk"
QT_QPA_PLATFORM=xcb "$work/VorimSkinCreator" "$work/serif.vrk" >"$work/app.log" 2>&1 &
app_pid=$!
wait_for_main_window || fail "no main window"
answer_message_box || fail "the bad line was not reported"
focus_main_window || fail "no focus"
same_as_good() {
  settings "$work/bad.png"
  ae=$(compare -metric AE "$work/good.png" "$work/bad.png" null: 2>&1 || true)
  [ "$ae" = 0 ]
}
ae=
if ! wait_for 30 same_as_good; then
  cp "$work/good.png" /tmp/open_sets_every_picker-good.png
  cp "$work/bad.png" /tmp/open_sets_every_picker-bad.png
  fail "the settings differ from those of the good file in $ae pixels (see /tmp/open_sets_every_picker-*.png)"
fi
message_box >/dev/null && fail "the message came twice"
echo "after the message, every picker but line 20's shows the file"
escape_ends_program || fail "closing with Esc"
