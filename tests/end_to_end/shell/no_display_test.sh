#!/usr/bin/env bash
# Without an X display keychanges says so in one line and exits with 1:
# DISPLAY empty, or naming a display that does not exist.
# Usage: no_display_test.sh KEYCHANGES --row ROW
#        no_display_test.sh --list      (prints the rows' names)
set -uo pipefail
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"

# name | DISPLAY
table=("empty_display|" "no_such_display|:1000000")

if [ "${1:-}" != --list ]; then
  keychanges=$1
  shift
fi

run_row() {
  local display=${1#*|} err status
  err=$(DISPLAY=$display "$keychanges" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 1 ] || fail "DISPLAY='$display': exit status $status"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "DISPLAY='$display': stderr '$err'"
  case $err in keychanges:*display*|keychanges:*DISPLAY*) ;; *) fail "stderr '$err'" ;; esac
}

run_table "$@"
