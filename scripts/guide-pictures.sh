#!/usr/bin/env bash
# Makes the user guide's pictures (docs/ru/images). Some are cut out of pictures of docs/ made
# by their own scripts: docs/screenshot.png (scripts/screenshot.sh), docs/marks.png
# (scripts/marks-screenshot.sh) and docs/compare.png (scripts/compare-screenshot.sh), docs/seed-gallery-dialog.png
# (scripts/gallery-screenshot.sh); run it
# again after grabbing those anew. The others are grabbed here under Xvfb, as a user works: the
# popup menu drawn beside the preview, the skin information dialog, the note of a setting the
# preview does not show, the tool bar on its background picture, the preview as a reader with
# deuteranopia sees it, the preview beside the saved one, the bar that offers unsaved work back,
# a colour scheme imported with its report, and the table of "Читаемость для всех".
#   scripts/guide-pictures.sh [path to VorimSkinCreator] [scheme to import]
# The scheme is KDE's Breeze Dark by default (Debian's plasma-workspace installs it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
docs=$(cd "$here/../docs" && pwd)
exe=$(readlink -f "${1:-build/release/src/app/VorimSkinCreator}")
scheme=$(readlink -f "${2:-/usr/share/color-schemes/BreezeDark.colors}")
[ -f "$scheme" ] || { echo "no scheme to import at $scheme" >&2; exit 1; }
out=$docs/ru/images
mkdir -p "$out"
grabs=$(mktemp -d)
trap 'rm -rf "$grabs"' EXIT
cp "$docs/screenshot.png" "$docs/marks.png" "$docs/compare.png" "$docs/seed-gallery-dialog.png" "$grabs/"
"$here/marks-screenshot.sh" "$exe" "$grabs/menu.png" 345 485 >/dev/null
"$here/scheme-screenshot.sh" "$exe" "$scheme" "$grabs/scheme.png" >/dev/null
"$here/readability-screenshot.sh" "$exe" "$grabs/table.png" >/dev/null
# Esc with a colour picked, and the next start: the bar offering the work back.
"$here/../tests/xvfb/recover_after_escape.sh" "$exe" "$grabs" >/dev/null
(
  . "$here/xvfb-lib.sh"
  start_xvfb
  cp "$exe" "$work/VorimSkinCreator"
  start_editor "$work/VorimSkinCreator" /dev/null
  wait_for_main_window
  grab_settled "$work/start.png"

  # "Предпросмотр" opened, then the keys: Down to the item, Right into a submenu.
  preview_item() {
    focus_main_window
    xdotool mousemove --window "$wid" 138 10 click 1
    sleep 0.3
    xdotool key --clearmodifiers "$@"
  }
  # The pointer on "Кнопка (верх)", a colour the preview does not paint.
  xdotool mousemove --window "$wid" 60 70
  grab_settled "$grabs/note.png" "$work/start.png"
  xdotool mousemove --window "$wid" 700 725
  grab_settled "$work/start.png"
  # "Показывать фон панели инструментов" on, and off again.
  preview_item Down Down Down Down Return
  grab_settled "$grabs/toolbar-picture.png" "$work/start.png"
  preview_item Down Down Down Down Return
  grab_settled "$work/start.png" "$grabs/toolbar-picture.png"
  # "Зрение" → "Дейтеранопия", and back to "Обычное".
  preview_item Down Down Down Right Down Down Return
  grab_settled "$grabs/vision.png" "$work/start.png"
  preview_item Down Down Down Right Return
  grab_settled "$work/start.png" "$grabs/vision.png"
  # Black picked for "Цвет панели и осн. цвет (начало)", then "Рядом с сохранённым".
  shown() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
  alone=$(shown)
  xdotool mousemove --window "$wid" 281 406 click 1
  wait_for 30 eval '[ "$(shown)" -gt "$alone" ]'
  palette=$(xdotool search --onlyvisible --pid "$app_pid" | grep -vx "$wid" | head -n 1)
  xdotool mousemove --window "$palette" 12 37 click 1
  wait_for 30 eval '[ "$(shown)" = "$alone" ]'
  xdotool mousemove --window "$wid" 700 725
  grab_settled "$work/picked.png" "$work/start.png"
  preview_item Down Down Down Down Down Return
  grab_settled "$grabs/side-by-side.png" "$work/picked.png"

  # The skin information dialog, as "Создать скин" (Ctrl+B) shows it.
  focus_main_window
  xdotool key --clearmodifiers ctrl+b
  dialog=$(wait_for_window_other_than "$wid")
  sleep 1
  import -window "$dialog" "$grabs/skin-info.png"
)
# Pictures wider than the guide's window shows whole are narrowed to 720 pixels.
cut() {   # cut GRAB GEOMETRY NAME
  convert "$grabs/$1" -crop "$2" +repage -filter Lanczos -resize '720x>' -strip "$out/$3.png"
}
narrow() {   # narrow GRAB NAME
  convert "$grabs/$1" -filter Lanczos -resize '720x>' -strip "$out/$2.png"
}
narrow screenshot.png                    window          # the whole main window
cut screenshot.png  236x688+784+30       preview         # the whole preview
cut screenshot.png  236x62+784+40        toolbar         # the tool bar and the "Быстрый доступ" header
cut screenshot.png  236x345+784+122      xp-bars         # the two XP bars
cut screenshot.png  236x105+784+468      panel-bottom    # the panel's texts and the progress bar
cut screenshot.png  236x145+784+575      labels          # the labels and the status bar
cut screenshot.png  236x50+302+297       warning         # two readability warnings beside their settings
cut marks.png       236x345+784+122      marks           # the marks of "Цвет элем. при наведении"
cut menu.png        148x142+632+110      popup-menu      # the popup menu, "Сохранить..." under the pointer
cut skin-info.png   309x228+0+0          skin-info       # the skin information dialog
cut note.png        236x200+784+30       unshown-note    # the top of the preview with its note
cut toolbar-picture.png 236x62+784+40    toolbar-picture # the tool bar on the starting picture
cut vision.png      236x688+784+30       vision          # the preview in deuteranopia
cut side-by-side.png 484x688+784+30      side-by-side    # the saved skin and the current one
cut side-by-side.png 290x24+8+394        saved-dot       # the dot beside a setting that differs
cut recovery-bar.png 776x36+0+20         recovery-bar    # the bar offering unsaved work back
cut scheme.png      236x688+784+30       scheme-import   # the preview of Breeze Dark imported
narrow scheme-report.png                 scheme-report   # the import's report
narrow table.png                         readability-table
narrow compare.png                       compare
narrow seed-gallery-dialog.png           seed-gallery    # the variants of a green seed
echo "made in $out"
