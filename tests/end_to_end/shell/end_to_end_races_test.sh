#!/usr/bin/env bash
# keychanges under input that races it: keys typed with no delay, keys and
# clicks typed during a run, keys held down, and close requests during a
# run or while the error box is open. After each sequence the program must
# sit idle (its CPU time does not grow over a second), still work (a click
# writes the right out.txt) and end with status 0 on a close request; a
# held key runs the extraction once. Each row runs in an X server of its
# own, and is named SEQUENCE_from_START_by_COUNTER.
# Usage: end_to_end_races_test.sh KEYCHANGES SEND_CLOSE_REQUEST --row ROW
#        end_to_end_races_test.sh --list      (prints the rows' names)
set -euo pipefail
if [ "${1:-}" != --list ]; then
  keychanges=$1 send_close_request=$2
  shift 2
fi
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"

# What each sequence starts from.
input_missing() { rm -rf test.txt out.txt; }
good_input() { cp "$test_data/three_keys.txt" test.txt; rm -rf out.txt; }
# A run that takes seconds and fails: line 1 of a 2 GB sparse test.txt
# never ends, and out.txt is a folder.
slow_failing_run() { rm -rf test.txt out.txt; truncate -s 2G test.txt; mkdir out.txt; }
# A run that fails after 5 seconds: out.txt is a FIFO of one page whose
# reader takes nothing, and the run writes more.
stalled_reader() { every_line_a_change >test.txt; start_fifo_reader stalls; }

click() { click_button "$main"; }
close_request() { "$send_close_request" "$main"; }

# The sequences. Each prints what it expects afterwards: "works" (the
# program carries on), or "ended" (a close request ended it).
space_then_escape_at_once() { xdotool key --delay 1 space Escape; echo works; }
# A run has begun once the tracer has seen it open test.txt.
run_began() { wait_until 60 in_a_slowed_open || fail "no run began"; }
escape_during_a_slow_failing_run() { xdotool key space; run_began; xdotool key Escape; echo works; }
# Pressed while a failing run keeps the program busy, a key waits until the
# box is open: it goes to the box, never to the button beneath it.
space_during_a_failing_run() {
  click; run_began; xdotool key space; echo works
}
keys_typed_during_a_run() {
  xdotool key space; run_began; xdotool key --delay 0 Return space Escape Return space; echo works
}
clicks_and_keys_racing() {
  click; xdotool key --delay 0 space Return Escape; click; xdotool key --delay 0 Escape space
  click; echo works
}
enter_and_escape_typed_fast() {
  for _ in 1 2 3 4 5; do xdotool key --delay 0 Return Escape space Escape; done; echo works
}
# While Space is held the button is drawn pressed; one click on release.
held_space() {
  unpressed=$(button_pixels)
  xdotool keydown space
  wait_until 60 looks_pressed || { xdotool keyup space; fail "the button is not drawn pressed"; }
  sleep 1.5; xdotool keyup space; echo works
}
held_enter() { xdotool keydown Return; sleep 1.5; xdotool keyup Return; echo works; }
# Each press a click, however fast they come: the server gives a release
# and the next press the same timestamp.
thirty_times() { printf "$1 %.0s" {1..30}; }
# shellcheck disable=SC2046 # thirty words
thirty_spaces_at_once() { xdotool key --delay 0 $(thirty_times space); echo works; }
# shellcheck disable=SC2046 # thirty words
thirty_returns_at_once() { xdotool key --delay 0 $(thirty_times Return); echo works; }
close_during_a_run() { xdotool key space; run_began; close_request; echo ended; }
close_while_the_box_is_open() {
  click; wait_for_focused_box "$app" >/dev/null || fail "no box"; close_request; echo ended
}
close_right_after_a_click() { click; close_request; echo ended; }
# Keys typed at a busy window, then a close request: it goes first, and
# the program ends once the run in progress has.
returns_then_a_close() {
  click; run_began
  # shellcheck disable=SC2046 # one word per key
  xdotool key --delay 0 $(printf 'Return %.0s' $(seq "$1"))
  date +%s%N >"$work/close_sent"
  close_request
  echo ended
}
ten_returns_then_a_close() { returns_then_a_close 10; }
thirty_returns_then_a_close() { returns_then_a_close 30; }

