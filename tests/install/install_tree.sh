#!/usr/bin/env bash
# Installs the build into a scratch folder with "cmake --install" and checks what it holds:
# every file, the desktop entry, the metainfo, the skin file type, the icon sizes and the
# fontconfig rule, each with the desktop's own tools. Then runs the installed editor, under
# Xvfb, as a user who cannot write beside it, and builds a skin package with "Создать скин".
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
. "$source_dir/scripts/xvfb-lib.sh"
fail() { echo "FAIL: $*" >&2; [ -f "$work/app.log" ] && cat "$work/app.log" >&2; exit 1; }

chmod 755 "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install"; }

# Every file, and nothing beside them.
grep -v '^#' "$here/installed-files.txt" | sort >"$work/expected"
(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" || fail "the installed files differ from installed-files.txt"

app=org.vorim.SkinCreator
desktop=$prefix/share/applications/$app.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
for line in 'Name=Vorim Skin Creator' 'Name[ru]=Vorim Skin Creator' 'Comment[ru]=Создание скинов для Vorim: цвета и шрифты с предпросмотром' \
            'MimeType=application/x-vorim-skin;application/zip;inode/directory;' 'Exec=VorimSkinCreator %f' "Icon=$app"; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry has no line: $line"
done
grep -q '^Comment=[^ ]' "$desktop" || fail "the desktop entry has no English comment"
[ -x "$prefix/bin/$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")" ] || fail "Exec does not name the installed program"

appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$prefix/share/metainfo/$app.metainfo.xml" \
  || fail "the metainfo does not launch the desktop entry"
grep -q '<image>https://[^<]*/docs/screenshot\.png</image>' "$prefix/share/metainfo/$app.metainfo.xml" \
  || fail "the metainfo does not show the README's screenshot"
[ -f "$source_dir/docs/screenshot.png" ] || fail "no docs/screenshot.png"
for line in '<project_license>MIT</project_license>' '<metadata_license>CC0-1.0</metadata_license>'; do
  grep -qF "$line" "$prefix/share/metainfo/$app.metainfo.xml" || fail "the metainfo has no $line"
done

# The licence: Debian's machine-readable copyright file, whose licence text is LICENSE's.
copyright=$prefix/share/doc/vorim-skin-creator/copyright
grep -qxF 'Copyright: 2026 The Vorim Skin Creator developers' "$copyright" || fail "the copyright file names no holder"
awk 'text { sub(/^ /, ""); sub(/^\.$/, ""); print } /^License: Expat$/ && previous == "" { text = 1 } { previous = $0 }' \
  "$copyright" >"$work/licence"
sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" | diff -u - "$work/licence" \
  || fail "the copyright file's licence text is not LICENSE's"

# The skin file type, as a desktop's MIME database sees it.
update-mime-database "$prefix/share/mime" || fail "update-mime-database"
grep -qxF '50:application/x-vorim-skin:*.vrk' "$prefix/share/mime/globs2" || fail "*.vrk is not application/x-vorim-skin"
grep -qxF 'application/x-vorim-skin text/plain' "$prefix/share/mime/subclasses" || fail "a skin is not text"

for png in "$prefix"/share/icons/hicolor/*x*/apps/$app.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  [ "$(identify -format '%wx%h' "$png")" = "$size" ] || fail "$png is not $size"
done

# The rule: its link in conf.d leads to the installed file, which shows fonts-wine's faces.
rule=65-vorim-wine-fonts.conf
cmp -s "$(readlink -f "$prefix/etc/fonts/conf.d/$rule")" "$source_dir/scripts/fontconfig/$rule" \
  || fail "etc/fonts/conf.d/$rule does not lead to the installed rule"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><include>$prefix/etc/fonts/conf.d</include><cachedir>$work/fc-cache</cachedir></fontconfig>
CONF
faces=$(FONTCONFIG_FILE=$work/fonts.conf fc-list : family)
for face in Tahoma 'MS Sans Serif'; do
  grep -qxF "$face" <<<"$faces" || fail "the installed rule does not show $face"
done

# The manual page, as man finds it in the installation, and the completion, as
# bash-completion loads it (by the command's name, from inside a function).
manual=$(LC_ALL=C.UTF-8 MANPATH=$prefix/share/man man --warnings vorim-skin 2>"$work/man.log") \
  || fail "man vorim-skin: $(cat "$work/man.log")"
[ ! -s "$work/man.log" ] || fail "man vorim-skin: $(cat "$work/man.log")"
grep -q 'vorim-skin - check, diff, fix, generate, import, render and pack skins' <<<"$manual" || fail "man vorim-skin shows no manual page"
completion=$(bash -c 'load() { . "$1"; }; load "$1" && complete -p vorim-skin && cd "$2" && COMP_WORDS=(vorim-skin "") COMP_CWORD=1 && _vorim_skin && echo "${COMPREPLY[*]}"' \
  bash "$prefix/share/bash-completion/completions/vorim-skin" "$work") || fail "the installed completion does not load"
grep -qxF 'check diff render pack fix generate import' <<<"$(tail -n 1 <<<"$completion")" || fail "the installed completion does not complete the commands: $completion"
# The installed tool finds its module, which draws.
printf 'Installed\r\n' >"$work/one.vrk"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
  "$prefix/bin/vorim-skin" render "$work/one.vrk" -o "$work/one.png" >/dev/null 2>"$work/render.log" || true
[ -s "$work/one.png" ] || fail "the installed vorim-skin render drew nothing: $(cat "$work/render.log")"

# The installed editor, run by a user who cannot write in its folder.
home=$work/home
mkdir -p "$home"
if [ "$(id -u)" = 0 ]; then
  chown nobody "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  chmod a-w "$prefix/bin"
  trap 'chmod u+w "$prefix/bin"; cleanup_xvfb' EXIT
  as_user=()
fi
cat >"$work/editor" <<RUN
#!/bin/sh
exec ${as_user[*]} env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config" "$prefix/bin/VorimSkinCreator"
RUN
chmod 755 "$work/editor"

start_xvfb || fail "no X server"
start_editor "$work/editor" "$work/app.log"
wait_for_main_window || fail "no main window"

press() {   # press KEY in the window named NAME, once it is shown and has the keyboard focus
  local name=$1 key=$2 w=
  wait_for 60 eval 'w=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true); [ -n "$w" ]' \
    || fail "no window \"$name\""
  wait_for 60 eval 'xdotool windowfocus --sync "$w" 2>/dev/null; [ "$(xdotool getwindowfocus 2>/dev/null)" = "$w" ]' \
    || fail "the window \"$name\" does not take the keyboard focus"
  xdotool key --clearmodifiers "$key"
}
skins=$home/data/Vorim\ Skin\ Creator/Skins
press '^Vorim Skin Creator 1\.1\.02 beta' ctrl+b
press '^Информация скина$' Return
wait_for 60 eval '[ -f "$skins/NewSkin/PanBg.bmp" ]' || true
for file in Info.ini View.vrk PanBg.bmp; do
  [ -f "$skins/NewSkin/$file" ] || fail "no $file in $skins/NewSkin"
done
[ ! -e "$prefix/bin/Skins" ] || fail "a Skins folder was made beside the installed program"
echo "the package was built in $skins/NewSkin"

press '^Vorim Skin Creator$' Return

# F1 shows the installed guide, with its pictures beside it.
press '^Vorim Skin Creator 1\.1\.02 beta' F1
guide=
for _ in $(seq 100); do
  guide=$(xdotool search --onlyvisible --name '^Руководство$' 2>/dev/null | head -n 1 || true)
  [ -n "$guide" ] && break
  sleep 0.1
done
[ -n "$guide" ] || fail "F1 did not show the guide"
grep -q '^!\[[^]]*\](images/preview\.png)$' "$prefix/share/vorim-skin-creator/guide/guide.md" \
  || fail "the installed guide does not show its pictures"
echo "F1 showed the installed guide"
press '^Руководство$' Escape
close_editor() {
  press '^Vorim Skin Creator 1\.1\.02 beta' Escape
  wait_for 60 eval '! kill -0 "$app_pid" 2>/dev/null' || true
  kill -0 "$app_pid" 2>/dev/null && fail "Esc did not close the program"
  set +e
  wait "$app_pid"
  local code=$?
  set -e
  app_pid=
  [ "$code" = 0 ] || fail "exit code $code"
}
close_editor

# "Open with": the file given to the program is opened at once, and a colour line that does
# not convert is reported in the error box as Open reports it.
printf 'Bad\r\nred\r\n' >"$work/Bad.vrk"
chmod 644 "$work/Bad.vrk"
sed -i "s|VorimSkinCreator\"\$|VorimSkinCreator\" \"$work/Bad.vrk\"|" "$work/editor"
grep -q 'Bad.vrk"$' "$work/editor" || fail "the file was not put on the command line"
start_editor "$work/editor" "$work/app.log"
wait_for_main_window || fail "no main window"
press '^Vorim Skin Creator$' Return
echo "the file given on the command line was opened and its bad line reported"
close_editor
echo "installation checked"
