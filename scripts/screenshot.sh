#!/usr/bin/env bash
# Runs the editor in a real X window under Xvfb and saves a PNG of its main window.
#   scripts/screenshot.sh [path to VorimSkinCreator] [output.png]
set -euo pipefail
exe=$(readlink -f "${1:-build/release/src/app/VorimSkinCreator}")
out=$(readlink -f "${2:-docs/screenshot.png}")
work=$(mktemp -d)
xvfb_pid=; app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
display=
for n in $(seq 221 280); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
cp "$exe" "$work/VorimSkinCreator"
QT_QPA_PLATFORM=xcb "$work/VorimSkinCreator" >/dev/null 2>&1 &
app_pid=$!
wid=
for _ in $(seq 300); do
  wid=$(xdotool search --onlyvisible --name '^Vorim Skin Creator 1\.1\.02' 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break; sleep 0.1
done
[ -n "$wid" ] || { echo "the main window did not appear" >&2; exit 1; }
sleep 1.5
mkdir -p "$(dirname "$out")"
import -window "$wid" "$out"
echo "saved $out"
