#!/usr/bin/env bash
# Where one process's resident memory differs from another's: the resident KiB of each mapped
# file (libraries, fonts, the executable) and of the heap and anonymous memory, from two
# /proc/PID/smaps copies (see VSC_SMAPS_DIR in idle_vs_bare.sh), largest difference first.
#   bench/idle/resident_diff.sh editor-start.smaps bare-start.smaps [least KiB to show]
set -euo pipefail
least=${3:-32}
total=$(mktemp)
trap 'rm -f "$total"' EXIT
printf "%8s %8s %8s  %s\n" "KiB diff" first second mapping
rss_by_mapping() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anonymous]"; sub(/.*\//, "", name); next }
       /^Rss:/ { kib[name] += $2 }
       END { for (n in kib) print n, kib[n] }' "$1"
}
join -a1 -a2 -e 0 -o 0,1.2,2.2 <(rss_by_mapping "$1" | sort) <(rss_by_mapping "$2" | sort) |
  awk -v least="$least" '
    { d = $2 - $3; t1 += $2; t2 += $3
      if (d >= least || -d >= least) printf "%8d %8d %8d  %s\n", d, $2, $3, $1; else { o1 += $2; o2 += $3 } }
    END { printf "%8d %8d %8d  (the rest)\n", o1 - o2, o1, o2
          printf "%8d %8d %8d  total\n", t1 - t2, t1, t2 > "/dev/stderr" }' 2>"$total" |
  sort -k1,1nr
cat "$total"
