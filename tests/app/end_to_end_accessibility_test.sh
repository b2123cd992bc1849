#!/usr/bin/env bash
# keychanges as a screen reader user meets it, in a D-Bus session of its
# own with the accessibility bus: an AT-SPI client walks the tree, follows
# the events and clicks through AT-SPI (accessibility_client.py). Once with
# the client started first and the bus asked of the session bus, once with
# the program started first and the bus found on the root window; then the
# bus goes away under a running program, which goes on.
# Usage: end_to_end_accessibility_test.sh KEYCHANGES SEND_CLOSE_REQUEST [--window-manager]
set -euo pipefail
keychanges=$1 send_close_request=$2 with_window_manager=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11_session.sh"
in_own_session_bus "$0" "$@"

begin_test
step() { echo "--- $*"; }

awk 'BEGIN { for (i = 1; i <= 873; i++)
  printf "R%s--------%s|%d\r\n", (i <= 4 ? "AAAA" : i <= 8 ? "BBBB" : "CCCC"), (i == 5 ? "value" : "xxxxx"), i
}' >"$work/input"
printf 'value\r\n' >"$work/expected"

start_x_server "$work"
if [ "$with_window_manager" = --window-manager ]; then
  start_window_manager || fail "the window manager did not start"
else
  # Without a window manager the window stands where it was designed to.
  export EXPECTED_FRAME=235,179
fi

client_ready() { grep -q -- '^--- ' "$work/client.log"; }
client() { /usr/bin/python3 "$here/accessibility_client.py" "$@" >"$work/client.log" 2>&1; }

# Runs the client to its end, then closes the program, which must end with
# status 0 and say nothing.
finish_row() {
  local client_pid=$1 status=0
  wait "$client_pid" || status=$?
  cat "$work/client.log"
  [ "$status" -eq 0 ] || fail "the client failed"
  main=$(find_window "$pid" '^Form1$')
  close_and_wait "$send_close_request" "$main" 10 || fail "the program is still running"
  [ "$exit_status" -eq 0 ] || fail "exit status $exit_status"
  [ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"
}

step "1. a client started first, the bus asked of the session bus"
mkdir "$work/run1" && cd "$work/run1"
client "$work/run1" &
client_pid=$!
wait_until 60 client_ready || { cat "$work/client.log"; fail "the client did not start"; }
"$keychanges" >"$work/stdout" 2>"$work/stderr" &
pid=$!
finish_row "$client_pid"

step "2. the program started first, the bus found on the root window only"
address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress | tr -d ' ')
[ -n "$address" ] || fail "no accessibility bus"
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$address"
mkdir "$work/run2" && cd "$work/run2"
env -u DBUS_SESSION_BUS_ADDRESS "$keychanges" >"$work/stdout" 2>"$work/stderr" &
pid=$!
main=$(wait_for_window "$pid" '^Form1$') || fail "no window named Form1"
wait_until 60 window_has_focus "$main" || fail "the main window has no keyboard focus"
client "$work/run2" --started-after &
finish_row $!

step "3. the accessibility bus goes away while the program runs: it goes on"
mkdir "$work/run3" && cd "$work/run3"
cp "$work/input" test.txt
"$keychanges" >"$work/stdout" 2>"$work/stderr" &
pid=$!
main=$(wait_for_window "$pid" '^Form1$') || fail "no window named Form1"
wait_until 60 window_has_focus "$main" || fail "the main window has no keyboard focus"
# Its second socket, beside the X server's.
bus_connected() { [ "$(find "/proc/$pid/fd" -lname 'socket:*' | wc -l)" -ge 2 ]; }
wait_until 60 bus_connected || fail "the program never reached the bus"
# This session's bus alone, whose socket is in its runtime folder; its
# registry goes with it.
pkill -f "$XDG_RUNTIME_DIR/at-spi" || fail "no accessibility bus to stop"
bus_gone() { ! pgrep -f "$XDG_RUNTIME_DIR/at-spi" >/dev/null; }
wait_until 60 bus_gone || fail "the accessibility bus did not stop"
xdotool mousemove --window "$main" 261 172 click 1
written() { cmp -s out.txt "$work/expected"; }
wait_until 60 written || fail "no right out.txt after the bus went away"
close_and_wait "$send_close_request" "$main" 10 || fail "the program is still running"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status"
