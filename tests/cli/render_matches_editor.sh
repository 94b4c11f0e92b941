#!/usr/bin/env bash
# Opens skins with "Открыть" in the real editor under Xvfb and compares the preview in its
# window, pixel for pixel, with what "vorim-skin render" draws for the same files; once at the
# normal size and once with the editor at twice the size and --scale 2.
#   render_matches_editor.sh VorimSkinCreator vorim-skin
set -euo pipefail
editor=$1
tool=$2
. "$(dirname "$0")/../../scripts/xvfb-lib.sh"
fail() { echo "FAIL: $*" >&2; [ -f "$work/app.log" ] && cat "$work/app.log" >&2; exit 1; }

# The preview's place in the window's client area, and its size.
area_left=784
area_width=233
area_height=689

# A skin of 59 lines with colours of every kind: plain, the marker, system colours, and a
# font the machine lacks; then one whose colour line stops the refresh, and a short one.
skin_lines() {
  echo "Gallery"
  for i in $(seq 1 44); do
    case $i in
      7) echo '$20000000' ;;
      12) echo '$FF00000F' ;;
      25) echo '$8000000D' ;;
      *) echo $(( (i * 0x3F1A27 + 0x102030) & 0xFFFFFF )) ;;
    esac
  done
  for i in $(seq 45 58); do
    case $i in
      50) echo 'MS Sans Serif' ;;
      52) echo 'Vorim No Such Face' ;;
      57) echo 'DejaVu Serif' ;;
      *) echo Tahoma ;;
    esac
  done
}
skin_lines | sed 's/$/\r/' > "$work/gallery.vrk"
sed '21s/.*/12x\r/; 30s/.*/abc\r/' "$work/gallery.vrk" > "$work/stops.vrk"
sed '41,$d' "$work/gallery.vrk" > "$work/short.vrk"
cp "$editor" "$work/VorimSkinCreator"

# compare_with_editor SCALE SKIN...: opens each skin in a new editor and compares.
compare_with_editor() {
  local scale=$1; shift
  local skin top= ae best
  for skin in "$@"; do
    local png="$work/${skin%.vrk}-$scale.png"
    set +e
    env -u DISPLAY "$tool" render "$work/$skin" -o "$png" --scale "$scale" 2>"$work/tool.log"
    local code=$?
    set -e
    case $skin in stops.vrk|short.vrk) [ $code = 1 ] || fail "render of $skin: exit code $code" ;;
                  *) [ $code = 0 ] || fail "render of $skin: exit code $code: $(cat "$work/tool.log")" ;; esac
    [ "$(identify -format %wx%h "$png")" = "$((area_width * scale))x$((area_height * scale))" ] \
      || fail "render of $skin at scale $scale: size $(identify -format %wx%h "$png")"

    QT_SCALE_FACTOR=$scale start_editor "$work/VorimSkinCreator" "$work/app.log"
    wait_for_main_window || fail "no main window"
    xdotool mousemove 0 0
    focus_main_window || fail "no keyboard focus"
    xdotool key --clearmodifiers ctrl+o
    local dialog
    dialog=$(wait_for_dialog_other_than) || fail "no open dialog"
    type_into_dialog "$dialog" "$work/$skin" || fail "typing into the open dialog"
    wait_for 60 eval '! program_dialogs | grep -qx "$dialog"' \
      || fail "the open dialog stayed; $(shown_windows)"
    # A skin the refresh stops on is reported once, by Open; the box is answered before the
    # window is looked at.
    case $skin in stops.vrk|short.vrk) answer_message_box || fail "$skin: no message" ;; esac

    # Until the preview shows what the tool drew (the refresh runs until it has nothing left to
    # change). The menu bar's height comes from the fonts: find the area's top once, then
    # hold to it.
    best=
    shows_render() {
      message_box >/dev/null && fail "$skin: a message after Open's"
      import -window "$wid" "$work/window.png"
      local y candidates=${top:-$(seq 0 $((80 * scale)))}
      for y in $candidates; do
        ae=$(compare -metric AE "$png" \
               \( "$work/window.png" -crop "$((area_width * scale))x$((area_height * scale))+$((area_left * scale))+$y" +repage \) \
               null: 2>&1 || true)
        [ -z "$best" ] || [ "${ae%% *}" -lt "${best%% *}" ] 2>/dev/null && best="$ae at y $y"
        if [ "$ae" = 0 ]; then top=$y; return 0; fi
      done
      return 1
    }
    wait_for 60 shows_render || { cp "$work/window.png" /tmp/render_matches_editor-window.png;
                                  cp "$png" /tmp/render_matches_editor-render.png;
                                  fail "$skin at scale $scale differs from the editor's window (fewest differing pixels: $best)"; }
    kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=
    echo "$skin at scale $scale: the same pixels as the editor's window (area top at y $top)"
  done
}

start_xvfb 2600x1800x24 || fail "no X server"
compare_with_editor 1 gallery.vrk stops.vrk short.vrk
compare_with_editor 2 gallery.vrk
