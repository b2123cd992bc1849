#!/usr/bin/env bash
# keychanges with test.txt and out.txt on a FUSE file system whose open,
# read or write never returns: while the run waits for the call, the window
# still answers the window manager's ping, draws itself again where it was
# covered, and ends with status 0 on a close request, its window gone,
# though the call never returns. On one whose read or write fails (EIO, ENOSPC), the run's box
# shows the code it always has. Each row mounts a file system of its own
# (stuck_file_system), in an X server of its own, and is named for the
# file system's mode.
# Usage: end_to_end_stuck_file_system_test.sh KEYCHANGES SEND_CLOSE_REQUEST PING_WINDOW STUCK_FILE_SYSTEM --row ROW
#        end_to_end_stuck_file_system_test.sh --list      (prints the rows' names)
set -euo pipefail
if [ "${1:-}" != --list ]; then
  keychanges=$1 send_close_request=$2 ping_window=$3 stuck_file_system=$4
  shift 4
fi
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"

# mode of the file system   what the user sees
table=(
  "hangs-open   a window that answers"
  "hangs-read   a window that answers"
  "hangs-write  a window that answers"
  "fails-read   I/O error 31."
  "fails-write  I/O error 112."
)

# Mounts the file system in MODE on $work/mount, with the input of three
# keys; test.txt and out.txt in the current folder are its files, and
# $file_system its process.
mount_stuck_file_system() {
  mkdir "$work/mount"
  "$stuck_file_system" "$work/mount" "$1" "$test_data/three_keys.txt" "$work/hung" \
    2>"$work/file-system.log" &
  file_system=$!
  # Killed, it can no longer answer: what still waits on it fails, and its
  # mount goes.
  on_exit "kill -KILL $file_system 2>/dev/null; wait $file_system 2>/dev/null; fusermount3 -u -z '$work/mount' 2>/dev/null"
  wait_until 60 test -e "$work/mount/test.txt" ||
    fail "$1: the file system was not mounted: $(cat "$work/file-system.log")"
  ln -s "$work/mount/test.txt" test.txt
  ln -s "$work/mount/out.txt" out.txt
}

# A window over the button, gone again: the button must be drawn again,
# as it looked before the click (IDLE_PIXELS).
cover_and_uncover_the_button() {
  local idle=$1 cover
  xmessage -geometry 300x200+400+280 -name keychanges-cover cover >/dev/null 2>&1 &
  cover=$!
  on_exit "kill $cover 2>/dev/null"
  wait_for_window_named '^keychanges-cover$' >/dev/null || fail "no covering window"
  kill "$cover"
  wait_until 60 test "$(button_pixels)" = "$idle" || fail "the button was not drawn again"
}

run_row() {
  local mode expected
  read -r mode expected <<<"$1"
  step "$mode: $expected"
  begin_test
  start_x_server
  mkdir "$work/run" && cd "$work/run"
  mount_stuck_file_system "$mode"
  start_keychanges
  wait_until 60 window_has_focus "$main" || fail "$mode: no keyboard focus"
  local idle
  idle=$(button_pixels)
  click_button "$main"
  if [ "$expected" != "a window that answers" ]; then
    expect_box_saying "$pid" "$expected"
    close_and_expect_status 0 "$main" "$mode"
  else
    wait_until 60 test -e "$work/hung" || fail "$mode: the call never came"
    "$ping_window" "$main" 60 || fail "$mode: no answer to a ping"
    cover_and_uncover_the_button "$idle"
    "$send_close_request" "$main" || fail "$mode: no close request could be sent"
    local asked
    asked=$(date +%s%N)
    expect_exit_status 0 "$mode"
    echo "ended $((($(date +%s%N) - asked) / 1000000)) ms after the close request"
    process_gone "$file_system" && fail "$mode: the file system ended, and the call with it"
    wait_until 60 window_gone_named '^Form1$' || fail "$mode: the window stayed after the program ended"
  fi
  [ ! -s "$work/stderr" ] || fail "$mode: stderr: $(cat "$work/stderr")"
}

run_table "$@"
