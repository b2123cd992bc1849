#!/usr/bin/env bash
# keychanges on a desktop that misbehaves: a window manager that is killed,
# replaced or leaves a stale announcement behind, properties of the wrong
# type, format or length where the window manager and the accessibility
# bus announce themselves, and X resources of any value. Each row runs in an
# X server of its own and ends with a click that works, a close request
# that ends the program with status 0, and nothing said on stderr. Each
# row is a test of its own, named for the function that runs it.
# Usage: end_to_end_desktop_faults_test.sh KEYCHANGES SEND_CLOSE_REQUEST SET_PROPERTY --row ROW
#        end_to_end_desktop_faults_test.sh --list      (prints the rows' names)
set -euo pipefail
if [ "${1:-}" != --list ]; then
  keychanges=$1 send_close_request=$2 set_property=$3
  shift 3
fi
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"

# The density the program draws at (96 unless a row sets Xft.dpi), and a
# screen large enough for the main window at the most of it.
dpi=96
screen=4480x3328x24

box_id() { find_window "$pid" '^keychanges$'; }
box_exists() { [ -n "$(box_id)" ]; }
box_framed() { box_exists && framed "$(box_id)"; }
box_focused() { box_exists && window_has_focus "$(box_id)"; }

# A failing click shows the box, centred on the main window, which the
# keyboard dismisses once it has the focus.
box_comes_and_goes() {
  rm -f test.txt
  click_button "$main" "$dpi"
  local box
  box=$(wait_for_window "$pid" '^keychanges$') || fail "no box after the click"
  wait_until 60 window_has_focus "$box" ||
    fail "the box has no focus: it is with $(xdotool getwindowfocus getwindowname 2>&1)"
  centred_on "$box" "$main" ||
    fail "the box at $(window_geometry "$box"), the main window at $(window_geometry "$main")"
  xdotool key Return
  wait_for_box_to_go "$pid" || fail "Enter did not dismiss the box"
}

