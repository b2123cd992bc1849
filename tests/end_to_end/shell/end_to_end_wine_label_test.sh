#!/usr/bin/env bash
# keychanges.exe under Wine at 96, 144, 192 and 288 DPI (the prefix's
# LogPixels, set back to 96 at the end): Button1's label is drawn at the
# size the density asks for, its ink as wide as at 96 DPI times the scale
# (within 15%) and as high (within 20%), and centred in the button; the
# box's message is scaled so too (within 15%). At 96 DPI the label is "MS
# Sans Serif"'s bitmaps; above, where those have no size near enough, an
# outline face of its design (in the tests' prefix, Liberation Sans for
# "Microsoft Sans Serif"). Each DPI is a row, named dpi_N.
# Usage: end_to_end_wine_label_test.sh KEYCHANGES_EXE PROBE_EXE SEND_CLOSE_REQUEST --row ROW
#        end_to_end_wine_label_test.sh --list      (prints the rows' names)
set -euo pipefail
if [ "${1:-}" != --list ]; then
  keychanges=$1 accessibility_probe=$2 send_close_request=$3
  shift 3
fi
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"

table=(dpi_96 dpi_144 dpi_192 dpi_288)

# The ink at 96 DPI, WIDTH HEIGHT: "Button1" in MS Sans Serif of 8 points,
# and the box's "File not found." in Wine's font for boxes.
label_ink_at_96="33 9"
message_ink_at_96="67 9"

set_dpi() {
  timeout 60 "$project_root/scripts/wine-run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
    /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
probe() { "$project_root/scripts/wine-run" "$accessibility_probe" "$1" 2>/dev/null | tr -d '\r'; }

# The screen area X,Y,W,H of the control of window WHICH (main or box)
# whose line in the probe's output matches PATTERN.
control_area() {
  probe "$1" | awk -v pattern="$2" '$0 ~ pattern { n = NF; print $(n - 3) "," $(n - 2) "," $(n - 1) "," $n; exit }'
}

# True once the area AREA of the screen (X,Y,W,H) holds ink in WINDOW's
# picture: the ink's X Y W H on the screen in $ink.
ink_drawn() {
  local window=$1 x y w h left top
  IFS=, read -r x y w h <<<"$2"
  IFS=, read -r left top _ _ <<<"$(window_geometry "$window")"
  screenshot "$window" "$work/shot.ppm"
  ink=$(/usr/bin/python3 "$test_helpers/label_ink.py" "$work/shot.ppm" \
    "$((x - left)),$((y - top)),$w,$h" 2>/dev/null) || return 1
  local ink_x ink_y ink_w ink_h
  read -r ink_x ink_y ink_w ink_h <<<"$ink"
  ink="$((ink_x + left)) $((ink_y + top)) $ink_w $ink_h"
}

# Fails unless LENGTH is within PERCENT of DESIGNED scaled to $dpi.
expect_scaled() {
  local length=$1 designed=$2 percent=$3 what=$4 expected
  expected=$(scaled "$designed" "$dpi")
  [ $((length * 100)) -ge $((expected * (100 - percent))) ] &&
    [ $((length * 100)) -le $((expected * (100 + percent))) ] ||
    fail "$dpi DPI: $what is $length pixels, not about $expected"
}

# Fails unless the ink X Y W H is centred in AREA X,Y,W,H, within a tenth
# of the area's width and a fifth of its height.
expect_centred() {
  local ink_x ink_y ink_w ink_h x y w h
  read -r ink_x ink_y ink_w ink_h <<<"$1"
  IFS=, read -r x y w h <<<"$2"
  local dx=$((2 * ink_x + ink_w - 2 * x - w)) dy=$((2 * ink_y + ink_h - 2 * y - h))
  [ $((${dx#-} * 10)) -le $((2 * w)) ] && [ $((${dy#-} * 5)) -le $((2 * h)) ] ||
    fail "$dpi DPI: the $3's ink at $1 is not centred in $2"
}

run_row() {
  dpi=${1#dpi_}
  [ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run the Windows tests through scripts/test-windows"
  begin_test
  on_exit set_dpi 96
  set_dpi "$dpi"
  mkdir "$work/run" && cd "$work/run"
  start_keychanges "$project_root/scripts/wine-run"
  wait_until 60 area_drawn "$main" "$(button_area "$dpi")" || fail "$dpi DPI: no button"
  local button ink_w ink_h
  button=$(control_area main '^control Button Button1 ')
  [ -n "$button" ] || fail "$dpi DPI: the probe finds no Button1: $(probe main)"
  wait_until 60 ink_drawn "$main" "$button" || fail "$dpi DPI: no label in $button"
  echo "$dpi DPI: the button at $button, its label's ink at $ink"
  read -r _ _ ink_w ink_h <<<"$ink"
  expect_scaled "$ink_w" "${label_ink_at_96% *}" 15 "the label's width"
  # Above 96 DPI the label is drawn in an outline face, whose capitals
  # stand lower in its em than the 8-point bitmaps' (0.72 of it against
  # 0.82): its ink is as much lower.
  expect_scaled "$ink_h" "${label_ink_at_96#* }" 20 "the label's height"
  expect_centred "$ink" "$button" label

  local box message
  click_button "$main" "$dpi"
  box=$(wait_for_window_named '^keychanges$') || fail "$dpi DPI: no box"
  wait_until 60 prints_a_window control_area box '^control Static File not found' ||
    fail "$dpi DPI: the probe finds no message: $(probe box)"
  message=$(control_area box '^control Static File not found')
  wait_until 60 ink_drawn "$box" "$message" || fail "$dpi DPI: no message in $message"
  echo "$dpi DPI: the message at $message, its ink at $ink"
  read -r _ _ ink_w ink_h <<<"$ink"
  expect_scaled "$ink_w" "${message_ink_at_96% *}" 15 "the message's width"
  expect_scaled "$ink_h" "${message_ink_at_96#* }" 15 "the message's height"
  xdotool key Return
  wait_until 60 window_gone_named '^keychanges$' || fail "$dpi DPI: Enter did not dismiss the box"
  close_and_expect_status 0 "$main" "$dpi DPI"
}

run_table "$@"
