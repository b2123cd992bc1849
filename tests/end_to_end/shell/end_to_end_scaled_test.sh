#!/usr/bin/env bash
# keychanges on a screen of 192 pixels per inch (Xft.dpi) whose desktop
# sets its own window colour: the stored layout is shown at twice its size,
# the button is where it is drawn, and the window takes the desktop's
# colour.
# Usage: end_to_end_scaled_test.sh KEYCHANGES SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 send_close_request=$2
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"

begin_test
start_x_server 2560x1800x24
printf 'Xft.dpi: 192\n*background: #d8d0c0\n' | xrdb -merge
mkdir "$work/run" && cd "$work/run"
cp "$test_data/short.txt" test.txt
start_keychanges

geometry=$(window_geometry "$main")
[ "$geometry" = "$(form_geometry 192)" ] || fail "geometry $geometry"

# Nothing is drawn where the button would stand unscaled; the scaled
# button's area holds its frame and caption.
wait_until 60 area_drawn "$main" "$(button_area 192)" || fail "no button drawn at twice its position"
[ "$(colours_in "$main" "$(button_area 96)")" -eq 1 ] || fail "something is drawn at the unscaled position"
[ "$(pixel_at "$main" 10 10)" = "#D8D0C0" ] ||
  fail "window colour $(pixel_at "$main" 10 10), not the desktop's"

click_button "$main" 192
wait_until 60 same_file out.txt "$test_data/short.out" || fail "the click at the scaled button wrote no out.txt"
close_and_expect_status 0 "$main"
