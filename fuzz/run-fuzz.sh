#!/usr/bin/env bash
# Builds the libFuzzer targets into their own build folder and runs each for a bounded time.
#   fuzz/run-fuzz.sh [seconds per target] [target...]     (default 25 s, every target)
# Targets: picture (the BMP reader), recovery (the file of unsaved work), scheme_kde,
# scheme_gtk, scheme_windows (the colour scheme readers), skinfix (a skin file as the contrast
# fix reads it), package (a skin package as one .zip file). Exits non-zero when a fuzzer finds a crash, a hang, memory beyond the limit
# or a broken invariant; the input that did it is left as build-fuzz/<target>-crash-*.
set -euo pipefail

seconds="${1:-25}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(picture recovery scheme_kde scheme_gtk scheme_windows skinfix package)
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VSC_FUZZ_BUILD:-$root/build-fuzz}"
jobs="${VSC_JOBS:-2}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DVSC_FUZZ=ON -DVSC_BUILD_TESTS=OFF -DVSC_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" $(printf -- "--target fuzz_%s " "${targets[@]}") -j"$jobs"

# Seeds of the picture reader in the common bitmap forms, when ImageMagick is there to make them.
seed_picture() {
    command -v convert >/dev/null 2>&1 || return 0
    local corpus="$1" src=(-size 7x5 gradient:navy-skyblue)
    convert "${src[@]}" BMP3:"$corpus/rgb24.bmp" || true
    convert "${src[@]}" -type Palette BMP3:"$corpus/pal8.bmp" || true
    convert "${src[@]}" -type Palette -colors 12 BMP3:"$corpus/pal4.bmp" || true
    convert "${src[@]}" -type Palette -compress RLE BMP3:"$corpus/rle8.bmp" || true
    convert "${src[@]}" -type Palette -colors 12 -compress RLE BMP3:"$corpus/rle4.bmp" || true
    convert "${src[@]}" -type Bilevel BMP3:"$corpus/mono.bmp" || true
    convert "${src[@]}" BMP2:"$corpus/core.bmp" || true
    convert "${src[@]}" -define bmp:subtype=RGB565 BMP:"$corpus/rgb565.bmp" || true
    convert "${src[@]}" -alpha set -channel A -evaluate set 50% BMP:"$corpus/argb32.bmp" || true
}

# Seeds of the recovery reader: one recovery as the editor writes it, with a short skin and a
# short picture.
seed_recovery() {
    printf 'Vorim Skin Creator recovery 1\nwritten 13\n1797503460000\nname 8\nBlue.vrk\ndocument 17\nBlue\r\n$00FF0000\r\n\npicture-kind 6\nbitmap\npicture 2\nBM\npicture-name 5\na.bmp\nend\n' \
        >"$1/blue.recovery"
}

# Seeds of a scheme reader: the tests' own small schemes of its format.
seed_schemes() {
    local corpus="$1" extension="$2"
    cp "$root"/tests/schemes/data/*."$extension" "$corpus"/ 2>/dev/null || true
}

# Seeds of the skin fix: the default skin, and a few lines of it in other forms.
seed_skinfix() {
    local corpus="$1"
    sed -n 's/.*"\(\$00[0-9A-F]*\|Tahoma\|NewSkin\)"},$/\1/p' "$root/src/skin/SkinSlots.cpp" \
        | sed 's/$/\r/' >"$corpus/default.vrk"
    printf 'A\r\n$00FFFFFF\n16245453\r  $00E75100\r\n0x00FF7C35\r\n' >"$corpus/forms.vrk"
}

failed=0
for target in "${targets[@]}"; do
    corpus="$build/$target-corpus"
    mkdir -p "$corpus"
    extra=()
    if [ -z "$(ls -A "$corpus")" ]; then
        case "$target" in
          picture) seed_picture "$corpus" ;;
          recovery) seed_recovery "$corpus" ;;
          scheme_kde) seed_schemes "$corpus" colors ;;
          scheme_gtk) seed_schemes "$corpus" css ;;
          scheme_windows) seed_schemes "$corpus" theme ;;
          skinfix) seed_skinfix "$corpus" ;;
          package) cp "$root"/fuzz/package/seeds/*.zip "$corpus"/ ;;
        esac
    fi
    case "$target" in
      picture) binary="$build/fuzz/picture/fuzz_picture"; max_len=65536 ;;
      recovery) binary="$build/fuzz/recovery/fuzz_recovery"; max_len=65536 ;;
      skinfix) binary="$build/fuzz/skinfix/fuzz_skinfix"; max_len=8192 ;;
      package) binary="$build/fuzz/package/fuzz_package"; max_len=16384; extra=(-dict="$root/fuzz/package/zip.dict") ;;
      scheme_gtk) binary="$build/fuzz/schemes/fuzz_$target"; max_len=16384; extra=(-dict="$root/fuzz/schemes/gtk.dict") ;;
      *) binary="$build/fuzz/schemes/fuzz_$target"; max_len=16384; extra=(-dict="$root/fuzz/schemes/ini.dict") ;;
    esac
    log="$build/$target-fuzz.log"
    echo "fuzzing $target for $seconds s (log: $log)"
    if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="$build/$target-" "${extra[@]}" "$corpus" >"$log" 2>&1; then
        grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|Done [0-9]+ runs" "$log" || tail -n 3 "$log"
    else
        tail -n 60 "$log" >&2
        echo "the $target fuzzer found a failure" >&2
        failed=1
    fi
done
exit "$failed"
