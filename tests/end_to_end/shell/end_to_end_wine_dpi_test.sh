#!/usr/bin/env bash
# keychanges.exe under Wine at 96, 120 and 144 DPI (the prefix's LogPixels,
# set back to 96 at the end): the window is the stored layout scaled to
# the DPI, lies inside the 1600 x 1200 screen of the Windows tests (at
# 144 DPI it must be moved to fit), and a click at the scaled button runs
# the extraction.
# Each DPI is a row, named dpi_N.
# Usage: end_to_end_wine_dpi_test.sh KEYCHANGES_EXE SEND_CLOSE_REQUEST --row ROW
#        end_to_end_wine_dpi_test.sh --list      (prints the rows' names)
set -euo pipefail
if [ "${1:-}" != --list ]; then
  keychanges=$1 send_close_request=$2
  shift 2
fi
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"

table=(dpi_96 dpi_120 dpi_144)

set_dpi() {
  timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >/dev/null 2>&1
}

# Wine shows the client area as the X window: the outer size less the frame
# and caption, which scale too; and all of it on the screen.
check_client_area() {
  local dpi=$1 X Y WIDTH HEIGHT
  IFS=, read -r X Y WIDTH HEIGHT <<<"$(window_geometry "$main")"
  [ "$WIDTH" -le "$(scaled "$form_width" "$dpi")" ] &&
    [ "$WIDTH" -ge $(( $(scaled "$form_width" "$dpi") - $(scaled 16 "$dpi") )) ] &&
    [ "$HEIGHT" -le "$(scaled "$form_height" "$dpi")" ] &&
    [ "$HEIGHT" -ge $(( $(scaled "$form_height" "$dpi") - $(scaled 48 "$dpi") )) ] ||
    fail "$dpi DPI: client area ${WIDTH}x$HEIGHT"
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1600 ] && [ $((Y + HEIGHT)) -le 1200 ] ||
    fail "$dpi DPI: the window at $X,$Y ${WIDTH}x$HEIGHT is not inside the screen"
}

run_row() {
  local dpi=${1#dpi_}
  [ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run the Windows tests through scripts/test-windows"
  begin_test
  on_exit set_dpi 96
  set_dpi "$dpi"
  mkdir "$work/run" && cd "$work/run"
  cp "$test_data/short.txt" test.txt
  start_keychanges "$project_root/scripts/wine-run"
  wait_until 60 area_drawn "$main" "$(button_area "$dpi")" || fail "$dpi DPI: no button at its scaled place"
  check_client_area "$dpi"
  click_button "$main" "$dpi"
  wait_until 60 same_file out.txt "$test_data/short.out" || fail "$dpi DPI: the click wrote no out.txt"
  close_and_expect_status 0 "$main" "$dpi DPI"
}

run_table "$@"
