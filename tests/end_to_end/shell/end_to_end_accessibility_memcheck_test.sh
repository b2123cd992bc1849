#!/usr/bin/env bash
# keychanges and its accessibility module under valgrind's memcheck, in a
# D-Bus session of its own with the accessibility bus: the error box opened
# and closed 20 times, through AT-SPI and by keys, while a screen reader's
# bridge follows the windows; memcheck must find no error.
# Usage: end_to_end_accessibility_memcheck_test.sh KEYCHANGES SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 send_close_request=$2
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"
in_own_session_bus "$0" "$@"

click_through_accessibility() { /usr/bin/python3 "$atspi_clients/accessibility_click.py" "$1" 2>/dev/null; }
box_shown() { [ -n "$(find_window "$pid" '^keychanges$')" ]; }

begin_test
start_x_server
mkdir "$work/run" && cd "$work/run"
start_keychanges_under_memcheck
for turn in $(seq 10); do
  wait_until 300 click_through_accessibility Button1 || fail "turn $turn: Button1 cannot be clicked"
  wait_until 300 box_shown || fail "turn $turn: no box"
  wait_until 300 click_through_accessibility OK || fail "turn $turn: OK cannot be clicked"
  wait_for_box_to_go "$pid" 300 || fail "turn $turn: the box stays"
  wait_until 300 window_has_focus "$main" || fail "turn $turn: the main window has no focus"
  xdotool key space
  WINDOW_SECONDS=300 wait_for_focused_box "$pid" >/dev/null || fail "turn $turn: no box by keys"
  xdotool key Return
  wait_for_box_to_go "$pid" 300 || fail "turn $turn: Enter did not dismiss the box"
done
close_under_memcheck "$main"
