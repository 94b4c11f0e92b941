#!/usr/bin/env bash
# Builds one reader's fuzzer into the fuzzers' own build folder and runs it for a bounded time.
#   fuzz/run-fuzz.sh <reader> [seconds]      (default 60)
# The readers: picture (the BMP reader and writer), recovery (the file of unsaved work),
# skinfix (a skin file as `vorim-skin fix` and the contrast fix read it).
# Exits non-zero when the fuzzer finds a crash, a leak of the limits or a round-trip mismatch;
# the input that did it is left as build-fuzz/<reader>-crash-*.
set -euo pipefail

reader="${1:?usage: $0 picture|recovery|skinfix [seconds]}"
seconds="${2:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VSC_FUZZ_BUILD:-$root/build-fuzz}"
jobs="${VSC_JOBS:-2}"

case "$reader" in
  picture|recovery|skinfix) ;;
  *) echo "no fuzzer for '$reader'" >&2; exit 64 ;;
esac

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DVSC_FUZZ=ON -DVSC_BUILD_TESTS=OFF -DVSC_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "fuzz_$reader" -j"$jobs"

corpus="$build/$reader-corpus"
mkdir -p "$corpus"
if [ -z "$(ls -A "$corpus")" ]; then
  case "$reader" in
    picture)
      # Seeds in the common forms, when ImageMagick is there to make them.
      if command -v convert >/dev/null 2>&1; then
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
      fi ;;
    recovery)
      # One recovery as the editor writes it, with a short skin and a short picture.
      printf 'Vorim Skin Creator recovery 1\nwritten 13\n1797503460000\nname 8\nBlue.vrk\ndocument 17\nBlue\r\n$00FF0000\r\n\npicture-kind 6\nbitmap\npicture 2\nBM\npicture-name 5\na.bmp\nend\n' \
        >"$corpus/blue.recovery" ;;
    skinfix)
      # The default skin, and a few lines of it in other forms.
      sed -n 's/.*"\(\$00[0-9A-F]*\|Tahoma\|NewSkin\)"},$/\1/p' "$root/src/skin/SkinSlots.cpp" \
        | sed 's/$/\r/' >"$corpus/default.vrk"
      printf 'A\r\n$00FFFFFF\n16245453\r  $00E75100\r\n0x00FF7C35\r\n' >"$corpus/forms.vrk" ;;
  esac
fi

log="$build/$reader-fuzz.log"
echo "fuzzing the $reader reader for $seconds s (log: $log)"
if "$build/fuzz/$reader/fuzz_$reader" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/$reader-" "$corpus" >"$log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|Done [0-9]+ runs" "$log" || tail -n 3 "$log"
else
    tail -n 60 "$log" >&2
    echo "the $reader fuzzer found a failure" >&2
    exit 1
fi
