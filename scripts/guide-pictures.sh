#!/usr/bin/env bash
# Cuts the user guide's pictures (docs/ru/images) out of the two grabs of the main window,
# docs/screenshot.png (scripts/screenshot.sh) and docs/marks.png (scripts/marks-screenshot.sh),
# and out of two grabs made here under Xvfb: the main window with the pointer on "Наведенная
# рамка" (the popup menu drawn beside the preview), and the skin information dialog. Run it
# again after grabbing the first two anew.
#   scripts/guide-pictures.sh [path to VorimSkinCreator]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
docs=$(cd "$here/../docs" && pwd)
exe=$(readlink -f "${1:-build/release/src/app/VorimSkinCreator}")
out=$docs/ru/images
mkdir -p "$out"
grabs=$(mktemp -d)
trap 'rm -rf "$grabs"' EXIT
cp "$docs/screenshot.png" "$docs/marks.png" "$grabs/"
"$here/marks-screenshot.sh" "$exe" "$grabs/menu.png" 345 485 >/dev/null
# The skin information dialog, as "Создать скин" (Ctrl+B) shows it.
(
  . "$here/xvfb-lib.sh"
  start_xvfb
  cp "$exe" "$work/VorimSkinCreator"
  start_editor "$work/VorimSkinCreator" /dev/null
  wait_for_main_window
  xdotool windowfocus --sync "$wid" key ctrl+b
  dialog=
  for _ in $(seq 100); do
    dialog=$(xdotool search --onlyvisible --name '^Информация скина$' | head -n 1 || true)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] || { echo "no skin information dialog" >&2; exit 1; }
  sleep 1
  import -window "$dialog" "$grabs/skin-info.png"
)
cut() {   # cut GRAB GEOMETRY NAME
  convert "$grabs/$1" -crop "$2" +repage -strip "$out/$3.png"
}
cut screenshot.png 236x688+784+30  preview        # the whole preview
cut screenshot.png 236x62+784+40   toolbar        # the tool bar and the "Быстрый доступ" header
cut screenshot.png 236x345+784+122 xp-bars        # the two XP bars
cut screenshot.png 236x105+784+468 panel-bottom   # the panel's texts and the progress bar
cut screenshot.png 236x145+784+575 labels         # the labels and the status bar
cut screenshot.png 236x50+302+297  warning        # two readability warnings beside their settings
cut marks.png      236x345+784+122 marks          # the marks of "Цвет элем. при наведении"
cut menu.png       148x142+632+110 popup-menu     # the popup menu, "Сохранить..." under the pointer
cut skin-info.png  309x228+0+0     skin-info      # the skin information dialog
echo "cut into $out"
