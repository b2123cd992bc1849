#!/usr/bin/env bash
# keychanges.exe under Wine at 96, 120 and 144 DPI (the prefix's LogPixels,
# set back to 96 at the end): the window is the stored layout scaled to
# the DPI, lies inside the 1600 x 1200 screen of the Windows tests (at
# 144 DPI it must be moved to fit), and a click at the scaled button runs
# the extraction.
# Usage: end_to_end_wine_dpi_test.sh KEYCHANGES_EXE SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 send_close_request=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11_session.sh"
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run the Windows tests through scripts/test-windows"

set_dpi() {
  timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >/dev/null 2>&1
}
begin_test
trap 'set_dpi 96; end_session "$pid" "$work"' EXIT
printf 'RAAAA--------aaaaa\r\nRBBBB--------bbbbb\r\n' >"$work/input"
printf 'bbbbb\r\n' >"$work/expected"
find_by_name() { xdotool search --name "$1" 2>/dev/null | head -n1; }
same_as() { cmp -s "$1" "$2"; }

for dpi in 96 120 144; do
  echo "--- at $dpi DPI"
  set_dpi "$dpi"
  rm -rf "$work/run" && mkdir "$work/run" && cd "$work/run"
  cp "$work/input" test.txt
  "$here/../../scripts/wine-run" "$keychanges" >"$work/output" 2>&1 &
  pid=$!
  window_up() { [ -n "$(find_by_name '^Form1$')" ]; }
  wait_until 60 window_up || fail "$dpi DPI: no window"
  main=$(find_by_name '^Form1$')
  scaled() { echo $(( ($1 * dpi + 48) / 96 )); }
  wait_until 60 area_drawn "$main" "$(scaled 75)x$(scaled 25)+$(scaled 224)+$(scaled 160)" ||
    fail "$dpi DPI: no button at its scaled place"
  # Wine shows the client area as the X window: the outer size less the
  # frame and caption, which scale too.
  eval "$(xdotool getwindowgeometry --shell "$main")"
  [ "$WIDTH" -le "$(scaled 870)" ] && [ "$WIDTH" -ge $(( $(scaled 870) - $(scaled 16) )) ] &&
    [ "$HEIGHT" -le "$(scaled 640)" ] && [ "$HEIGHT" -ge $(( $(scaled 640) - $(scaled 48) )) ] ||
    fail "$dpi DPI: client area ${WIDTH}x$HEIGHT"
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1600 ] && [ $((Y + HEIGHT)) -le 1200 ] ||
    fail "$dpi DPI: the window at $X,$Y ${WIDTH}x$HEIGHT is not inside the screen"
  xdotool mousemove --window "$main" "$(scaled 261)" "$(scaled 172)" click --delay 0 1
  wait_until 60 same_as out.txt "$work/expected" || fail "$dpi DPI: the click wrote no out.txt"
  close_and_wait "$send_close_request" "$main" 60 || fail "$dpi DPI: the program is still running"
  [ "$exit_status" -eq 0 ] || fail "$dpi DPI: exit status $exit_status"
done
echo "1 passed, 0 failed"
