#!/usr/bin/env bash
# Builds the Debian package with "cpack -G DEB" and checks it with dpkg-deb: its name and
# version, its dependencies (found by dpkg-shlibdeps, plus fonts-wine), and that it holds the
# installation's files under /usr, with the fontconfig rule enabled in /etc; then with lintian,
# which must find neither an error nor a warning.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
debs=("$work"/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb in $work"
deb=${debs[0]}
version=$(sed -n 's/^project(VorimSkinCreator VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
[ "$(basename "$deb")" = "vorim-skin-creator_${version}_$(dpkg --print-architecture).deb" ] || fail "package file $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vorim-skin-creator ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
depends=$(field Depends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//')
for package in fonts-wine fontconfig libqt6widgets6 libqt6gui6 libqt6core6 libfontconfig1 libc6; do
  grep -qxF "$package" <<<"$depends" || fail "Depends has no $package: $(field Depends)"
done
[ "$(field Recommends)" = qt6-translations-l10n ] || fail "Recommends: $(field Recommends)"

# The installation's files, under /usr, the rule's link in /etc; nothing else.
grep -v '^#' "$here/installed-files.txt" | sed 's|^etc/|/etc/|; t; s|^|/usr/|' | sort >"$work/expected"
dpkg-deb -c "$deb" | grep -v '/$' | awk '{print $6}' | sed 's|^\./|/|' | sort >"$work/packaged"
diff -u "$work/expected" "$work/packaged" || fail "the packaged files differ from installed-files.txt"
link=$(dpkg-deb -c "$deb" | awk '$6 == "./etc/fonts/conf.d/65-vorim-wine-fonts.conf" {print $1, $8}')
[ "$link" = "lrwxrwxrwx /usr/share/fontconfig/conf.avail/65-vorim-wine-fonts.conf" ] || fail "the rule's link: $link"
dpkg-deb -c "$deb" | awk '$6 == "./usr/bin/VorimSkinCreator" {print $1}' | grep -qx -- '-rwxr-xr-x' || fail "the program is not executable"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/vorim-skin-creator/copyright | grep -qxF 'License: Expat' \
  || fail "the package's copyright file does not give the MIT (Expat) licence"
# The manual page and the completion, as the package unpacks them.
dpkg-deb -x "$deb" "$work/root"
manual=$(LC_ALL=C.UTF-8 MANPATH=$work/root/usr/share/man man --warnings vorim-skin 2>"$work/man.log") \
  || fail "man vorim-skin: $(cat "$work/man.log")"
[ ! -s "$work/man.log" ] || fail "man vorim-skin: $(cat "$work/man.log")"
grep -q 'vorim-skin - check, diff, fix, generate, import, render and pack skins' <<<"$manual" || fail "the packaged manual page is not shown"
manual=$(LC_ALL=C.UTF-8 MANPATH=$work/root/usr/share/man man --warnings VorimSkinCreator 2>"$work/man.log") \
  || fail "man VorimSkinCreator: $(cat "$work/man.log")"
[ ! -s "$work/man.log" ] || fail "man VorimSkinCreator: $(cat "$work/man.log")"
grep -q 'VorimSkinCreator - skin editor for the Vorim application' <<<"$manual" || fail "the editor's manual page is not shown"
bash -c '. "$1" && complete -p vorim-skin' bash "$work/root/usr/share/bash-completion/completions/vorim-skin" >/dev/null \
  || fail "the packaged completion does not load"
# Debian's own checks of the package (its changelog, manual pages, maintainer scripts...).
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 \
  || fail "lintian: $(grep -v 'root privileges' "$work/lintian.log")"
! grep -E '^[EW]: ' "$work/lintian.log" || fail "lintian reports errors or warnings"
echo "$(basename "$deb"): Depends: $(field Depends)"
