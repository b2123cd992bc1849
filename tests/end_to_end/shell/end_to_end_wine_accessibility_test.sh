#!/usr/bin/env bash
# What a Windows screen reader finds of keychanges.exe through Active
# Accessibility, as far as Wine's oleacc shows it (accessibility_probe.exe):
# the window's name, the button's name, focus and place, and the error
# box's caption, text and OK with the focus. Wine 8 gives every control the
# role "client" and has no default action for a button: neither is checked
# here, and on Windows both are the system's own (push button, "Press").
# Usage: end_to_end_wine_accessibility_test.sh KEYCHANGES_EXE ACCESSIBILITY_PROBE_EXE SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 probe=$2 send_close_request=$3
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run the Windows tests through scripts/test-windows"

probe() { "$project_root/scripts/wine-run" "$probe" "$1" 2>/dev/null | tr -d '\r'; }
# Fails unless a line of the probe's output `$1` matches the pattern `$2`.
has_line() { grep -qxE -- "$2" <<<"$1" || fail "no line '$2' in: $1"; }
box_ready() { grep -qE '^control Button OK role=[0-9]+ focused=1 ' <<<"$(probe box)"; }

begin_test
mkdir "$work/run" && cd "$work/run"
start_keychanges "$project_root/scripts/wine-run"
wait_until 60 area_drawn "$main" "$(button_area)" || fail "the button is not drawn"

echo "--- the window and its button"
seen=$(probe main)
echo "$seen"
has_line "$seen" "window Form1"
# Wine shows the client area as the X window: the button's place on the
# screen is the client area's and its own.
IFS=, read -r X Y _ _ <<<"$(window_geometry "$main")"
has_line "$seen" "control Button Button1 role=[0-9]+ focused=1 $((X + button_left)) $((Y + button_top)) $button_width $button_height"

echo "--- without test.txt a click opens the box, whose OK has the focus"
click_button "$main"
box=$(wait_for_window_named '^keychanges$') || fail "no box captioned keychanges"
wait_until 60 box_ready || fail "the box's OK has no focus: $(probe box)"
seen=$(probe box)
echo "$seen"
has_line "$seen" "window keychanges"
has_line "$seen" "control Static File not found\. role=[0-9]+ focused=0( -?[0-9]+){4}"

echo "--- dismissed, the window goes on; a close request ends it"
xdotool mousemove --window "$box" 10 10 key Return
wait_until 60 window_gone_named '^keychanges$' || fail "Enter did not dismiss the box"
close_and_expect_status 0 "$main"
