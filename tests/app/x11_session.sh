# Helpers for driving keychanges under a private X server; sourced by the
# end-to-end tests and by the screenshot script. Needs: Xvfb, xdotool.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Makes $work, a temporary folder, and sees to it that at exit the program
# under test ($pid, once set) and the X server end and $work goes.
begin_test() {
  work=$(mktemp -d)
  pid=
  trap 'end_session "$pid" "$work"' EXIT
  # A command that fails outside a check ends a test under set -e; this
  # says which one.
  trap 'echo "FAIL: line $LINENO: $BASH_COMMAND exited with $?" >&2' ERR
}

# Polls `$@` every POLL_SECONDS (50 ms unless set) until it succeeds or
# `seconds` have passed.
wait_until() {
  local seconds=$1; shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep "${POLL_SECONDS:-0.05}"
  done
}

# Starts Xvfb on a free display of its own and exports DISPLAY.
# Usage: start_x_server WORKDIR [SCREEN_GEOMETRY]
start_x_server() {
  local work=$1 geometry=${2:-1280x1024x24}
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 </dev/null &
  XVFB_PID=$!
  wait_until 60 test -s "$work/display" || { cat "$work/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}

stop_x_server() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  XVFB_PID=
}

# Commands that end_session runs before anything else, newest first: what
# a test started beside the program, such as a screen reader.
cleanups=()
on_exit() { cleanups=("$*" "${cleanups[@]}"); }

# Ends what on_exit was given, the program under test if it still runs,
# and the X server.
# Usage: trap 'end_session "$pid" "$work"' EXIT
end_session() {
  local pid=$1 work=$2 cleanup
  for cleanup in "${cleanups[@]}"; do eval "$cleanup" || true; done
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  stop_x_server
  rm -rf "$work"
}

# Prints the id of the window of process PID whose name matches NAME.
find_window() {
  xdotool search --all --pid "$1" --name "$2" 2>/dev/null | head -n1
}

# Waits for a window of process PID named NAME and prints its id.
wait_for_window() {
  local pid=$1 name=$2
  wait_for_a_window find_window "$pid" "$name"
}

# Waits for a window named NAME of any process and prints its id: on a
# private X server whose only client is the program under test, when the
# program runs under another (strace, setpriv) whose pid the test holds.
wait_for_window_named() {
  wait_for_a_window any_window_named "$1"
}

# Prints the id of a window named NAME of any process, if there is one.
any_window_named() { xdotool search --all --name "$1" 2>/dev/null | head -n1; }

window_gone_named() { [ -z "$(any_window_named "$1")" ]; }

# Runs `$@`, which prints a window id or nothing, until it prints one, for
# up to WINDOW_SECONDS (60 unless set), and prints that id.
wait_for_a_window() {
  local id="" deadline=$((SECONDS + ${WINDOW_SECONDS:-60}))
  while [ -z "$id" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    id=$("$@")
    [ -n "$id" ] || sleep "${POLL_SECONDS:-0.05}"
  done
  echo "$id"
}

# True when the area GEOMETRY (WxH+X+Y) of WINDOW shows more than one
# colour: something, such as a button's frame and caption, is drawn there.
area_drawn() {
  import -window "$1" -crop "$2" +repage png:- 2>/dev/null |
    convert png:- -format '%k' info: 2>/dev/null | grep -qv '^1$'
}

window_gone() { [ -z "$(find_window "$1" "$2")" ]; }

window_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Sends WINDOW a close request, as a window manager does when the user
# closes it, and waits up to SECONDS for the program ($pid) to end. Its exit
# status is left in $exit_status.
close_and_wait() {
  local send_close_request=$1 window=$2 seconds=$3
  "$send_close_request" "$window" || return 1
  program_gone() { ! kill -0 "$pid" 2>/dev/null; }
  wait_until "$seconds" program_gone || return 1
  exit_status=0
  wait "$pid" || exit_status=$?
  pid=
}

# The CPU time process PID has used, in clock ticks.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# True when process PID used no CPU time over one second.
idle_for_a_second() {
  local before
  before=$(cpu_ticks "$1") || return 1
  sleep 1
  [ "$(cpu_ticks "$1")" = "$before" ]
}

# Waits until process PID sits idle: a run it is busy with has ended, and
# nothing spins.
# Usage: wait_until_idle PID
wait_until_idle() {
  POLL_SECONDS=0 wait_until 120 idle_for_a_second "$1"
}

# Waits for the box of program PID to have the keyboard focus, so that a
# key pressed next reaches it, and prints its id.
wait_for_focused_box() {
  local box
  box=$(wait_for_window "$1" '^keychanges$') || return 1
  wait_until 60 window_has_focus "$box" || return 1
  echo "$box"
}

# Dismisses the box of program PID with Enter, if one is open, and waits
# until it is gone.
dismiss_any_box() {
  [ -n "$(find_window "$1" '^keychanges$')" ] || return 0
  wait_for_focused_box "$1" >/dev/null || return 1
  xdotool key Return
  wait_until 60 window_gone "$1" '^keychanges$'
}

# Starts a window manager (openbox unless WINDOW_MANAGER names another) on
# the private X server and waits until it frames a probe window. openbox
# announces itself before it handles requests, and may drop a request to
# map a window made in between; the probe asks again until it is framed.
# The window manager's pid is left in $wm_pid.
start_window_manager() {
  ${WINDOW_MANAGER:-openbox --sm-disable} >"$work/wm.log" 2>&1 &
  wm_pid=$!
  xmessage -name keychanges-probe -title keychanges-probe probe >/dev/null 2>&1 &
  local probe_pid=$! ready=0
  probe_framed() {
    local id
    id=$(xdotool search --all --name '^keychanges-probe$' 2>/dev/null | head -n1)
    [ -n "$id" ] || return 1
    xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && return 0
    xdotool windowmap "$id" 2>/dev/null || true
    return 1
  }
  POLL_SECONDS=0.5 wait_until 60 probe_framed && ready=1
  kill "$probe_pid" 2>/dev/null || true
  wait "$probe_pid" 2>/dev/null || true
  [ "$ready" -eq 1 ]
}

# Runs the calling script again inside a D-Bus session of its own, whose
# accessibility bus keeps its socket in a runtime folder of its own, so that
# tests running side by side do not share one; exits with its status.
# Usage: in_own_session_bus "$0" "$@"    (returns at once when already inside)
in_own_session_bus() {
  [ -z "${KEYCHANGES_SESSION_BUS:-}" ] || return 0
  local runtime status=0
  runtime=$(mktemp -d)
  XDG_RUNTIME_DIR=$runtime KEYCHANGES_SESSION_BUS=1 dbus-run-session -- bash "$@" || status=$?
  rm -rf "$runtime"
  exit "$status"
}
