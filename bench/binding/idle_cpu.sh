#!/usr/bin/env bash
# Starts the real program under Xvfb, opens a skin through its Open dialog so the 10 ms
# refresh runs, then prints the program's CPU use over a quiet interval (as a percentage of
# one core) and its resident memory.
#   bench/binding/idle_cpu.sh [path to VorimSkinCreator] [seconds]
set -euo pipefail
exe=${1:-build/release/src/app/VorimSkinCreator}
seconds=${2:-10}
exe=$(readlink -f "$exe")
. "$(dirname "$0")/../../scripts/xvfb-lib.sh"

start_xvfb
cp "$exe" "$work/VorimSkinCreator"
# A skin that differs from the defaults, as the program writes them.
printf 'Blue\r\n' > "$work/blue.vrk"
for i in $(seq 1 44); do printf '%d\r\n' $((i * 4099)) >> "$work/blue.vrk"; done
for i in $(seq 45 58); do printf 'Tahoma\r\n' >> "$work/blue.vrk"; done

start_editor "$work/VorimSkinCreator" /dev/null
wait_for_main_window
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
# With VSC_IDLE_SHOT=<png> the window is saved after the measurement, to see the skin applied.
[ -n "${VSC_IDLE_SHOT:-}" ] && import -window "$wid" "$VSC_IDLE_SHOT"
exit 0
