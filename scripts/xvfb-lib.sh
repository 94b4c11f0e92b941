# Shared by the scripts that run the editor in a real X window under Xvfb. Source it, then:
#   start_xvfb [WxHxD]         starts Xvfb on a free display (1280x1024x24) and exports DISPLAY
#   start_editor EXE LOG       starts the editor (sets app_pid)
#   wait_for_main_window       waits for the main window (sets wid)
#   escape_ends_program        presses Esc in the main window; fails unless the program then
#                              ends with exit code 0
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
  for _ in $(seq 100); do
    display=$(head -n 1 "$work/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$display"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  return 1
}

start_editor() {
  QT_QPA_PLATFORM=xcb "$1" >"$2" 2>&1 &
  app_pid=$!
}

wait_for_main_window() {
  for _ in $(seq 300); do
    wid=$(xdotool search --onlyvisible --name '^Vorim Skin Creator 1\.1\.02 beta' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && return 0
    kill -0 "$app_pid" 2>/dev/null || { echo "the program ended before showing its window" >&2; return 1; }
    sleep 0.1
  done
  echo "the main window did not appear" >&2
  return 1
}

escape_ends_program() {
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key --clearmodifiers Escape
  for _ in $(seq 150); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "Esc did not close the program" >&2
    return 1
  fi
  local code=0
  wait "$app_pid" || code=$?
  app_pid=
  [ "$code" = 0 ] || { echo "the program ended with exit code $code" >&2; return 1; }
}
