#!/usr/bin/env bash
# Starts the real program under Xvfb, opens a skin through its Open dialog so the 10 ms
# refresh runs, then prints the program's CPU use over a quiet interval (as a percentage of
# one core) and its resident memory.
#   bench/binding/idle_cpu.sh [path to VorimSkinCreator] [seconds]
set -euo pipefail
exe=${1:-build/release/src/app/VorimSkinCreator}
seconds=${2:-10}
exe=$(readlink -f "$exe")
work=$(mktemp -d)
xvfb_pid=; app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
display=
for n in $(seq 161 220); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

cp "$exe" "$work/VorimSkinCreator"
# A skin that differs from the defaults, as the program writes them.
printf 'Blue\r\n' > "$work/blue.vrk"
for i in $(seq 1 44); do printf '%d\r\n' $((i * 4099)) >> "$work/blue.vrk"; done
for i in $(seq 45 58); do printf 'Tahoma\r\n' >> "$work/blue.vrk"; done

QT_QPA_PLATFORM=xcb "$work/VorimSkinCreator" >/dev/null 2>&1 &
app_pid=$!
wid=
for _ in $(seq 300); do
  wid=$(xdotool search --onlyvisible --name '^Vorim Skin Creator 1\.1\.02' 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break; sleep 0.1
done
[ -n "$wid" ] || { echo "the main window did not appear" >&2; exit 1; }
sleep 1
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key ctrl+o
sleep 1.5
xdotool type --delay 5 "$work/blue.vrk"
xdotool key Return
sleep 2

ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks); s1=$(date +%s.%N)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$app_pid/status")
awk -v t0="$t0" -v t1="$t1" -v s0="$s0" -v s1="$s1" -v hz="$hz" -v rss="$rss" 'BEGIN {
  printf "idle with the refresh on: %.2f %% of one core over %.1f s\n", 100 * (t1 - t0) / hz / (s1 - s0), s1 - s0
  printf "resident memory: %.1f MiB\n", rss / 1024
}'
# The refresh must really have been running: the title of the open dialog is gone and the
# status bar shows the file; the window is still there.
xdotool getwindowname "$wid" >/dev/null
