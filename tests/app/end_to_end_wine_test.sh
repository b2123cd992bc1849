#!/usr/bin/env bash
# keychanges.exe end to end under Wine, on the X server and in the Wine
# prefix that scripts/test-windows sets up: a click writes out.txt, a click
# with test.txt missing shows the error box, Enter dismisses it, Space
# clicks, Escape does nothing, Tab leaves the focus on the only button, and
# a close request ends the program. BOX_CAPTION is the box's caption, the
# title the program takes from its file's name (keychanges unless given).
# The program runs in RUN_FOLDER when given, or in a scratch folder.
# Usage: end_to_end_wine_test.sh KEYCHANGES_EXE SEND_CLOSE_REQUEST [RUN_FOLDER]
set -euo pipefail
keychanges=$1 send_close_request=$2 run_folder=${3:-}
caption=${BOX_CAPTION:-keychanges}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11_session.sh"
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run the Windows tests through scripts/test-windows"
[ -x "$send_close_request" ] || fail "no $send_close_request: build the Linux program first"

begin_test
[ -n "$run_folder" ] || { run_folder=$work/run; mkdir "$run_folder"; }
cd "$run_folder"
printf 'RAAAA--------aaaaa\r\nRBBBB--------bbbbb\r\nRCCCC--------ccccc\r\n' >test.txt
printf 'bbbbb\r\nccccc\r\n' >"$work/expected"

# Wine's windows carry no process id; on this private server they are
# found by name.
find_by_name() { xdotool search --name "$1" 2>/dev/null | head -n1; }
wait_for_name() {
  local id="" deadline=$((SECONDS + 60))
  until id=$(find_by_name "$1") && [ -n "$id" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
  echo "$id"
}
name_gone() { [ -z "$(find_by_name "$1")" ]; }
same_as() { cmp -s "$1" "$2"; }

"$here/../../scripts/wine-run" "$keychanges" >"$work/output" 2>&1 &
pid=$!
main=$(wait_for_name '^Form1$') || fail "no window named Form1"
# A click lands once the button is on the screen: its area holds its
# frame and caption.
wait_until 60 area_drawn "$main" 75x25+224+160 || fail "the button is not drawn"

echo "--- a click on Button1 writes out.txt"
# Wine shows the client area as the X window: the button stands at its
# stored place in it.
xdotool mousemove --window "$main" 261 172 click --delay 0 1
wait_until 30 same_as out.txt "$work/expected" || fail "out.txt after the click"

echo "--- with test.txt missing, a click shows the error box; Enter dismisses it"
rm test.txt
xdotool mousemove --window "$main" 261 172 click --delay 0 1
box=$(wait_for_name "^$caption\$") || fail "no box captioned $caption"
# Without a window manager the keyboard follows the pointer.
xdotool mousemove --window "$box" 10 10 key Return
wait_until 30 name_gone "^$caption\$" || fail "Enter did not dismiss the box"
[ -n "$(find_by_name '^Form1$')" ] || fail "the main window is gone"
same_as out.txt "$work/expected" || fail "out.txt changed after a failed run"

echo "--- Escape does nothing, Tab keeps the focus on the button, Space clicks it"
printf 'RAAAA--------aaaaa\r\nRBBBB--------bbbbb\r\nRCCCC--------ccccc\r\n' >test.txt
rm out.txt
xdotool mousemove --window "$main" 10 10 key Escape Tab space
wait_until 30 same_as out.txt "$work/expected" || fail "out.txt after Escape, Tab and Space"
[ -n "$(find_by_name '^Form1$')" ] || fail "Escape closed the window"

echo "--- a close request ends the program with status 0"
close_and_wait "$send_close_request" "$main" 60 || fail "the program is still running"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status"
echo "1 passed, 0 failed"
