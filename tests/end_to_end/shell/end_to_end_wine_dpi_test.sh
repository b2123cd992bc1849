#!/usr/bin/env bash
# keychanges.exe under Wine at 96, 120 and 144 DPI (the prefix's LogPixels,
# set back to 96 at the end): the window is the stored layout scaled to
# the DPI, lies inside the 1600 x 1200 screen of the Windows tests (at
# 144 DPI it must be moved to fit), and a click at the scaled button runs
# the extraction.
# Usage: end_to_end_wine_dpi_test.sh KEYCHANGES_EXE SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 send_close_request=$2
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run the Windows tests through scripts/test-windows"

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

begin_test
on_exit set_dpi 96
for dpi in 96 120 144; do
  echo "--- at $dpi DPI"
  set_dpi "$dpi"
  rm -rf "$work/run" && mkdir "$work/run" && cd "$work/run"
  cp "$test_data/short.txt" test.txt
  "$project_root/scripts/wine-run" "$keychanges" >"$work/output" 2>&1 &
  pid=$!
  main=$(wait_for_window_named '^Form1$') || fail "$dpi DPI: no window"
  wait_until 60 area_drawn "$main" "$(button_area "$dpi")" || fail "$dpi DPI: no button at its scaled place"
  check_client_area "$dpi"
  click_button "$main" "$dpi"
  wait_until 60 same_file out.txt "$test_data/short.out" || fail "$dpi DPI: the click wrote no out.txt"
  close_and_expect_status 0 "$main" "$dpi DPI"
done
