#!/usr/bin/env bash
# keychanges on a screen of 192 pixels per inch (Xft.dpi) whose desktop
# sets its own window colour: the stored layout is shown at twice its size,
# the button is where it is drawn, and the window takes the desktop's
# colour.
# Usage: end_to_end_scaled_test.sh KEYCHANGES SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 send_close_request=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11_session.sh"

begin_test

start_x_server "$work" 2560x1800x24
printf 'Xft.dpi: 192\n*background: #d8d0c0\n' | xrdb -merge
mkdir "$work/run" && cd "$work/run"
printf 'RAAAA--------aaaaa\nRBBBB--------bbbbb\n' >test.txt
"$keychanges" >"$work/stdout" 2>&1 &
pid=$!
main=$(wait_for_window "$pid" '^Form1$') || fail "no window named Form1"

eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "470,358,1740,1280" ] || fail "geometry $X,$Y ${WIDTH}x$HEIGHT"

# Nothing is drawn where the button would stand unscaled; the scaled
# button's area holds its frame and caption.
colours_in() {  # WIDTHxHEIGHT+LEFT+TOP
  import -window "$main" -crop "$1" +repage png:- | convert png:- -format '%k' info:
}
wait_until 60 test "$(colours_in 150x50+448+320)" -gt 1 || fail "no button drawn at twice its position"
[ "$(colours_in 75x25+224+160)" -eq 1 ] || fail "something is drawn at the unscaled position"

pixel_at() {  # LEFT TOP
  import -window "$main" -crop "1x1+$1+$2" +repage -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1
}
[ "$(pixel_at 10 10)" = "#D8D0C0" ] || fail "window colour $(pixel_at 10 10), not the desktop's"

xdotool mousemove --window "$main" $((2 * 224 + 75)) $((2 * 160 + 25)) click 1
has_output() { [ "$(cat out.txt 2>/dev/null)" = $'bbbbb\r' ]; }
wait_until 60 has_output || fail "the click at the scaled button wrote no out.txt"

close_and_wait "$send_close_request" "$main" 10 || fail "the program is still running"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status"
echo "1 passed, 0 failed"
