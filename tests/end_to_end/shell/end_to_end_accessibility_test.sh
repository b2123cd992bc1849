#!/usr/bin/env bash
# keychanges as a screen reader user meets it, in a D-Bus session of its
# own with the accessibility bus: an AT-SPI client walks the tree, follows
# the events and clicks through AT-SPI (accessibility_client.py). Once with
# the client started first and the bus asked of the session bus, once with
# the program started first and the bus found on the root window; a late
# listener for focus changes alone; then the bus goes away under a running
# program, which goes on and does not spin.
# Usage: end_to_end_accessibility_test.sh KEYCHANGES SEND_CLOSE_REQUEST [--window-manager]
set -euo pipefail
keychanges=$1 send_close_request=$2 with_window_manager=${3:-}
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"
in_own_session_bus "$0" "$@"

client_ready() { grep -q -- '^--- ' "$work/client.log"; }
# Usage: client WORKDIR [--started-after]
client() {
  /usr/bin/python3 "$atspi_clients/accessibility_client.py" "$1" "$test_data/three_keys.txt" \
    "$test_data/three_keys.out" "${@:2}" >"$work/client.log" 2>&1
}
# This session's accessibility bus alone, whose socket is in its runtime
# folder.
own_bus_gone() { ! pgrep -f "$XDG_RUNTIME_DIR/at-spi" >/dev/null; }
# The program has a connection to the accessibility bus: one of its sockets
# has for its peer a socket of the bus's own address (the program may hold
# other sockets, such as one to the session bus).
bus_connected() {
  local program_sockets
  program_sockets=$(find "/proc/$pid/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n')
  ss -x -H | awk -v bus="$XDG_RUNTIME_DIR/at-spi/" 'index($5, bus) == 1 { print $8 }' |
    grep -q -x -F "$program_sockets"
}
bus_dropped() { ! bus_connected; }

# Runs the client to its end, then closes the program, which must end with
# status 0 and say nothing.
finish_row() {
  local client_pid=$1 status=0
  wait "$client_pid" || status=$?
  cat "$work/client.log"
  [ "$status" -eq 0 ] || fail "the client failed"
  close_and_expect_status 0 "$(find_window "$pid" '^Form1$')"
  [ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"
}

begin_test
start_x_server
if [ "$with_window_manager" = --window-manager ]; then
  start_window_manager
else
  # Without a window manager the window stands where it was designed to.
  export EXPECTED_FRAME=$form_left,$form_top
fi

step "1. a client started first, the bus asked of the session bus"
mkdir "$work/run1" && cd "$work/run1"
client "$work/run1" &
client_pid=$!
wait_until 60 client_ready || { cat "$work/client.log"; fail "the client did not start"; }
start_keychanges
finish_row "$client_pid"

step "2. the program started first, the bus found on the root window only"
address=$(accessibility_bus)
[ -n "$address" ] || fail "no accessibility bus"
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$address"
mkdir "$work/run2" && cd "$work/run2"
start_keychanges env -u DBUS_SESSION_BUS_ADDRESS
wait_until 60 window_has_focus "$main" || fail "the main window has no keyboard focus"
client "$work/run2" --started-after &
finish_row $!

step "3. a late listener for focus changes alone hears where the focus is"
mkdir "$work/run_late" && cd "$work/run_late"
start_keychanges
wait_until 60 window_has_focus "$main" || fail "the main window has no keyboard focus"
# Another client already listens, so the program learns of the new
# listener from the registry, not from its bridge's starting to listen.
/usr/bin/python3 "$atspi_clients/accessibility_listener.py" hold >"$work/holder.log" 2>&1 &
holder=$!
on_exit "kill $holder 2>/dev/null"
holding() { grep -q -- '--- holding' "$work/holder.log"; }
wait_until 60 holding || fail "the first listener: $(cat "$work/holder.log")"
/usr/bin/python3 "$atspi_clients/accessibility_listener.py" focus Button1 || fail "the late listener heard nothing"
kill "$holder"
close_and_expect_status 0 "$main"
[ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"

step "4. the accessibility bus goes away while the program runs: it rests, and goes on"
mkdir "$work/run3" && cd "$work/run3"
cp "$test_data/three_keys.txt" test.txt
start_keychanges
wait_until 60 window_has_focus "$main" || fail "the main window has no keyboard focus"
wait_until 60 bus_connected || fail "the program never reached the bus"
# The registry goes with the bus.
pkill -f "$XDG_RUNTIME_DIR/at-spi" || fail "no accessibility bus to stop"
wait_until 60 own_bus_gone || fail "the accessibility bus did not stop"
wait_until 60 bus_dropped || fail "the program keeps its connection to the bus"
# Its loop waits again, on nothing of the bus's: no spin.
wait_until_idle "$pid" || fail "the program does not come to rest once the bus is gone"
click_button "$main"
wait_until 60 same_file out.txt "$test_data/three_keys.out" || fail "no right out.txt after the bus went away"
close_and_expect_status 0 "$main"
