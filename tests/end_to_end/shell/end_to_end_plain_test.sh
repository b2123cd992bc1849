#!/usr/bin/env bash
# keychanges end to end under a private X server with no window manager:
# a pointer click, an error box read with Ctrl+C (on a Russian layout too)
# and dismissed with Enter, Space and Enter on the focused button (also a
# Space released in another window and pressed again), Escape ignored, a
# close request that ends the program, the window's colour from its map
# on, and, renamed to a German and a Russian name, the box captioned with
# each, WM_NAME in the encoding the ICCCM gives it; on a screen smaller
# than the window, where it opens.
# Usage: end_to_end_plain_test.sh KEYCHANGES SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 send_close_request=$2
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"


begin_test
start_x_server
mkdir "$work/run" && cd "$work/run"
cp "$test_data/three_keys.txt" test.txt
step "the window appears at its stored position and size, with the focus"
start_keychanges
geometry=$(window_geometry "$main")
[ "$geometry" = "$(form_geometry)" ] || fail "geometry $geometry"
wait_until 60 window_has_focus "$main" || fail "the main window has no keyboard focus"

step "1. a click on Button1 writes out.txt"
click_button "$main"
wait_until 60 same_file out.txt "$test_data/three_keys.out" || fail "out.txt after the click"

# With test.txt missing, a click shows the box, centred on the main
# window; the command given copies its text, and Enter dismisses it.
copy_from_the_box() {
  echo cleared | xclip -selection clipboard
  click_button "$main"
  box=$(wait_for_window "$pid" '^keychanges$') || fail "no box captioned keychanges"
  wait_until 60 window_has_focus "$box" || fail "the box has no keyboard focus"
  centred_on "$box" "$main" ||
    fail "the box at $(window_geometry "$box"), the main window at $(window_geometry "$main")"
  "$@"
  wait_until 60 clipboard_is "File not found." ||
    fail "$*: the clipboard holds '$(xclip -o -selection clipboard 2>&1)'"
  xdotool key Return
  wait_for_box_to_go "$pid" || fail "Enter did not dismiss the box"
}

step "2. with test.txt missing, a click shows the error box, centred on the main window"
rm test.txt
# Moved first: the box is centred on where the window stands now, not on
# where it opened.
xdotool windowmove --sync "$main" 200 150
copy_from_the_box xdotool key ctrl+c
[ -n "$(find_window "$pid" '^Form1$')" ] || fail "the main window is gone"
same_file out.txt "$test_data/three_keys.out" || fail "out.txt changed after a failed run"
wait_until 60 window_has_focus "$main" || fail "the focus did not come back"

step "2b. with the Russian layout alone, Ctrl and the key that types C elsewhere copy the box's text"
setxkbmap ru
copy_from_the_box xdotool key ctrl+Cyrillic_es
setxkbmap us

step "2c. with a second Latin layout active, its C copies: Dvorak's, on the key of US's I"
setxkbmap -layout us,us -variant ,dvorak
copy_from_the_box /usr/bin/python3 "$test_helpers/press_in_group.py" 1 37 31
setxkbmap us

step "3. Escape leaves the window open; Space and Enter click the button"
cp "$test_data/other_three_keys.txt" test.txt
xdotool key Escape space
wait_until 60 same_file out.txt "$test_data/other_three_keys.out" || fail "out.txt after Space"
[ -n "$(find_window "$pid" '^Form1$')" ] || fail "Escape closed the window"
rm out.txt
xdotool key Return
wait_until 60 same_file out.txt "$test_data/other_three_keys.out" || fail "out.txt after Enter"

step "3b. a key released while another window had the keyboard, then pressed again, clicks"
xmessage -name keychanges-other other >/dev/null 2>&1 &
on_exit "kill $! 2>/dev/null"
other=$(wait_for_window_named '^keychanges-other$') || fail "no other window"
rm -f out.txt
xdotool keydown space
xdotool windowfocus "$other"
xdotool keyup space
xdotool windowfocus "$main"
wait_until 60 window_has_focus "$main" || fail "the focus did not come back"
[ ! -e out.txt ] || fail "a Space released in another window clicked"
xdotool key space
wait_until 60 same_file out.txt "$test_data/other_three_keys.out" || fail "Space pressed again did not click"

step "4. a close request ends the program with status 0"
face=$(pixel_at "$main" 10 10)
close_and_expect_status 0 "$main"
[ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"

step "the window shows its colour from the moment it is mapped, before its first picture"
at_map=$("${COLOUR_AT_MAP:?the colour_at_map tool}" 10 10 "$keychanges") || fail "colour_at_map failed"
[ "$at_map" = "$face" ] || fail "the window showed $at_map at its map, not its colour $face"

# A program run through an emulator is named by its own file, which a copy
# of the command that runs it does not rename (KEYCHANGES_EMULATED).
# WM_NAME must read back as the title in the type the ICCCM gives it:
# STRING (Latin-1) where Latin-1 holds it, COMPOUND_TEXT otherwise.
wm_name_of() { LC_ALL=C.UTF-8 xprop -id "$1" WM_NAME; }
if [ -z "${KEYCHANGES_EMULATED:-}" ]; then
  # file, title, a pattern for xdotool, which matches bytes (Ключ is 8),
  # WM_NAME's type
  for renamed in "KeyÄNDERUNG.bin Keyänderung ^Key.+nderung$ STRING" \
    "КЛЮЧ.bin Ключ ^.{8}$ COMPOUND_TEXT"; do
    read -r file title pattern type <<<"$renamed"
    step "5. renamed $file, the program captions its box $title, in $type for WM_NAME"
    cp "$keychanges" "$work/$file"
    rm -f test.txt
    keychanges="$work/$file" start_keychanges
    wait_until 60 window_has_focus "$main" || fail "$file: the main window has no keyboard focus"
    [ "$(wm_name_of "$main")" = 'WM_NAME(STRING) = "Form1"' ] ||
      fail "$file: the main window's $(wm_name_of "$main")"
    click_button "$main"
    box=$(wait_for_window "$pid" "$pattern") ||
      fail "$file: no box captioned $title; the program's windows: $(xdotool search --all --pid "$pid" --name . getwindowname %@ 2>&1)"
    [ "$(xdotool getwindowname "$box")" = "$title" ] ||
      fail "$file: the box is captioned $(xdotool getwindowname "$box")"
    [ "$(wm_name_of "$box")" = "WM_NAME($type) = \"$title\"" ] || fail "$file: the box's $(wm_name_of "$box")"
    wait_until 60 window_has_focus "$box" || fail "$file: the box has no keyboard focus"
    xdotool key Return
    wait_until 60 window_gone "$pid" "$pattern" || fail "$file: Enter did not dismiss the box"
    close_and_expect_status 0 "$main"
  done
fi

step "6. on a screen smaller than the window, it opens at the screen's corner, and its button works"
stop_x_server
start_x_server 640x480x24
cp "$test_data/three_keys.txt" test.txt
rm -f out.txt
start_keychanges
geometry=$(window_geometry "$main")
[ "$geometry" = "0,0,$form_width,$form_height" ] || fail "on 640x480, geometry $geometry"
wait_until 60 window_has_focus "$main" || fail "on 640x480, the main window has no keyboard focus"
click_button "$main"
wait_until 60 same_file out.txt "$test_data/three_keys.out" || fail "on 640x480, out.txt after the click"
close_and_expect_status 0 "$main"
