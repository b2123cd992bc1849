#!/usr/bin/env bash
# keychanges over 400 clicks: every successful click writes out.txt as the
# rule gives it, every tenth click (test.txt missing) shows the error box,
# and the resident memory after click 400 is within 1 MiB of that after
# click 100 (so a leak of 4 KiB a click fails it; the memcheck runs find
# smaller ones).
# Usage: end_to_end_long_run_test.sh KEYCHANGES SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 send_close_request=$2
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"
export POLL_SECONDS=0.005

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }

# An 873-line input whose keys change every N lines, so that most lines
# give a value: the two inputs' results differ, and each click shows.
make_input() {
  awk -v n="$1" 'BEGIN {
    for (i = 0; i < 873; i++)
      printf "R%s--------%05d|tail\r\n", (i % (n + 1) ? "BBBB" : "AAAA"), i * n
  }'
}

# What out.txt must hold for an input, by the rule itself: of its first 873
# lines, the value (characters 14-18) of each line whose key (characters
# 2-5) differs from the one before, all but the last, with CR LF.
expected_output() {
  awk 'NR > 873 { exit }
    { sub(/\r$/, "") }
    NR == 1 { key = substr($0, 2, 4); next }
    substr($0, 2, 4) != key { key = substr($0, 2, 4); values[++n] = substr($0, 14, 5) }
    END { for (i = 1; i < n; i++) printf "%s\r\n", values[i] }' "$1"
}

# A click whose run fails: the box must come, take Enter and go.
click_into_the_box() {
  rm -f test.txt
  click_button "$main"
  # Enter reaches the box only once the box has the keyboard.
  wait_for_focused_box "$pid" >/dev/null || fail "click $1: no error box with the focus"
  xdotool key Return
  wait_for_box_to_go "$pid" || fail "click $1: the box stayed"
}

begin_test
for n in 1 2; do make_input "$n" >"$work/input$n"; done
start_x_server
mkdir "$work/run" && cd "$work/run"
cp "$work/input1" test.txt
start_keychanges
wait_until 60 window_has_focus "$main" || fail "no keyboard focus"
for n in 1 2; do expected_output "$work/input$n" >"$work/expected$n"; done
same_file "$work/expected1" "$work/expected2" && fail "the two inputs give the same out.txt"
[ "$(stat -c %s "$work/expected1")" -eq 6097 ] || fail "input 1 does not give 871 lines"

boxes=0
for click in $(seq 1 400); do
  if [ $((click % 10)) -eq 0 ]; then
    click_into_the_box "$click"
    boxes=$((boxes + 1))
  else
    n=$((click % 2 + 1))
    cp "$work/input$n" test.txt
    # Each click writes out.txt anew, even where it holds what the last did.
    rm -f out.txt
    click_button "$main"
    wait_until 60 same_file out.txt "$work/expected$n" || fail "click $click: wrong out.txt"
  fi
  [ "$click" -eq 100 ] && after_100=$(resident_kib)
done
after_400=$(resident_kib)
growth=$((after_400 - after_100))
echo "resident memory: ${after_100} KiB after click 100, ${after_400} KiB after click 400; $boxes error boxes"
[ "${growth#-}" -lt 1024 ] || fail "resident memory changed by $growth KiB"
close_and_expect_status 0 "$main"
