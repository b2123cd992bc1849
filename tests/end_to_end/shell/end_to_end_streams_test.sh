#!/usr/bin/env bash
# keychanges writing out.txt into what another program or the system holds
# against it: a FIFO whose reader reads everything (at once, or slowly for
# longer than a reader may take nothing), leaves after the first
# bytes, or stops reading (then a close request during the run), and a
# file-size limit of 1 KiB with core dumps allowed. Each failure shows its
# box, the window carries on, and the program ends with status 0, saying
# nothing, with no core file.
# Usage: end_to_end_streams_test.sh KEYCHANGES SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 send_close_request=$2
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"


# Usage: expect_alive_and_quiet WHAT [LINES_ALLOWED_ON_STDERR]
expect_alive_and_quiet() {
  process_gone "$pid" && fail "$1: the program ended"
  local said
  said=$(cat "$work/stderr")
  [ -z "${2:-}" ] || said=$(grep -v -E "$2" <<<"$said" || true)
  [ -z "$said" ] || fail "$1: stderr: $said"
}

begin_test
start_x_server
mkdir "$work/run" && cd "$work/run"
every_line_a_change >test.txt
every_line_a_change_out >"$work/expected"
start_keychanges
wait_until 60 window_has_focus "$main" || fail "the main window has no keyboard focus"

step "a FIFO reader that reads gets every byte"
start_fifo_reader reads
click_button "$main"
wait_until 60 test -e "$work/read" || fail "the reader got no end of file"
same_file "$work/read" "$work/expected" || fail "the reader got $(wc -c <"$work/read") bytes, not all"
expect_alive_and_quiet "reads"

# Each takes bytes now and then for longer than a writer waits for a
# reader that takes nothing, then the rest at once.
for slow_reader in "1 byte a second for 8 s:slowly:1:1:8" "512 bytes every 4 s for 16 s:slowly:512:4:4"; do
  step "a FIFO reader that reads ${slow_reader%%:*} gets every byte"
  start_fifo_reader "${slow_reader#*:}"
  click_button "$main"
  wait_until 120 test -e "$work/read" || fail "${slow_reader%%:*}: the reader got no end of file"
  same_file "$work/read" "$work/expected" ||
    fail "${slow_reader%%:*}: the reader got $(wc -c <"$work/read") bytes, not all"
  expect_alive_and_quiet "${slow_reader%%:*}"
done

step "a FIFO reader that leaves after the first bytes: the write fails, no SIGPIPE"
start_fifo_reader leaves
click_button "$main"
expect_box_saying "$pid" "I/O error 109."
expect_alive_and_quiet "leaves"

step "a FIFO reader that stops reading: the run gives up, and a close request ends it"
start_fifo_reader stalls
click_button "$main"
expect_box_saying "$pid" "I/O error 121."
expect_alive_and_quiet "stalls"
click_button "$main"
"$send_close_request" "$main" || fail "no close request could be sent"
started=$SECONDS
wait_until 20 process_gone "$pid" || fail "a close request during a stalled run did not end it"
echo "ended $((SECONDS - started)) s after the close request"
expect_exit_status 0 "stalls"
[ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"

step "under a file-size limit of 1 KiB: the write fails, no SIGXFSZ, no core file"
rm -f out.txt
# shellcheck disable=SC2016 # $0, the program, is the inner shell's
start_keychanges bash -c 'ulimit -f 1 && ulimit -c unlimited && exec "$0"'
wait_until 60 window_has_focus "$main" || fail "the main window has no keyboard focus"
click_button "$main"
expect_box_saying "$pid" "I/O error 223."
[ "$(stat -c %s out.txt)" -eq 1024 ] || fail "out.txt holds $(stat -c %s out.txt) bytes, not 1024"
cmp -s out.txt <(head -c 1024 "$work/expected") || fail "out.txt is not the output's first 1 KiB"
# Where the system's font cache lacks a folder (as on a fresh Debian 12),
# fontconfig writes one of its own as the program starts, whichever of
# them gets there first: under the limit that write fails, and fontconfig
# says so. The line is fontconfig's, for its own file.
expect_alive_and_quiet "file-size limit" '^write cache: '
close_and_expect_status 0 "$main" "file-size limit"
cores=$(find "$work" -name 'core*' -newer test.txt)
[ -z "$cores" ] || fail "core files: $cores"
echo "streams: done"
