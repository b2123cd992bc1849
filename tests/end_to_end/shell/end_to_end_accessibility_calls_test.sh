#!/usr/bin/env bash
# keychanges under hostile and many calls to its accessible objects, over
# bare D-Bus in a D-Bus session of its own (accessibility_calls.py): with
# and without the error box open, every call is answered, the box still
# opens and closes, and the program ends with status 0, saying nothing.
# With --memcheck, the program runs under valgrind's memcheck, which must
# find no error: a read outside the label's text is no crash.
# Usage: end_to_end_accessibility_calls_test.sh KEYCHANGES SEND_CLOSE_REQUEST [--memcheck]
set -euo pipefail
keychanges=$1 send_close_request=$2 memcheck=${3:-}
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"
in_own_session_bus "$0" "$@"

begin_test
start_x_server
mkdir "$work/run" && cd "$work/run"
if [ "$memcheck" = --memcheck ]; then
  start_keychanges_under_memcheck
else
  start_keychanges
fi
bus=$(accessibility_bus) || fail "no accessibility bus"
/usr/bin/python3 "$atspi_clients/accessibility_calls.py" "$bus" || fail "the calls were not all answered; stderr: $(cat "$work/stderr")"
if [ "$memcheck" = --memcheck ]; then
  close_under_memcheck "$main"
else
  close_and_expect_status 0 "$main"
fi
# What the table asks for, the libraries refuse, and say so: the bridge
# for each search for objects in a sort order it does not know, ATK for
# each range that runs backwards. Nothing else may be said.
said=$(grep -v -e '^$' -e 'WARNING \*\*: [0-9:.]*: Sort method not implemented yet$' \
  -e "Atk-CRITICAL \*\*: [0-9:.]*: atk_[a-z_]*: assertion '[^']*' failed$" "$work/stderr" || true)
[ -z "$said" ] || fail "stderr: $said"
