# The shell tests' helpers, for driving keychanges under a private X
# server: this file (a test's scratch folder, waiting, the X server, a
# window manager, a D-Bus session, cleaning up), windows.sh (finding,
# checking and closing windows) and layout.sh (where the main window and its
# button are, at any density). Sourced by the end-to-end, Windows and
# package tests and by the screenshot and benchmark scripts.
# Needs: Xvfb, xdotool.

shell_support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=SCRIPTDIR/windows.sh
source "$shell_support/windows.sh"
# shellcheck source=SCRIPTDIR/layout.sh
source "$shell_support/layout.sh"
project_root=$(cd "$shell_support/../../.." && pwd)
# The inputs the tests share, with what each gives.
test_data=$project_root/tests/data
# The AT-SPI clients, and the other programs the end-to-end tests run.
atspi_clients=$project_root/tests/end_to_end/atspi
test_helpers=$project_root/tests/end_to_end/helpers

fail() { echo "FAIL: $*" >&2; exit 1; }
# Names a step of a test in its log.
step() { echo "--- $*"; }

# A test of a table, each row a test of its own (ROWS in
# tests/CMakeLists.txt). The test holds its rows in the array `table` and
# defines run_row ROW; a row's name is its first word or field, unless the
# test defines row_name ROW too. `run_table --list` prints the rows' names;
# `run_table --row NAME` runs the row of that name.
row_name() { printf '%s\n' "${1%%[ |]*}"; }
run_table() {
  local row
  case "${1:-}" in
    --list)
      for row in "${table[@]}"; do row_name "$row"; done
      ;;
    --row)
      for row in "${table[@]}"; do
        if [ "$(row_name "$row")" = "${2:-}" ]; then
          run_row "$row"
          return
        fi
      done
      fail "no row named ${2:-}"
      ;;
    *) fail "usage: $0 ARGUMENTS --row ROW, or $0 --list" ;;
  esac
}

# Makes $work, a temporary folder, and sees to it that at exit what on_exit
# was given, the program under test ($pid, once set) and the X server end,
# and $work goes.
begin_test() {
  work=$(mktemp -d)
  pid=
  cleanups=()
  trap end_session EXIT
  # A command that fails outside a check ends a test under set -e; this
  # says which one.
  [[ $- != *e* ]] || trap 'echo "FAIL: line $LINENO: $BASH_COMMAND exited with $?" >&2' ERR
}

# Adds a command for end_session to run, before what was added earlier:
# what a test started beside the program, such as a screen reader.
on_exit() { cleanups=("$*" "${cleanups[@]}"); }

end_session() {
  local cleanup
  for cleanup in "${cleanups[@]}"; do eval "$cleanup" || true; done
  cleanups=()
  [ -z "${pid:-}" ] || kill "$pid" 2>/dev/null || true
  pid=
  stop_x_server
  [ -z "${work:-}" ] || rm -rf "$work"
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

same_file() { cmp -s "$1" "$2"; }

# Starts Xvfb on a free display of its own and exports DISPLAY.
# Usage: start_x_server [SCREEN_GEOMETRY [XVFB_OPTIONS...]]
start_x_server() {
  local geometry=${1:-1280x1024x24}
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "$geometry" "${@:2}" -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 </dev/null &
  XVFB_PID=$!
  wait_until 60 test -s "$work/display" || { cat "$work/xvfb.log" >&2; return 1; }
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
}

stop_x_server() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  XVFB_PID=
}

# Runs `$@` under strace, which makes every open of test.txt take two
# seconds and notes each in $work/trace: a run that keeps the program busy
# however fast the machine, during which keys and clicks queue up.
with_slow_opens() {
  strace -f -qq -o "$work/trace" -e trace=openat -P test.txt -e inject=openat:delay_exit=2000000 "$@"
}

# True once a program traced into $work/trace has opened test.txt, or, when
# started with_slow_opens, is held in that open: strace notes the call as
# the delay begins.
in_a_slowed_open() { grep -q '"test.txt"' "$work/trace" 2>/dev/null; }

# Every line a key change: 871 values written, 6,097 bytes, more than the
# readers' pipe of one page holds.
every_line_a_change() {
  local i
  for ((i = 1; i <= 873; i++)); do printf ' %04d        %05d\n' "$i" "$i"; done
}
every_line_a_change_out() {
  local i
  for ((i = 2; i <= 872; i++)); do printf '%05d\r\n' "$i"; done
}

# Makes out.txt, in the current folder, a FIFO read by fifo_reader.py in
# MODE, and waits until the reader holds it open; $reader is its pid, and
# what it read comes whole in $work/read.
start_fifo_reader() {
  rm -f out.txt "$work/ready" "$work/read" && mkfifo out.txt
  /usr/bin/python3 "$test_helpers/fifo_reader.py" out.txt "$work/ready" "$1" "$work/read" &
  reader=$!
  on_exit "kill $reader 2>/dev/null"
  wait_until 60 test -e "$work/ready" || fail "$1: the FIFO's reader did not start"
}

process_gone() { ! kill -0 "$1" 2>/dev/null; }

# The CPU time process PID has used, in clock ticks.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# The state of process PID: S when it sleeps, t when its tracer holds it.
process_state() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $1 }'; }

# The processes that process PID started and that still run, such as the
# one that does a run's file work.
child_processes() { cat "/proc/$1"/task/*/children 2>/dev/null || true; }

# True when process PID used no CPU time over one second and sleeps, not
# held by its tracer in a call that is made to take long, and no process
# of its own runs.
idle_for_a_second() {
  local before
  [ -z "$(child_processes "$1")" ] || return 1
  before=$(cpu_ticks "$1") || return 1
  sleep 1
  [ "$(cpu_ticks "$1")" = "$before" ] && [ "$(process_state "$1")" != t ] &&
    [ -z "$(child_processes "$1")" ]
}

# Waits until process PID sits idle: a run it is busy with has ended, and
# nothing spins. Fails at once if the process ends.
idle_or_gone() { process_gone "$1" || idle_for_a_second "$1"; }
wait_until_idle() {
  POLL_SECONDS=0 wait_until 120 idle_or_gone "$1" && ! process_gone "$1"
}

# True once the window manager has framed the probe window; until then the
# probe asks again to be mapped, since openbox announces itself before it
# handles requests and may drop one made in between.
probe_framed() {
  local id
  id=$(any_window_named '^keychanges-probe$')
  [ -n "$id" ] || return 1
  framed "$id" && return 0
  xdotool windowmap "$id" 2>/dev/null || true
  return 1
}

# Starts a window manager (openbox unless WINDOW_MANAGER names another) on
# the private X server, ended with the session, and waits until it frames a
# probe window. Its pid is left in $wm_pid.
start_window_manager() {
  ${WINDOW_MANAGER:-openbox --sm-disable} >"$work/wm.log" 2>&1 &
  wm_pid=$!
  on_exit "kill $wm_pid 2>/dev/null"
  xmessage -name keychanges-probe -title keychanges-probe probe >/dev/null 2>&1 &
  local probe_pid=$! ready=0
  POLL_SECONDS=0.5 wait_until 60 probe_framed && ready=1
  kill "$probe_pid" 2>/dev/null || true
  wait "$probe_pid" 2>/dev/null || true
  [ "$ready" -eq 1 ] || fail "the window manager did not start; $(tail -n 3 "$work/wm.log")"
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

# The address of the session's accessibility bus, which the session bus
# starts when asked.
accessibility_bus() {
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress | sed -E "s/^\('(.*)',\)$/\1/"
}
