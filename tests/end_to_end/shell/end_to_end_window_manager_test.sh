#!/usr/bin/env bash
# keychanges under a window manager (openbox): its windows carry the
# program's icon (each size pixel for pixel its PNG), answer the window
# manager's ping, and the error box is a
# dialog whose frame is centred on the main window's frame; framed, with and
# without a compositor, the window shows its colour from its map.
# Usage: end_to_end_window_manager_test.sh KEYCHANGES SEND_CLOSE_REQUEST PING_WINDOW
set -euo pipefail
keychanges=$1 send_close_request=$2 ping_window=$3
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"

# The centre of a window's frame: where it stands, less its frame's left
# and top, plus half its size with the frame.
frame_centre() {
  local left right top bottom
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print "x=" $NF } /Absolute upper-left Y/ { print "y=" $NF }
    /Width:/ { print "w=" $NF } /Height:/ { print "h=" $NF }')"
  IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
  echo "$(( x - left + (w + left + right) / 2 )) $(( y - top + (h + top + bottom) / 2 ))"
}

begin_test
start_x_server
start_window_manager

mkdir "$work/run" && cd "$work/run"
start_keychanges
wait_until 60 framed "$main" ||
  fail "the window manager did not frame the window; window manager: $(ps -o stat=,cmd= -p "$wm_pid" || echo ended), $(tail -n 3 "$work/wm.log"); window: $(xwininfo -id "$main" | grep -E 'Map State|Absolute'), parent: $(xwininfo -children -id "$main" | grep -i parent), WM_STATE: $(xprop -id "$main" WM_STATE | tr '\n' ' ')"
wait_until 60 window_has_focus "$main" || fail "no keyboard focus"
face=$(pixel_at "$main" 10 10)

echo "--- the icon, in every size"
icon_sizes=$(xprop -len 1000000 -id "$main" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr -dc '0-9 x\n' | xargs)
[ "$icon_sizes" = "16 x 16 24 x 24 32 x 32 48 x 48 64 x 64 128 x 128" ] || fail "icon sizes: $icon_sizes"
xprop -notype -len 1000000 -id "$main" 32c _NET_WM_ICON |
  /usr/bin/python3 "$test_helpers/icon_matches.py" "$project_root/data/icons/hicolor" ||
  fail "the icon's pixels are not the PNGs'"

echo "--- the ping is answered"
xprop -id "$main" WM_PROTOCOLS | grep -q _NET_WM_PING || fail "no _NET_WM_PING in WM_PROTOCOLS"
"$ping_window" "$main" 20 || fail "the main window did not answer the ping"

echo "--- the box is a dialog centred on the main window"
click_button "$main"
box=$(wait_for_focused_box "$pid") || fail "no box with the focus"
wait_until 60 framed "$box" || fail "the window manager did not frame the box"
xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "the box is no dialog"
"$ping_window" "$box" 20 || fail "the box did not answer the ping"
read -r main_x main_y < <(frame_centre "$main")
read -r box_x box_y < <(frame_centre "$box")
[ "${main_x#-}" -ge 0 ] && [ $(( (box_x - main_x) * (box_x - main_x) + (box_y - main_y) * (box_y - main_y) )) -le 2 ] ||
  fail "box frame centred at $box_x,$box_y, main frame at $main_x,$main_y"
xdotool key Return
wait_for_box_to_go "$pid" || fail "Enter did not dismiss the box"
close_and_expect_status 0 "$main"

echo "--- Escape typed during a failing run closes the box before it is on the screen"
start_keychanges with_slow_opens
wait_until 60 window_has_focus "$main" || fail "no keyboard focus"
click_button "$main"
wait_until 60 in_a_slowed_open || fail "no run began"
xdotool key Escape
wait_until_idle "$app" || fail "the program ended or does not come to rest"
[ -z "$(find_window "$app" '^keychanges$')" ] || fail "the box is still open"
cp "$test_data/short.txt" test.txt
click_button "$main"
wait_until 60 same_file out.txt "$test_data/short.out" || fail "a click afterwards wrote no right out.txt"
close_and_expect_status 0 "$main"
[ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"

echo "--- framed, and with a compositor, the window shows its colour from its map"
at_map=$("${COLOUR_AT_MAP:?the colour_at_map tool}" 10 10 "$keychanges") || fail "colour_at_map failed"
[ "$at_map" = "$face" ] || fail "under openbox the window showed $at_map at its map, not $face"
xcompmgr >"$work/compositor.log" 2>&1 &
compositor=$!
on_exit "kill $compositor 2>/dev/null"
# Set up, it redirects the windows and waits for their damage.
wait_until_idle "$compositor" || fail "xcompmgr did not start: $(cat "$work/compositor.log")"
at_map=$("$COLOUR_AT_MAP" 10 10 "$keychanges") || fail "colour_at_map failed"
[ "$at_map" = "$face" ] || fail "under openbox and xcompmgr the window showed $at_map at its map, not $face"
