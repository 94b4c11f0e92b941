#!/usr/bin/env bash
# Starts the editor in a real X window under Xvfb from a folder of its own, waits for the
# main window, checks the Skins folders made beside the executable and closes it with Esc.
set -euo pipefail
exe=$1
work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$exe" "$work/VorimSkinCreator"
mkdir -p "$work/Skins/Existing" && echo keep > "$work/Skins/Existing/file.txt"

display=
for n in $(seq 97 160); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || fail "no free X display number"
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

QT_QPA_PLATFORM=xcb "$work/VorimSkinCreator" >"$work/app.log" 2>&1 &
app_pid=$!

wid=
for _ in $(seq 300); do
  wid=$(xdotool search --onlyvisible --name '^Vorim Skin Creator 1\.1\.02 beta' 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; fail "the program ended before showing its window"; }
  sleep 0.1
done
[ -n "$wid" ] || { cat "$work/app.log" >&2; fail "the main window did not appear"; }
echo "main window: $(xdotool getwindowname "$wid")"

[ -d "$work/Skins" ] || fail "no Skins folder beside the executable"
[ -d "$work/Skins/NewSkin" ] || fail "no Skins/NewSkin folder beside the executable"
[ "$(cat "$work/Skins/Existing/file.txt")" = keep ] || fail "an existing Skins folder was changed"

sleep 0.5
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --clearmodifiers Escape
for _ in $(seq 150); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
  fail "Esc did not close the program"
fi
set +e
wait "$app_pid"
code=$?
set -e
app_pid=
[ "$code" = 0 ] || { cat "$work/app.log" >&2; fail "exit code $code"; }
echo "the program closed with Esc, exit code 0"