looks_pressed() { [ "$(button_pixels)" != "$unpressed" ]; }
# Starts the program for a row: under strace, which sees every open of
# test.txt, a missing one too; under strace that also makes every open of
# test.txt take 2 seconds ("slowed"), for a run that keeps the program
# busy however fast the machine; or, for a program that must not be
# slowed, bare, its opens seen through inotify.
start_program() {
  case $1 in
    strace) start_keychanges strace -f -qq -o "$work/trace" -e trace=openat --seccomp-bpf ;;
    slowed) start_keychanges with_slow_opens ;;
    inotify) start_keychanges ;;
  esac
}
# The runs, as the opens of test.txt.
runs() {
  if [ "$counter" != inotify ]; then grep -c '"test.txt"' "$work/trace" || true; return; fi
  # inotify reports in order: once a file opened now shows, every open of
  # the runs before it has been reported.
  : >"$work/run/marker"
  wait_until 60 grep -qx marker "$work/opens" || fail "inotify reports nothing"
  grep -cx test.txt "$work/opens" || true
}
watch_opens() {
  # The last row's watcher said it was ready in the same file.
  rm -f "$work/opens" "$work/watch.log"
  stdbuf -oL inotifywait -m -e open --format '%f' "$work/run" >"$work/opens" 2>"$work/watch.log" &
  watcher=$!
  on_exit "kill $watcher 2>/dev/null"
  wait_until 60 grep -q 'Watches established' "$work/watch.log" || fail "inotifywait did not start"
}

# sequence  start  runs expected  box left open afterwards  counted by
# Keys are handled in the order they were typed, each by the window that
# has the keyboard once the keys before it are handled, so a sequence of
# keys alone makes a known number of runs. Clicks go to where the pointer
# is when the X server takes them, over the box or not: the racing clicks
# leave the number of runs, and whether a box is open, to the timing (-).
table=(
  "space_then_escape_at_once        input_missing     1  no  strace"
  "escape_during_a_slow_failing_run slow_failing_run  1  no  strace"
  "keys_typed_during_a_run          slow_failing_run  3  no  strace"
  "space_during_a_failing_run       input_missing     1  no  slowed"
  "clicks_and_keys_racing           input_missing     -  -   strace"
  "enter_and_escape_typed_fast      input_missing     10 no  strace"
  "held_space                       good_input        1  no  strace"
  "held_space                       input_missing     1  yes strace"
  "held_enter                       good_input        1  no  strace"
  "held_enter                       input_missing     1  yes strace"
  "held_space                       good_input        1  no  inotify"
  "held_enter                       good_input        1  no  inotify"
  "thirty_spaces_at_once            good_input        30 no  inotify"
  "thirty_returns_at_once           good_input        30 no  inotify"
  "close_during_a_run               slow_failing_run  1  -   strace"
  "close_while_the_box_is_open      input_missing     1  -   strace"
  "close_right_after_a_click        input_missing     1  -   strace"
  "ten_returns_then_a_close         stalled_reader    1  -   strace"
  "thirty_returns_then_a_close      stalled_reader    1  -   strace"
)

row_name() {
  local sequence start expected_runs box_left counter
  read -r sequence start expected_runs box_left counter <<<"$1"
  echo "${sequence}_from_${start}_by_${counter}"
}

# One row, in an X server of its own.
run_row() {
  local sequence start expected_runs box_left counter
  read -r sequence start expected_runs box_left counter <<<"$1"
  echo "--- $sequence, from $start, counted by $counter"
  begin_test
  start_x_server
  mkdir "$work/run" && cd "$work/run"
  # Under strace, $pid is strace's; $app is the program's.
  start_program "$counter"
  wait_until 60 window_has_focus "$main" || fail "$sequence: no keyboard focus"
  $start
  [ "$counter" != inotify ] || watch_opens
  outcome=$($sequence)

  if [ "$outcome" = ended ]; then
    expect_exit_status 0 "$sequence"
    [ ! -e "$work/close_sent" ] ||
      echo "ended $((($(date +%s%N) - $(cat "$work/close_sent")) / 1000000)) ms after the close request"
    [ "$(runs)" -eq "$expected_runs" ] || fail "$sequence: $(runs) runs instead of $expected_runs"
  else
    # The program's own CPU time, not strace's.
    wait_until_idle "$app" || fail "$sequence: the program does not come to rest"
    [ "$expected_runs" = - ] || [ "$(runs)" -eq "$expected_runs" ] ||
      fail "$sequence: $(runs) runs instead of $expected_runs"
    box_open=no; [ -z "$(find_window "$app" '^keychanges$')" ] || box_open=yes
    [ "$box_left" = - ] || [ "$box_open" = "$box_left" ] ||
      fail "$sequence: box open afterwards: $box_open"
    [ "$counter" != inotify ] || kill "$watcher"
    dismiss_any_box "$app" || fail "$sequence: the box cannot be dismissed"
    good_input
    click
    wait_until 60 same_file out.txt "$test_data/three_keys.out" ||
      fail "$sequence: a click afterwards wrote no right out.txt"
    close_and_expect_status 0 "$main" "$sequence"
  fi
  [ ! -s "$work/stderr" ] || fail "$sequence: stderr: $(cat "$work/stderr")"
}

run_table "$@"
