#!/usr/bin/env bash
# keychanges over 1,000 clicks: every successful click writes the right
# out.txt, every tenth click (test.txt missing) shows the error box, and the
# resident memory after click 1,000 is within 1 MiB of that after click 100.
# Usage: end_to_end_long_run_test.sh KEYCHANGES SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 send_close_request=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11_session.sh"
export POLL_SECONDS=0.005

begin_test

# Two 873-line inputs whose results differ, so that each click shows.
for n in 1 2; do
  awk -v n=$n 'BEGIN {
    for (i = 0; i < 873; i++)
      printf "R%s--------%05d|tail\r\n", (i % (n + 1) ? "BBBB" : "AAAA"), i * n
  }' >"$work/input$n"
done
start_x_server "$work"
mkdir "$work/run" && cd "$work/run"
cp "$work/input1" test.txt
"$keychanges" >"$work/output" 2>&1 &
pid=$!
main=$(wait_for_window "$pid" '^Form1$') || fail "no window named Form1"
wait_until 60 window_has_focus "$main" || fail "no keyboard focus"
# The expected results come from a first run of each input.
for n in 1 2; do
  cp "$work/input$n" test.txt
  rm -f out.txt
  xdotool mousemove --window "$main" 261 172 click --delay 0 1
  wait_until 60 test -s out.txt || fail "no out.txt from input $n"
  wait_until 60 test "$(stat -c %s out.txt)" -ge 1000 || fail "short out.txt from input $n"
  cp out.txt "$work/expected$n"
done
cmp -s "$work/expected1" "$work/expected2" && fail "the two inputs give the same out.txt"
[ "$(stat -c %s "$work/expected1")" -eq 6097 ] || fail "input 1 did not give 871 lines"

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
same_as() { cmp -s "$1" "$2"; }
failures=0
for click in $(seq 1 1000); do
  if [ $((click % 10)) -eq 0 ]; then
    rm -f test.txt
    xdotool mousemove --window "$main" 261 172 click --delay 0 1
    # Enter reaches the box only once the box has the keyboard.
    wait_for_focused_box "$pid" >/dev/null || fail "click $click: no error box with the focus"
    xdotool key Return
    wait_until 60 window_gone "$pid" '^keychanges$' || fail "click $click: the box stayed"
    failures=$((failures + 1))
  else
    n=$((click % 2 + 1))
    cp "$work/input$n" test.txt
    xdotool mousemove --window "$main" 261 172 click --delay 0 1
    wait_until 60 same_as out.txt "$work/expected$n" || fail "click $click: wrong out.txt"
  fi
  [ "$click" -eq 100 ] && after_100=$(resident_kib)
done
after_1000=$(resident_kib)
growth=$((after_1000 - after_100))
echo "resident memory: ${after_100} KiB after click 100, ${after_1000} KiB after click 1000; $failures error boxes"
[ "${growth#-}" -lt 1024 ] || fail "resident memory changed by $growth KiB"

close_and_wait "$send_close_request" "$main" 10 || fail "the program is still running"
[ "$exit_status" -eq 0 ] || fail "exit status $exit_status"
echo "1 passed, 0 failed"