# How every row ends: the program works, ends on a close request with
# status 0, and said nothing.
still_works() {
  cp "$test_data/short.txt" test.txt
  rm -f out.txt
  click_button "$main" "$dpi"
  wait_until 60 same_file out.txt "$test_data/short.out" || fail "a click wrote no right out.txt"
  if [ -e "$work/memcheck.log" ]; then close_under_memcheck "$main"; else close_and_expect_status 0 "$main"; fi
  [ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"
}

set_root() { "$set_property" root "$@"; }
# The server hands a killed window manager's windows back to the root
# window once it has noticed the end of its connection: until then the
# keyboard may still go with the frames.
handed_back() { xwininfo -children -id "$1" | grep -q 'Parent window id: .*(the root window)'; }
kill_window_manager() {
  kill -KILL "$wm_pid"
  wait "$wm_pid" 2>/dev/null || true
  [ -z "${main:-}" ] || wait_until 60 handed_back "$main" || fail "the window manager's frame stayed"
}
# The window that the root window names as the window manager's own.
check_window() { xprop -root _NET_SUPPORTING_WM_CHECK | awk '{ print $NF }'; }
not_viewable() { ! xwininfo -id "$1" | grep -q IsViewable; }
new_window_manager() { [ "$(check_window)" != "$old_check_window" ] && framed "$main"; }

# The rows. Each sets up its fault, starts the program and ends with
# still_works.
stale_check_window() { start_window_manager; kill_window_manager; start_keychanges; still_works; }
check_window_0() { set_root _NET_SUPPORTING_WM_CHECK WINDOW 32 0; start_keychanges; still_works; }
check_window_of_another_client() {
  xmessage -name keychanges-other other >/dev/null 2>&1 &
  on_exit "kill $! 2>/dev/null"
  set_root _NET_SUPPORTING_WM_CHECK WINDOW 32 "$(wait_for_window_named '^keychanges-other$')"
  start_keychanges; still_works
}
check_window_of_the_wrong_type() {
  set_root _NET_SUPPORTING_WM_CHECK CARDINAL 32 "$(xwininfo -root | awk '/Window id/ { print $4 }')"
  start_keychanges; still_works
}
check_window_of_the_wrong_format() {
  set_root _NET_SUPPORTING_WM_CHECK WINDOW 8 abcd; start_keychanges; still_works
}
check_window_of_the_wrong_length() {
  set_root _NET_SUPPORTING_WM_CHECK WINDOW 32 0x1 0x2 0x3; start_keychanges; still_works
}
stale_check_window_under_a_running_window_manager() {
  start_window_manager
  set_root _NET_SUPPORTING_WM_CHECK WINDOW 32 0x7fffff
  start_keychanges; box_comes_and_goes; still_works
}
accessibility_bus_not_a_string() { set_root AT_SPI_BUS CARDINAL 32 7 7; start_keychanges; still_works; }
# The address read under memcheck, which must find no read past what the
# server sent.
accessibility_bus_of_the_wrong_format_under_memcheck() {
  set_root AT_SPI_BUS STRING 32 7 7 7; start_keychanges_under_memcheck; still_works
}
accessibility_bus_longer_than_an_address_under_memcheck() {
  set_root AT_SPI_BUS STRING 8 "unix:path=/$(printf 'x%.0s' {1..5000})"
  start_keychanges_under_memcheck; still_works
}
accessibility_bus_empty_under_memcheck() {
  set_root AT_SPI_BUS STRING 8 ""; start_keychanges_under_memcheck; still_works
}
# A window manager that hangs (stopped here) leaves the main window
# unmapped; the program waits for it, and ends on a close request sent to
# it meanwhile.
window_manager_hung_as_the_program_starts() {
  start_window_manager
  kill -STOP "$wm_pid"
  on_exit "kill -CONT $wm_pid 2>/dev/null"
  start_keychanges
  not_viewable "$main" || fail "the main window was mapped with the window manager hung"
  "$send_close_request" "$main" || fail "no close request could be sent"
  expect_exit_status 0 "a close request before the window was on the screen"
  [ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"
}
# The same window manager, going on, maps the window, which then works.
window_manager_going_on_after_a_hang() {
  start_window_manager
  kill -STOP "$wm_pid"
  on_exit "kill -CONT $wm_pid 2>/dev/null"
  start_keychanges
  kill -CONT "$wm_pid"
  wait_until 60 framed "$main" || fail "the window manager did not frame the window"
  box_comes_and_goes; still_works
}
# A FocusOut of the main window that is read once the window has the
# keyboard again, as after a box that was dismissed as it opened: the
# button keeps the keyboard, and the next key reaches it. The program has
# handled the FocusOut once it answers a ping sent after it.
late_focus_out_of_the_main_window() {
  start_keychanges
  wait_until 60 window_has_focus "$main" || fail "no keyboard focus"
  "${SEND_FOCUS_OUT:?the send_focus_out tool}" "$main" || fail "no FocusOut could be sent"
  "${PING_WINDOW:?the ping_window tool}" "$main" 20 || fail "no answer to a ping"
  cp "$test_data/short.txt" test.txt
  xdotool key space
  wait_until 60 same_file out.txt "$test_data/short.out" || fail "Space after the FocusOut ran nothing"
  close_and_expect_status 0 "$main"
  [ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"
}
window_manager_killed_while_the_window_is_shown() {
  start_window_manager; start_keychanges
  wait_until 60 framed "$main" || fail "the window manager did not frame the window"
  kill_window_manager; box_comes_and_goes; still_works
}
window_manager_killed_while_the_box_is_open() {
  local box
  start_window_manager; start_keychanges
  rm -f test.txt
  click_button "$main"
  box=$(wait_for_focused_box "$pid") || fail "no box with the focus"
  kill_window_manager
  # The keyboard went with the window manager's frame: the box takes it
  # back.
  wait_until 60 window_has_focus "$box" || fail "the box has no focus"
  xdotool key Return
  wait_for_box_to_go "$pid" || fail "Enter did not dismiss the box"
  still_works
}
# The main window handed back to the screen while the box is open, as a
# window manager that ends hands back its windows (unmapped, moved to the
# root window, mapped again): the keyboard stays with the box. The program
# has handled the map once it answers a ping sent after it.
main_window_handed_back_while_the_box_is_open() {
  local box root
  start_keychanges
  rm -f test.txt
  click_button "$main"
  box=$(wait_for_focused_box "$pid") || fail "no box with the focus"
  root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
  xdotool windowunmap --sync "$main"
  xdotool windowreparent "$main" "$root"
  xdotool windowmap --sync "$main"
  "${PING_WINDOW:?the ping_window tool}" "$main" 60 || fail "the main window answered no ping"
  window_has_focus "$box" ||
    fail "the box lost the keyboard to $(xdotool getwindowfocus getwindowname 2>&1)"
  xdotool key Return
  wait_for_box_to_go "$pid" || fail "Enter did not dismiss the box"
  still_works
}
# The box gives the keyboard back to its owner as it closes, which the
# window manager may have hidden meanwhile.
main_window_minimized_while_the_box_is_open() {
  local box
  start_window_manager; start_keychanges
  rm -f test.txt
  click_button "$main"
  box=$(wait_for_focused_box "$pid") || fail "no box with the focus"
  xdotool windowminimize "$main"
  wait_until 60 not_viewable "$main" || fail "the main window was not minimized"
  # Closed from a task bar, as the box is minimized with its owner.
  "$send_close_request" "$box"
  wait_for_box_to_go "$pid" || fail "a close request did not dismiss the box"
  xdotool windowactivate "$main"
  wait_until 60 window_has_focus "$main" || fail "the main window came back without the focus"
  still_works
}
# The window manager goes at each step of the box's opening, twice over:
# as the key that opens it is typed, once the box's window exists (before
# it is mapped), once the box is framed, and once it has the focus. (A
# pointer click could go to the window manager, which takes the first
# click on a window for itself.)
window_manager_killed_as_the_box_opens() {
  local when box
  # Started under a window manager that goes first: the program follows
  # each one that comes and goes after.
  start_window_manager; start_keychanges; kill_window_manager
  rm -f test.txt
  for when in true box_exists box_framed box_focused true box_exists box_framed box_focused; do
    # A window manager that starts leaves the windows it takes over
    # without the focus; the user gives it back.
    start_window_manager
    xdotool windowactivate "$main"
    wait_until 60 window_has_focus "$main" || fail "$when: the main window has no focus"
    xdotool key space
    POLL_SECONDS=0 wait_until 60 "$when" || fail "$when: never"
    kill_window_manager
    box=$(wait_for_window "$pid" '^keychanges$') || fail "$when: no box"
    wait_until 60 window_has_focus "$box" ||
      fail "$when: the box has no focus; it is $(xwininfo -id "$box" | awk '/Map State/ { print $3 }')"
    xdotool key Return
    wait_for_box_to_go "$pid" || fail "$when: Enter did not dismiss the box"
  done
  still_works
}
window_manager_replaced() {
  start_window_manager; start_keychanges
  wait_until 60 framed "$main" || fail "the window manager did not frame the window"
  old_check_window=$(check_window)
  openbox --sm-disable --replace >"$work/wm2.log" 2>&1 &
  on_exit "kill $! 2>/dev/null"
  wait_until 60 new_window_manager || fail "openbox --replace did not take over"
  # A window manager that has just taken over may keep the first click on a
  # window for itself: the keys open the box.
  # The keyboard is given to the window as its user would click it: a
  # window manager that has just started may refuse another client's
  # request to activate it.
  # shellcheck disable=SC2317 # called through wait_until
  until_focused() { window_has_focus "$main" || { xdotool windowfocus "$main" 2>/dev/null; false; }; }
  POLL_SECONDS=0.5 wait_until 60 until_focused || fail "the main window has no focus under the new one"
  rm -f test.txt
  xdotool key Return
  local box
  box=$(wait_for_focused_box "$pid") || fail "no box with the focus after Enter"
  xdotool key Return
  wait_for_box_to_go "$pid" || fail "Enter did not dismiss the box"
  still_works
}
# Xft.dpi set to SET, drawn at SHOWN: no density is shown beyond half to
# four times 96, and one that is no number, or none above 0, is taken as
# unset.
dpi_row() {
  printf 'Xft.dpi: %s\n' "$1" | xrdb -merge
  dpi=$2
  start_keychanges
  local geometry
  geometry=$(window_geometry "$main")
  [ "$geometry" = "$(form_geometry "$dpi")" ] ||
    fail "Xft.dpi $1: geometry $geometry, not $(form_geometry "$dpi")"
  still_works
}
dpi_1e9() { dpi_row 1e9 384; }
dpi_100000() { dpi_row 100000 384; }
dpi_inf() { dpi_row inf 384; }
dpi_1() { dpi_row 1 48; }
dpi_0() { dpi_row 0 96; }
dpi_minus_5() { dpi_row -5 96; }
dpi_nan() { dpi_row nan 96; }
dpi_abc() { dpi_row abc 96; }
colours_that_do_not_parse() {
  printf '*background: no-such-colour\n*foreground: #12345\nkeychanges.background: rgb:zz/00/00\n' |
    xrdb -merge
  start_keychanges; box_comes_and_goes; still_works
}
# The one fault that ends the program: one line on stderr, status 1, no
# core dump.
x_server_gone() {
  start_keychanges
  stop_x_server
  expect_exit_status 1 "the X server gone"
  [ "$(wc -l <"$work/stderr")" -eq 1 ] &&
    grep -q 'connection to the X server was lost' "$work/stderr" || fail "stderr: $(cat "$work/stderr")"
}

table=(
  stale_check_window check_window_0 check_window_of_another_client check_window_of_the_wrong_type
  check_window_of_the_wrong_format check_window_of_the_wrong_length
  stale_check_window_under_a_running_window_manager
  accessibility_bus_not_a_string accessibility_bus_of_the_wrong_format_under_memcheck
  accessibility_bus_longer_than_an_address_under_memcheck accessibility_bus_empty_under_memcheck
  window_manager_hung_as_the_program_starts window_manager_going_on_after_a_hang
  window_manager_killed_while_the_window_is_shown window_manager_killed_while_the_box_is_open
  main_window_handed_back_while_the_box_is_open late_focus_out_of_the_main_window
  main_window_minimized_while_the_box_is_open window_manager_killed_as_the_box_opens
  window_manager_replaced
  dpi_1e9 dpi_100000 dpi_inf dpi_1 dpi_0 dpi_minus_5 dpi_nan dpi_abc colours_that_do_not_parse
  x_server_gone
)

# One row, in a process and an X server of its own.
run_row() {
  begin_test
  start_x_server "$screen"
  mkdir "$work/run" && cd "$work/run"
  "$1"
}

run_table "$@"
