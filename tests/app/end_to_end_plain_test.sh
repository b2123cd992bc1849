#!/usr/bin/env bash
# keychanges end to end under a private X server with no window manager:
# a pointer click, an error box read with Ctrl+C and dismissed with Enter,
# Space and Enter on the focused button, Escape ignored, and a close request
# that ends the program.
# Usage: end_to_end_plain_test.sh KEYCHANGES SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 send_close_request=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11_session.sh"

begin_test
step() { echo "--- $*"; }

# Three keys: the value of line 5 is written. Then another file whose
# result differs, to tell runs apart.
make_input() {  # KEY_OF_LINES_5_TO_8 VALUE_OF_LINE_5
  awk -v k="$1" -v v="$2" 'BEGIN {
    for (i = 1; i <= 873; i++) {
      key = i <= 4 ? "AAAA" : i <= 8 ? k : "CCCC"
      printf "R%s--------%s|%d\r\n", key, (i == 5 ? v : "xxxxx"), i
    }
  }'
}
mkdir "$work/run" && cd "$work/run"
make_input BBBB first >"$work/input1"; printf 'first\r\n' >"$work/expected1"
make_input DDDD secnd >"$work/input2"; printf 'secnd\r\n' >"$work/expected2"
same_as() { cmp -s "$1" "$2"; }

start_x_server "$work"
cp "$work/input1" test.txt
"$keychanges" >"$work/stdout" 2>"$work/stderr" &
pid=$!

step "the window appears at its stored position and size, with the focus"
main=$(wait_for_window "$pid" '^Form1$') || fail "no window named Form1"
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "235,179,870,640" ] || fail "geometry $X,$Y ${WIDTH}x$HEIGHT"
wait_until 60 window_has_focus "$main" || fail "the main window has no keyboard focus"

step "1. a click on Button1 writes out.txt"
xdotool mousemove --window "$main" 261 172 click 1
wait_until 60 same_as out.txt "$work/expected1" || fail "out.txt after the click"

step "2. with test.txt missing, a click shows the error box"
rm test.txt
cp out.txt "$work/before"
xdotool mousemove --window "$main" 261 172 click 1
box=$(wait_for_window "$pid" '^keychanges$') || fail "no box captioned keychanges"
wait_until 60 window_has_focus "$box" || fail "the box has no keyboard focus"
xdotool key ctrl+c
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
wait_until 60 clipboard_is "File not found." ||
  fail "clipboard holds '$(xclip -o -selection clipboard 2>&1)'"
xdotool key Return
wait_until 60 window_gone "$pid" '^keychanges$' || fail "Enter did not dismiss the box"
[ -n "$(find_window "$pid" '^Form1$')" ] || fail "the main window is gone"
same_as out.txt "$work/before" || fail "out.txt changed after a failed run"
wait_until 60 window_has_focus "$main" || fail "the focus did not come back"

step "3. Escape leaves the window open; Space and Enter click the button"
cp "$work/input2" test.txt
xdotool key Escape space
wait_until 60 same_as out.txt "$work/expected2" || fail "out.txt after Space"
[ -n "$(find_window "$pid" '^Form1$')" ] || fail "Escape closed the window"
rm out.txt
xdotool key Return
wait_until 60 same_as out.txt "$work/expected2" || fail "out.txt after Enter"

step "4. a close request ends the program with status 0"
close_and_wait "$send_close_request" "$main" 10 || fail "the program is still running"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status"
[ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"
echo "1 passed, 0 failed"
