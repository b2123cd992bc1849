#!/usr/bin/env bash
# Without a session bus keychanges works as it always has: it connects to
# nothing but the X server and starts no program, so no bus is launched for
# it, even with dbus-launch installed, and nothing is left running: the
# process of its own that does a run's file work runs nothing, connects to
# nothing, and is gone once the run is. (On FLTK 1.4, Pango reads the
# fonts in a thread of the program's own.)
# Usage: end_to_end_no_session_bus_test.sh KEYCHANGES SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 send_close_request=$2
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"

begin_test
start_x_server
mkdir "$work/run" "$work/runtime" && cd "$work/run"

start_keychanges env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS \
  XDG_RUNTIME_DIR="$work/runtime" \
  strace -f -qq -e trace=connect,execve,clone,clone3,fork,vfork -o "$work/trace"
wait_until 60 window_has_focus "$main" || fail "the main window has no keyboard focus"
click_button "$main"
box=$(wait_for_window_named '^keychanges$') || fail "no error box"
wait_until 60 window_has_focus "$box" || fail "the box has no keyboard focus"
xdotool key Return
close_and_expect_status 0 "$main"
[ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"

calls=$(grep -E 'connect\(|execve\(|clone|fork\(' "$work/trace")
others=$(printf '%s\n' "$calls" |
  grep -v -E 'connect\(.*X11-unix|execve\("[^"]*keychanges"|clone3?\(.*CLONE_THREAD|clone\(.*flags=[A-Z_|]*SIGCHLD' || true)
[ -z "$others" ] || fail "the program reached for more than the X server: $others"
workers=$(printf '%s\n' "$calls" | sed -n -E 's/.*clone\(.*flags=[A-Z_|]*SIGCHLD.* = ([0-9]+)$/\1/p')
[ -n "$workers" ] || fail "the run's file work was done by no process of its own"
for worker in $workers; do
  process_gone "$worker" || fail "the run's process $worker is still there"
done
