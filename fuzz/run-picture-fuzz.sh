#!/usr/bin/env bash
# Builds the BMP reader's fuzzer into its own build folder and runs it for a bounded time.
#   fuzz/run-picture-fuzz.sh [seconds]      (default 60)
# Exits non-zero when the fuzzer finds a crash, a leak of the limits or a round-trip mismatch;
# the input that did it is left as build-fuzz-picture/crash-*.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VSC_PICTURE_FUZZ_BUILD:-$root/build-fuzz-picture}"
jobs="${VSC_JOBS:-2}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DVSC_FUZZ=ON -DVSC_BUILD_TESTS=OFF -DVSC_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_picture -j"$jobs"

corpus="$build/picture-corpus"
mkdir -p "$corpus"
# Seeds in the common forms, when ImageMagick is there to make them.
if command -v convert >/dev/null 2>&1 && [ -z "$(ls -A "$corpus")" ]; then
    src=(-size 7x5 gradient:navy-skyblue)
    convert "${src[@]}" BMP3:"$corpus/rgb24.bmp" || true
    convert "${src[@]}" -type Palette BMP3:"$corpus/pal8.bmp" || true
    convert "${src[@]}" -type Palette -colors 12 BMP3:"$corpus/pal4.bmp" || true
    convert "${src[@]}" -type Palette -compress RLE BMP3:"$corpus/rle8.bmp" || true
    convert "${src[@]}" -type Palette -colors 12 -compress RLE BMP3:"$corpus/rle4.bmp" || true
    convert "${src[@]}" -type Bilevel BMP3:"$corpus/mono.bmp" || true
    convert "${src[@]}" BMP2:"$corpus/core.bmp" || true
    convert "${src[@]}" -define bmp:subtype=RGB565 BMP:"$corpus/rgb565.bmp" || true
    convert "${src[@]}" -alpha set -channel A -evaluate set 50% BMP:"$corpus/argb32.bmp" || true
fi

log="$build/fuzz.log"
echo "fuzzing the picture reader for $seconds s (log: $log)"
if "$build/fuzz/picture/fuzz_picture" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/" "$corpus" >"$log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|Done [0-9]+ runs" "$log" || tail -n 3 "$log"
else
    tail -n 60 "$log" >&2
    echo "the picture fuzzer found a failure" >&2
    exit 1
fi
