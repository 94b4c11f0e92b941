# Shared by the scripts that run the editor in a real X window under Xvfb. Source it, then:
#   start_xvfb [WxHxD]         starts Xvfb on a free display (1280x1024x24) and exports DISPLAY
#   start_editor EXE LOG       starts the editor (sets app_pid)
#   wait_for_main_window       waits for the main window (sets wid)
#   program_dialogs            prints the ids of the program's shown dialogs (file dialogs,
#                              message boxes), not its popups or tooltips
#   wait_for_dialog_other_than ID...  waits for a dialog of the program other than those given
#                              and prints its id
#   wait_for_window_other_than ID...  waits for a window of the program other than those
#                              given (a dialog or a message box) and prints its id
#   file_command_of_skin_menu N FILE  runs the Nth item (separators left out) of the main window's "Скин"
#                              menu, types FILE into the file dialog it shows, and waits for
#                              the window that then opens (sets shown_window)
#   focus_dialog DIALOG        gives DIALOG the keyboard focus and waits until it has it
#   type_into_dialog DIALOG TEXT  waits until DIALOG has the keyboard focus, types TEXT into
#                              its name box (a file dialog's; none when empty) and presses
#                              Return; a completion list that takes the Return is closed and
#                              Return pressed again
#   escape_ends_program        presses Esc in the main window; fails unless the program then
#                              ends with exit code 0
#   wait_for SECONDS CMD...    runs CMD until it succeeds; fails after SECONDS (a bound for a
#                              program that never gets there, not a time to wait)
#   message_box                prints the id of the program's shown message box, if any
#   answer_message_box         waits for the program's message box, presses Return in it and
#                              waits until it is gone
#   shown_windows              prints the program's shown windows, the focused one and their
#                              titles (for a failure's message)
#   focus_main_window          gives the main window the keyboard focus and waits until it has it
#   grab_settled PNG [OTHER]   waits until the main window is painted (and, given OTHER, looks
#                              other than that PNG) and two grabs in a row agree; saves the last
# cleanup_xvfb (run on EXIT) ends both and removes $work.
xvfb_pid=
app_pid=
wid=
work=$(mktemp -d)
# The editor's settings and unsaved work go to folders of the run, never the user's.
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"

cleanup_xvfb() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  # Waited for: a server still shutting down would remove the socket of the next one to take
  # its display.
  if [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; then wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup_xvfb EXIT

start_xvfb() {
  # -noreset: the server would otherwise start over, refusing connections for a moment, when
  # xdpyinfo below leaves it.
  # The server itself takes the first free display number and writes it to fd 3 once it
  # accepts connections, so servers started side by side never share a number.
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local display=
  display_written() {
    display=$(head -n 1 "$work/display" 2>/dev/null || true)
    [ -n "$display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null
  }
  wait_for 60 display_written
  [ -n "$display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; return 1; }
  export DISPLAY=":$display"
  wait_for 60 eval 'xdpyinfo >/dev/null 2>&1' && return 0
  echo "Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  return 1
}

start_editor() {
  QT_QPA_PLATFORM=xcb "$1" >"$2" 2>&1 &
  app_pid=$!
}

wait_for_main_window() {
  main_window_shown() {
    wid=$(xdotool search --onlyvisible --name '^Vorim Skin Creator 1\.1\.02 beta' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] || ! kill -0 "$app_pid" 2>/dev/null
  }
  wait_for 120 main_window_shown || { echo "the main window did not appear" >&2; return 1; }
  [ -n "$wid" ] || { echo "the program ended before showing its window" >&2; return 1; }
}

# The program's shown dialogs (file dialogs and message boxes), other than the main window.
# Its popups (menus, lists, the colour palette) and tooltips are not dialogs: a tooltip shows
# wherever the pointer happens to rest long enough, and taken for a dialog it would get the
# keys meant for one.
program_dialogs() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    [ "$w" != "$wid" ] && xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' &&
      echo "$w"
  done
  return 0
}

wait_for_dialog_other_than() {
  local shown=
  new_dialog() {
    shown=$(program_dialogs | grep -vxF "$(printf '%s\n' "$@")" | head -n 1 || true)
    [ -n "$shown" ]
  }
  wait_for 60 new_dialog "$@" || { echo "no dialog appeared" >&2; return 1; }
  echo "$shown"
}

wait_for_window_other_than() {
  for _ in $(seq 100); do
    local w
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      case " $* " in *" $w "*) ;; *) echo "$w"; return 0 ;; esac
    done
    sleep 0.1
  done
  echo "no dialog appeared" >&2
  return 1
}

