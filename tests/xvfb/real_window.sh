#!/usr/bin/env bash
# Starts the editor in a real X window under Xvfb from a folder of its own, waits for the
# main window, checks the Skins folders made beside the executable and closes it with Esc.
set -euo pipefail
exe=$1
. "$(dirname "$0")/../../scripts/xvfb-lib.sh"
fail() { echo "FAIL: $*" >&2; [ -f "$work/app.log" ] && cat "$work/app.log" >&2; exit 1; }

cp "$exe" "$work/VorimSkinCreator"
mkdir -p "$work/Skins/Existing" && echo keep > "$work/Skins/Existing/file.txt"

start_xvfb || fail "no X server"
start_editor "$work/VorimSkinCreator" "$work/app.log"
wait_for_main_window || fail "no main window"
echo "main window: $(xdotool getwindowname "$wid")"

[ -d "$work/Skins" ] || fail "no Skins folder beside the executable"
[ -d "$work/Skins/NewSkin" ] || fail "no Skins/NewSkin folder beside the executable"
[ "$(cat "$work/Skins/Existing/file.txt")" = keep ] || fail "an existing Skins folder was changed"

escape_ends_program || fail "closing with Esc"
echo "the program closed with Esc, exit code 0"
