#!/usr/bin/env bash
# Vorim Skin Creator: install what is missing, build, then start the editor or run the tests.
#   ./setup.sh run    install, build (Release) and start the editor
#   ./setup.sh test   install, build and run every test (also an ASan/UBSan build and a
#                     bounded fuzzing run of each reader of outside files)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"

mode=${1:-}
case "$mode" in
  run|test) ;;
  *) echo "usage: $0 run|test" >&2; exit 64 ;;
esac

if [ "$mode" = run ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display available (DISPLAY is not set): the editor needs a graphical session." >&2
  echo "Start it from a desktop session, or run the tests with: $0 test" >&2
  exit 2
fi

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; elif command -v sudo >/dev/null; then sudo "$@";
  else echo "Installing packages needs root: run this as root." >&2; exit 1; fi
}

# Each package, and why:
packages=(
  cmake ninja-build g++            # the build
  qt6-base-dev qt6-base-dev-tools  # Qt 6 Widgets and its tools (moc, rcc)
  libgl-dev                        # needed by Qt6Gui's CMake package
  fontconfig fonts-wine            # the Windows faces Tahoma and MS Sans Serif
  fonts-dejavu-core                # the tests' own font set-up uses its faces
  fonts-dejavu-extra               # and DejaVu Sans Condensed, a font known by a second family name
  libfontconfig-dev pkg-config     # the desktop's face enumeration and substitution table
  xvfb xauth x11-utils xdotool     # the real-window test and the screenshot
  libx11-dev                       # the idle benchmark's probe that times a window's mapping
  imagemagick                      # the screenshot grabs the window to a PNG; the install test measures the icons
  clang libclang-rt-14-dev         # the libFuzzer runs of the readers of outside files
  qt6-translations-l10n            # Qt's own dialogs in the desktop's language
  librsvg2-bin                     # the build renders the icon's PNG sizes from its SVG
  desktop-file-utils appstream     # the install test validates the desktop entry and the metainfo
  shared-mime-info                 # the install test reads the skin file type as a desktop does
  dpkg-dev file                    # cpack's .deb: dpkg-shlibdeps finds the library dependencies
  man-db                           # the manual page test formats vorim-skin(1) with man --warnings (and groff)
  lintian                          # the package test checks the .deb with Debian's own checker
  libzip-dev                       # skin packages as one .zip file: read (bounded, checked) and written by libzip
  bsdutils                         # script: the command-line test's pseudo-terminal (essential, always there)
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# fonts-wine keeps its faces in a folder of its own; make them visible to every program.
conf=/etc/fonts/conf.d/65-vorim-wine-fonts.conf
if ! cmp -s "$here/scripts/fontconfig/65-vorim-wine-fonts.conf" "$conf"; then
  as_root install -m 0644 "$here/scripts/fontconfig/65-vorim-wine-fonts.conf" "$conf"
  as_root fc-cache -f >/dev/null
fi

jobs=$(nproc)
if [ "$mode" = run ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVSC_BUILD_TESTS=OFF -DVSC_BUILD_BENCH=OFF
  cmake --build build/release --target VorimSkinCreator -j "$jobs"
  if [ -n "${DISPLAY:-}" ] && ! timeout 10 xdpyinfo >/dev/null 2>&1; then
    echo "The display $DISPLAY cannot be reached: the editor needs a graphical session." >&2
    exit 2
  fi
  exec build/release/src/app/VorimSkinCreator
fi

# The release folder is shared with "run", which builds it without tests: ask for them.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVSC_BUILD_TESTS=ON -DVSC_BUILD_BENCH=ON
cmake --build build/release -j "$jobs"
(cd build/release && ctest --output-on-failure --no-tests=error -j "$jobs")

# A bounded fuzzing run of each reader of outside files, VSC_FUZZ_SECONDS each: the picture and
# the colour schemes the user picks, the recovery left in the state folder, and the skin file as
# the contrast fix reads it.
fuzz/run-fuzz.sh "${VSC_FUZZ_SECONDS:-25}"

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVSC_SANITIZE=ON -DVSC_BUILD_TESTS=ON -DVSC_BUILD_BENCH=OFF
cmake --build build/asan -j "$jobs"
(cd build/asan && ctest --output-on-failure --no-tests=error -j "$jobs")

