#!/usr/bin/env bash
# The editor against a bare Qt window of the same size, started alternately under Xvfb for
# several rounds. For each program: the time from its start to its mapped main window, then,
# after it has settled and opened a skin through the same file dialog, its resident memory and,
# over an idle interval, the CPU time and voluntary context switches of all its threads. Prints
# every round, then the medians and the editor's figures over the bare ones against the goals:
# no wake-ups when idle, start no slower than the bare window, resident memory after the
# dialog no more than 1.1 times the bare window's.
# Start-up is timed on extra launches too (each program killed once its window is mapped),
# since one launch a round says little on a busy machine.
#   bench/idle/idle_vs_bare.sh [build folder] [rounds] [idle seconds] [extra launches a round]
# With VSC_SMAPS_DIR set, each program's /proc/PID/smaps at start and at the end are kept
# there (last round), for bench/idle/resident_diff.sh.
set -euo pipefail
build=$(readlink -f "${1:-build/release}")
rounds=${2:-5}
seconds=${3:-10}
launches=${4:-4}
editor=$build/src/app/VorimSkinCreator
bare=$build/bench/idle/bench_bare_window
probe=$build/bench/idle/bench_window_probe
for f in "$editor" "$bare" "$probe"; do
  [ -x "$f" ] || { echo "missing $f: build the Release targets first" >&2; exit 1; }
done
. "$(dirname "$0")/../../scripts/xvfb-lib.sh"

start_xvfb
cp "$editor" "$work/VorimSkinCreator"
# A skin unlike the defaults, as the program writes them.
skin=$work/blue.vrk
printf 'Blue\r\n' > "$skin"
for i in $(seq 1 44); do printf '%d\r\n' $((i * 4099)) >> "$skin"; done
for i in $(seq 45 58); do printf 'Tahoma\r\n' >> "$skin"; done

# CPU nanoseconds and voluntary context switches, summed over the threads of process $1.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { printf "%d", s }'; }

stop_program() {
  kill "$1" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
}

# Opens the skin through the program's Open dialog, as a user would; fails if it was not read.
open_skin() {
  local wid=$1 before
  touch "$skin"   # reading it then updates its access time, which says it was read
  before=$(stat -c %x "$skin")
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key ctrl+o
  for _ in $(seq 50); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" != "$wid" ] && break
    sleep 0.1
  done
  sleep 0.5
  xdotool type --delay 5 "$skin"
  xdotool key Return
  for _ in $(seq 50); do
    [ "$(stat -c %x "$skin")" != "$before" ] && return 0
    sleep 0.1
  done
  echo "the program did not read the skin through its Open dialog" >&2
  return 1
}

resident_kib() { awk '/^VmRSS/ { print $2 }' /proc/"$1"/status; }

# Runs one program; prints "<start ms> <resident KiB at start> <resident KiB at the end>
# <CPU % of a core> <wake-ups per s>".
measure() {
  local name=$1 program=$2 title=$3 line pid wid ms c0 c1 s0 s1 t0 t1 rss0 rss
  line=$("$probe" "$work/$name.log" "$title" "$program")
  read -r pid wid ms <<<"$line"
  app_pid=$pid
  sleep 1
  rss0=$(resident_kib "$pid")
  [ -n "${VSC_SMAPS_DIR:-}" ] && cp /proc/"$pid"/smaps "$VSC_SMAPS_DIR/$name-start.smaps"
  open_skin "$wid" || { stop_program "$pid"; return 1; }
  sleep 2   # let the refresh and any start-up work settle
  c0=$(cpu_ns "$pid"); s0=$(switches "$pid"); t0=$EPOCHREALTIME
  sleep "$seconds"
  c1=$(cpu_ns "$pid"); s1=$(switches "$pid"); t1=$EPOCHREALTIME
  rss=$(resident_kib "$pid")
  [ -n "${VSC_SMAPS_DIR:-}" ] && cp /proc/"$pid"/smaps "$VSC_SMAPS_DIR/$name-end.smaps"
  stop_program "$pid"
  app_pid=
  awk -v ms="$ms" -v rss0="$rss0" -v rss="$rss" -v c0="$c0" -v c1="$c1" -v s0="$s0" -v s1="$s1" -v t0="$t0" -v t1="$t1" \
    'BEGIN { printf "%s %s %s %.4f %.2f\n", ms, rss0, rss, 100 * (c1 - c0) / 1e9 / (t1 - t0), (s1 - s0) / (t1 - t0) }'
}

