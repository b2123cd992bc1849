#!/usr/bin/env bash
# keychanges.exe end to end under Wine, on the X server and in the Wine
# prefix that scripts/test-windows sets up: a click writes out.txt, a click
# with test.txt missing shows the error box, Enter dismisses it, Space
# clicks, Escape does nothing, Tab leaves the focus on the only button, and
# a close request ends the program. BOX_CAPTION is the box's caption, the
# title the program takes from its file's name (keychanges unless given).
# The program runs in RUN_FOLDER when given, or in a scratch folder.
# Wine's windows carry no process id: on this private server they are found
# by name.
# Usage: end_to_end_wine_test.sh KEYCHANGES_EXE SEND_CLOSE_REQUEST [RUN_FOLDER]
set -euo pipefail
keychanges=$1 send_close_request=$2 run_folder=${3:-}
caption=${BOX_CAPTION:-keychanges}
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run the Windows tests through scripts/test-windows"
[ -x "$send_close_request" ] || fail "no $send_close_request: build the Linux program first"

begin_test
[ -n "$run_folder" ] || { run_folder=$work/run; mkdir "$run_folder"; }
cd "$run_folder"
cp "$test_data/short.txt" test.txt

start_keychanges "$project_root/scripts/wine-run"
# A click lands once the button is on the screen. Wine shows the client
# area as the X window: the button stands at its stored place in it.
wait_until 60 area_drawn "$main" "$(button_area)" || fail "the button is not drawn"

echo "--- a click on Button1 writes out.txt"
click_button "$main"
wait_until 30 same_file out.txt "$test_data/short.out" || fail "out.txt after the click"

echo "--- with test.txt missing, a click shows the error box; Enter dismisses it"
rm test.txt
click_button "$main"
box=$(wait_for_window_named "^$caption\$") || fail "no box captioned $caption"
# Without a window manager the keyboard follows the pointer.
xdotool mousemove --window "$box" 10 10 key Return
wait_until 30 window_gone_named "^$caption\$" || fail "Enter did not dismiss the box"
[ -n "$(any_window_named '^Form1$')" ] || fail "the main window is gone"
same_file out.txt "$test_data/short.out" || fail "out.txt changed after a failed run"

echo "--- Escape does nothing, Tab keeps the focus on the button, Space clicks it"
cp "$test_data/short.txt" test.txt
rm out.txt
xdotool mousemove --window "$main" 10 10 key Escape Tab space
wait_until 30 same_file out.txt "$test_data/short.out" || fail "out.txt after Escape, Tab and Space"
[ -n "$(any_window_named '^Form1$')" ] || fail "Escape closed the window"

echo "--- a close request ends the program with status 0"
close_and_expect_status 0 "$main"
