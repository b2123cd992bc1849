#!/usr/bin/env bash
# keychanges readable at every depth an X server offers: 8-bit PseudoColor
# (through a colour map), 15, 16 and 24-bit TrueColor, and 30-bit. On each,
# the button's label stands out from its face and the box's message from
# the box, by 4.5:1 at least, and the message stands on the box's own
# colour (readable_text.py); the box closes and the program ends with
# status 0, saying nothing. Each depth is a row, named depth_N.
# Usage: end_to_end_depths_test.sh KEYCHANGES SEND_CLOSE_REQUEST --row ROW
#        end_to_end_depths_test.sh --list      (prints the rows' names)
set -euo pipefail
if [ "${1:-}" != --list ]; then
  keychanges=$1 send_close_request=$2
  shift 2
fi
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"

table=(depth_8 depth_15 depth_16 depth_24 depth_30)

# Where the box's message stands (widgets/message_box.cpp at 96 dpi): right
# of the stop sign, one margin down, at least 160 x 32 pixels.
message_area=64,16,160,32
# The button's label, inside its focus ring.
label_area="$((button_left + 5)),$((button_top + 5)),$((button_width - 10)),$((button_height - 10))"

# Checks that AREA of WINDOW is readable text on PLAIN or FACE.
expect_readable() {
  screenshot "$1" "$work/shot.ppm"
  /usr/bin/python3 "$test_helpers/readable_text.py" "$work/shot.ppm" "$2" "$3" ||
    fail "depth $depth: $4 cannot be read"
}

run_row() {
  depth=${1#depth_}
  begin_test
  start_x_server "1280x1024x$depth"
  mkdir "$work/run" && cd "$work/run"
  start_keychanges
  wait_until 60 window_has_focus "$main" || fail "depth $depth: no keyboard focus"
  expect_readable "$main" "$label_area" face "Button1's label"
  click_button "$main"
  box=$(wait_for_focused_box "$pid") || fail "depth $depth: no box"
  expect_readable "$box" "$message_area" plain "the box's message"
  xdotool key Return
  wait_for_box_to_go "$pid" || fail "depth $depth: the box stayed"
  close_and_expect_status 0 "$main" "depth $depth"
  [ ! -s "$work/stderr" ] || fail "depth $depth: stderr: $(cat "$work/stderr")"
}

run_table "$@"