# Launches a program and ends it once its window is mapped; prints the milliseconds.
start_time() {
  local line pid wid ms
  line=$("$probe" "$work/$1.log" "$3" "$2")
  read -r pid wid ms <<<"$line"
  stop_program "$pid"
  echo "$ms"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "round program   start-ms  MiB-at-start  MiB-at-end  cpu-%core  wakeups/s"
: > "$work/editor.txt"; : > "$work/bare.txt"; : > "$work/editor.start"; : > "$work/bare.start"
for round in $(seq "$rounds"); do
  # Alternate which goes first, so neither always meets a cooler or warmer machine.
  if [ $((round % 2)) = 1 ]; then order="bare editor"; else order="editor bare"; fi
  for name in $order; do
    if [ "$name" = editor ]; then
      result=$(measure editor "$work/VorimSkinCreator" "Vorim Skin Creator 1.1.02 beta") || exit 1
      for _ in $(seq "$launches"); do
        start_time editor "$work/VorimSkinCreator" "Vorim Skin Creator 1.1.02 beta" >> "$work/editor.start"
      done
    else
      result=$(measure bare "$bare" "Bare Qt window") || exit 1
      for _ in $(seq "$launches"); do
        start_time bare "$bare" "Bare Qt window" >> "$work/bare.start"
      done
    fi
    echo "$result" >> "$work/$name.txt"
    echo "$result" | awk '{ print $1 }' >> "$work/$name.start"
    read -r ms rss0 rss cpu wake <<<"$result"
    awk -v r="$round" -v n="$name" -v ms="$ms" -v rss0="$rss0" -v rss="$rss" -v cpu="$cpu" -v w="$wake" \
      'BEGIN { printf "%5d %-8s %8.1f  %12.1f  %10.1f  %9.3f  %9.2f\n", r, n, ms, rss0 / 1024, rss / 1024, cpu, w }'
  done
done

col() { awk -v c="$2" '{ print $c }' "$work/$1.txt" | median; }
starts=$(wc -l < "$work/editor.start")
echo
echo "medians of $rounds rounds, $seconds s idle each (each with a skin opened through its dialog):"
awk -v ems="$(median < "$work/editor.start")" -v bms="$(median < "$work/bare.start")" -v erss0="$(col editor 2)" -v brss0="$(col bare 2)" \
    -v erss="$(col editor 3)" -v brss="$(col bare 3)" \
    -v starts="$starts" -v ecpu="$(col editor 4)" -v bcpu="$(col bare 4)" -v ew="$(col editor 5)" -v bw="$(col bare 5)" '
  function ratio(a, b) { return b > 0 ? sprintf("%.2fx", a / b) : "-" }
  BEGIN {
    printf "%-26s %10s %10s %12s  %s\n", "", "editor", "bare", "editor/bare", "goal"
    printf "%-26s %10.1f %10.1f %12s  %s\n", "start to visible window, ms", ems, bms, ratio(ems, bms), "at most 1.0x"
    printf "%-26s %10.1f %10.1f %12s\n", "resident at start, MiB", erss0 / 1024, brss0 / 1024, ratio(erss0, brss0)
    printf "%-26s %10.1f %10.1f %12s  %s\n", "resident at the end, MiB", erss / 1024, brss / 1024, ratio(erss, brss), "at most 1.1x"
    printf "%-26s %10.3f %10.3f %12s\n", "CPU, % of one core", ecpu, bcpu, ratio(ecpu, bcpu)
    printf "%-26s %10.2f %10.2f %12s  %s\n", "wake-ups a second", ew, bw, ratio(ew, bw), "0"
    printf "\nstart: the median of %d launches of each, alternating\n", starts
    printf "resident at start: 1 s after the window is mapped; at the end: after the idle interval,\n"
    printf "both having been through the same Open dialog\n"
  }'