file_command_of_skin_menu() {
  local before downs=() menu dialog
  before=$(xdotool search --onlyvisible --pid "$app_pid" | tr '\n' ' ')
  for _ in $(seq "$1"); do downs+=(Down); done
  focus_main_window || return 1
  xdotool mousemove --window "$wid" 18 10 click 1                # "Скин"
  menu=$(wait_for_window_other_than $before "$wid") || return 1
  xdotool key --clearmodifiers "${downs[@]}" Return
  dialog=$(wait_for_dialog_other_than $before) || return 1
  type_into_dialog "$dialog" "$2" || return 1
  # The dialog's completion list may show for a moment as a window of its own: the window
  # that opens is the one shown once the dialog has gone.
  wait_for 60 eval '! xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -qx "$dialog"'
  shown_window=$(wait_for_window_other_than $before "$wid" "$dialog")
  xdotool windowfocus --sync "$shown_window"
}

# Keys pressed before the X server gives a new dialog the focus go to the window that had it
# (the main window, which the dialog blocks) and are lost: a path would lose its first
# characters and name another file.
focus_dialog() {
  local dialog=$1
  dialog_has_focus() {
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]
  }
  wait_for 60 dialog_has_focus || { echo "the dialog does not take the keyboard focus" >&2; return 1; }
}

# A list the program shows that is neither a dialog nor a tooltip, such as a file dialog's
# completion list (the colour palette is a tooltip window, menus are popup menus).
completion_list() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    [ "$w" = "$wid" ] && continue
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q 'DIALOG\|TOOLTIP\|MENU' || { echo "$w"; return 0; }
  done
  return 1
}

type_into_dialog() {
  local dialog=$1 text=$2 round
  focus_dialog "$dialog" || return 1
  [ -z "$text" ] || xdotool type --delay 5 "$text"
  xdotool key --clearmodifiers Return
  [ -n "$text" ] || return 0
  # A slow machine fills a file dialog's completion list late, for what was typed a moment
  # before, and the list then takes the Return (it only closes, or stays). While the dialog
  # and such a list stay, Esc closes the list (it holds the keyboard, so the dialog never sees
  # the key) and Return goes to the dialog again.
  dialog_shown() { program_dialogs | grep -qx "$dialog"; }
  stuck() { dialog_shown && completion_list >/dev/null; }
  for round in 1 2 3; do
    wait_for 5 eval '! dialog_shown' && return 0
    stuck || return 0
    echo "the completion list of the dialog took the Return: closing it, Return again"
    xdotool key --clearmodifiers Escape
    wait_for 60 eval '! completion_list >/dev/null' || { echo "the completion list stayed" >&2; return 1; }
    focus_dialog "$dialog" || return 1
    xdotool key --clearmodifiers Return
  done
}

escape_ends_program() {
  kill -0 "$app_pid" 2>/dev/null || { echo "the program had ended already" >&2; return 1; }
  focus_main_window || return 1
  xdotool key --clearmodifiers Escape
  wait_for 60 eval '! kill -0 "$app_pid" 2>/dev/null' || true
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "Esc did not close the program" >&2
    return 1
  fi
  local code=0
  wait "$app_pid" || code=$?
  app_pid=
  [ "$code" = 0 ] || { echo "the program ended with exit code $code" >&2; return 1; }
}

wait_for() {
  local seconds=$1; shift
  local until=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.1
  done
}

# A message box is a dialog window of the program captioned with the program's title alone
# (the program's untitled popups, a tool tip or a completer's list, carry that title too).
message_box() {
  local w
  for w in $(program_dialogs); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Vorim Skin Creator" ] && { echo "$w"; return 0; }
  done
  return 1
}

answer_message_box() {
  local box=
  wait_for 60 eval 'box=$(message_box)' || { echo "no message box" >&2; return 1; }
  type_into_dialog "$box" "" || return 1
  box_gone() { ! xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -qx "$box"; }
  wait_for 60 box_gone || { echo "the message box stayed" >&2; return 1; }
}

shown_windows() {
  local w
  echo "shown windows (focus on $(xdotool getwindowfocus 2>/dev/null || echo none)):"
  for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    echo "  $w \"$(xdotool getwindowname "$w" 2>/dev/null)\" $(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p')" \
         "$(xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //')"
  done
}

focus_main_window() {
  has_focus() {
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]
  }
  wait_for 60 has_focus || { echo "the main window does not take the keyboard focus" >&2; return 1; }
}

grab_settled() {
  local out=$1 other=${2:-}
  settled_grab() {
    import -window "$wid" "$work/grab-a.png"
    import -window "$wid" "$work/grab-b.png"
    [ "$(identify -format %k "$work/grab-b.png")" -gt 40 ] || return 1
    [ "$(compare -metric AE "$work/grab-a.png" "$work/grab-b.png" null: 2>&1 || true)" = 0 ] || return 1
    [ -z "$other" ] || [ "$(compare -metric AE "$other" "$work/grab-b.png" null: 2>&1 || true)" != 0 ]
  }
  wait_for 60 settled_grab || { echo "the window never settled" >&2; return 1; }
  cp "$work/grab-b.png" "$out"
}
