#!/usr/bin/env bash
# Cuts the user guide's pictures (docs/ru/images) out of the two grabs of the main window,
# docs/screenshot.png (scripts/screenshot.sh) and docs/marks.png (scripts/marks-screenshot.sh).
# Run it again after grabbing those anew.
set -euo pipefail
docs=$(cd "$(dirname "$0")/../docs" && pwd)
out=$docs/ru/images
mkdir -p "$out"
cut() {   # cut SOURCE GEOMETRY NAME
  convert "$docs/$1" -crop "$2" +repage -strip "$out/$3.png"
}
cut screenshot.png 236x688+784+30  preview        # the whole preview
cut screenshot.png 236x62+784+40   toolbar        # the tool bar and the "Быстрый доступ" header
cut screenshot.png 236x345+784+122 xp-bars        # the two XP bars
cut screenshot.png 236x105+784+468 panel-bottom   # the panel's texts and the progress bar
cut screenshot.png 236x145+784+575 labels         # the labels and the status bar
cut screenshot.png 236x50+302+297  warning        # two readability warnings beside their settings
cut marks.png      236x345+784+122 marks          # the marks of "Цвет элем. при наведении"
echo "cut into $out"
