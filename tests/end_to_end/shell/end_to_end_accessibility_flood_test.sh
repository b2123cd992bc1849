#!/usr/bin/env bash
# keychanges under a client of its accessibility bus that floods it, in a
# D-Bus session of its own (accessibility_flood.py): registry signals sent
# by another client, with names of 100 kB, leave its size as it was, and
# malformed property requests are refused, with at most one line on
# stderr for them all; the program then ends with status 0.
# Usage: end_to_end_accessibility_flood_test.sh KEYCHANGES SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 send_close_request=$2
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"
in_own_session_bus "$0" "$@"

begin_test
start_x_server
mkdir "$work/run" && cd "$work/run"
start_keychanges
bus=$(accessibility_bus) || fail "no accessibility bus"
/usr/bin/python3 "$atspi_clients/accessibility_flood.py" "$bus" "$app" ||
  fail "the flood was not withstood; stderr: $(head -c 2000 "$work/stderr")"
close_and_expect_status 0 "$main"
lines=$(grep -c . "$work/stderr" || true)
[ "$lines" -le 1 ] || fail "$lines lines on stderr: $(head -c 2000 "$work/stderr")"
