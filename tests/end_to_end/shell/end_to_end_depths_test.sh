#!/usr/bin/env bash
# keychanges readable and whole at every depth an X server offers: 8-bit
# PseudoColor (through a colour map), 15, 16 and 24-bit TrueColor, 30-bit,
# and 24-bit DirectColor. On each, the window shows its colour from its map
# on; the button's label stands out from its face and the box's message
# from the box, by 4.5:1 at least, and the message stands on the box's own
# colour (readable_text.py); the pictures are whole: the button's corners
# show the window's colour, the stop sign is red with a darker rim and a
# white cross, on the box's own colour. The box closes and the program
# ends with status 0, saying nothing. Each depth is a row, named depth_N
# (depth_N_direct_colour for DirectColor).
# Usage: end_to_end_depths_test.sh KEYCHANGES SEND_CLOSE_REQUEST --row ROW
#        end_to_end_depths_test.sh --list      (prints the rows' names)
set -euo pipefail
if [ "${1:-}" != --list ]; then
  keychanges=$1 send_close_request=$2
  shift 2
fi
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"

table=(depth_8 depth_15 depth_16 depth_24 depth_30 depth_24_direct_colour)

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

# The channels of a colour #RRGGBB, as "R G B" in decimal.
channels() { echo "$((16#${1:1:2})) $((16#${1:3:2})) $((16#${1:5:2}))"; }

# True if colours A and B differ by at most TOLERANCE in each channel.
colours_near() {
  local r1 g1 b1 r2 g2 b2
  read -r r1 g1 b1 <<<"$(channels "$1")"
  read -r r2 g2 b2 <<<"$(channels "$2")"
  local d
  for d in $((r1 - r2)) $((g1 - g2)) $((b1 - b2)); do [ "${d#-}" -le "$3" ] || return 1; done
}

# True if COLOUR is a red whose red channel lies between LEAST and MOST,
# the others at most two thirds of it (a colour map may show a red as the
# nearest of a few, such as #AA0055).
red_between() {
  local r g b
  read -r r g b <<<"$(channels "$1")"
  [ "$r" -ge "$2" ] && [ "$r" -le "$3" ] && [ $((3 * g)) -le $((2 * r)) ] && [ $((3 * b)) -le $((2 * r)) ]
}

# Where the stop sign stands in the box (16,16, 32 pixels a side): its
# rim's top, a point of its face between the cross's arms, its centre, and
# a corner of its square outside the circle.
rim=32,17 stop_face=32,22 cross=32,32 outside=17,17

# The colour of WINDOW at the point X,Y.
pixel_of() { pixel_at "$1" "${2%,*}" "${2#*,}"; }

expect_pictures_whole() {
  local face corner
  face=$(pixel_of "$main" 10,10)
  for corner in "$button_left,$button_top" \
    "$((button_left + button_width - 1)),$((button_top + button_height - 1))"; do
    # The corner's pixel blends a little of the button's edge, which a
    # colour map shows as the nearest colour it has.
    colours_near "$(pixel_of "$main" "$corner")" "$face" 32 ||
      fail "depth $depth: the button's corner at $corner is $(pixel_of "$main" "$corner"), the window $face"
  done
  local plain rim_colour face_colour
  plain=$(pixel_of "$box" 5,5)
  [ "$(pixel_of "$box" "$outside")" = "$plain" ] ||
    fail "depth $depth: around the stop sign $(pixel_of "$box" "$outside"), the box $plain"
  rim_colour=$(pixel_of "$box" "$rim") face_colour=$(pixel_of "$box" "$stop_face")
  red_between "$rim_colour" 128 200 || fail "depth $depth: the stop sign's rim is $rim_colour"
  red_between "$face_colour" 201 255 || fail "depth $depth: the stop sign's face is $face_colour"
  colours_near "$(pixel_of "$box" "$cross")" '#FFFFFF' 16 ||
    fail "depth $depth: the stop sign's cross is $(pixel_of "$box" "$cross")"
}

run_row() {
  local server_options=() face at_map
  depth=${1#depth_} && depth=${depth%_direct_colour}
  # Xvfb's colour class 5: DirectColor, as the screen's default visual.
  [[ $1 != *_direct_colour ]] || server_options=(-cc 5)
  begin_test
  start_x_server "1280x1024x$depth" "${server_options[@]}"
  mkdir "$work/run" && cd "$work/run"
  at_map=$("${COLOUR_AT_MAP:?the colour_at_map tool}" 10 10 "$keychanges") ||
    fail "depth $depth: colour_at_map failed"
  start_keychanges
  wait_until 60 window_has_focus "$main" || fail "depth $depth: no keyboard focus"
  face=$(pixel_of "$main" 10,10)
  # The server's colour for a pixel and the screenshot's may round the
  # last bits of a channel of 5 bits differently; through a colour map,
  # FLTK 1.4's cairo draws the window's colour as the nearest of its own
  # colours (#FFFFFF for #F0F0F0), the background being the colour itself.
  colours_near "$at_map" "$face" 16 ||
    fail "depth $depth: the window showed $at_map at its map, not $face"
  expect_readable "$main" "$label_area" face "Button1's label"
  click_button "$main"
  box=$(wait_for_focused_box "$pid") || fail "depth $depth: no box"
  expect_readable "$box" "$message_area" plain "the box's message"
  expect_pictures_whole
  xdotool key Return
  wait_for_box_to_go "$pid" || fail "depth $depth: the box stayed"
  close_and_expect_status 0 "$main" "depth $depth"
  [ ! -s "$work/stderr" ] || fail "depth $depth: stderr: $(cat "$work/stderr")"
}

run_table "$@"
