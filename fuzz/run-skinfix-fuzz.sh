#!/usr/bin/env bash
# Builds the skin fix's fuzzer into its own build folder and runs it for a bounded time.
#   fuzz/run-skinfix-fuzz.sh [seconds]      (default 60)
# Exits non-zero when the fuzzer finds a failure; the input that did it is left as
# build-fuzz-skinfix/crash-*.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VSC_SKINFIX_FUZZ_BUILD:-$root/build-fuzz-skinfix}"
jobs="${VSC_JOBS:-2}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DVSC_FUZZ=ON -DVSC_BUILD_TESTS=OFF -DVSC_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_skinfix -j"$jobs"

# Seeds: the default skin, and a few lines of it in other forms.
corpus="$build/skinfix-corpus"
mkdir -p "$corpus"
if [ -z "$(ls -A "$corpus")" ]; then
    sed -n 's/.*"\(\$00[0-9A-F]*\|Tahoma\|NewSkin\)"},$/\1/p' "$root/src/skin/SkinSlots.cpp" \
        | sed 's/$/\r/' >"$corpus/default.vrk"
    printf 'A\r\n$00FFFFFF\n16245453\r  $00E75100\r\n0x00FF7C35\r\n' >"$corpus/forms.vrk"
fi

log="$build/fuzz.log"
echo "fuzzing the skin fix for $seconds s (log: $log)"
if "$build/fuzz/skinfix/fuzz_skinfix" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$build/" "$corpus" >"$log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|Done [0-9]+ runs" "$log" || tail -n 3 "$log"
else
    tail -n 60 "$log" >&2
    echo "the skin fix fuzzer found a failure" >&2
    exit 1
fi
