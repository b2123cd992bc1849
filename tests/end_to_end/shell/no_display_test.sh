#!/usr/bin/env bash
# Without an X display keychanges says so in one line and exits with 1.
# Usage: no_display_test.sh KEYCHANGES
set -uo pipefail
keychanges=$1
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"
for display in "" ":1000000"; do
  err=$(DISPLAY=$display "$keychanges" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 1 ] || fail "DISPLAY='$display': exit status $status"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "DISPLAY='$display': stderr '$err'"
  case $err in keychanges:*display*|keychanges:*DISPLAY*) ;; *) fail "stderr '$err'" ;; esac
done
