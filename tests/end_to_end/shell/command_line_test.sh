#!/usr/bin/env bash
# keychanges' command line: --help and --version print to stdout and exit
# with status 0 without opening a display; any other argument is refused
# with one line on stderr and status 2; "--" alone goes on to the display.
# DISPLAY names a display that does not exist, so a program that opened it
# would end with status 1.
# Usage: command_line_test.sh KEYCHANGES VERSION
set -uo pipefail
keychanges=$1 version=$2
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"
begin_test
cd "$work" || exit 1

# arguments | status | what stdout holds (a line) | lines on stderr
table=(
  "--help|0|Usage: keychanges [--help] [--version]|0"
  "--version|0|keychanges $version|0"
  "--help --bogus|0|Usage: keychanges [--help] [--version]|0"
  "--bogus|2||1"
  "/some/folder|2||1"
  "-h|2||1"
  "--version=1|2||1"
  "-- --help|2||1"
  "--|1||1"
)
for row in "${table[@]}"; do
  IFS='|' read -r arguments status line errors <<<"$row"
  read -ra argv <<<"$arguments"
  DISPLAY=:1000000 "$keychanges" "${argv[@]}" >stdout.txt 2>stderr.txt
  got=$?
  [ "$got" -eq "$status" ] || fail "'$arguments': status $got: $(cat stderr.txt)"
  [ -z "$line" ] || grep -qxF -- "$line" stdout.txt || fail "'$arguments': stdout $(cat stdout.txt)"
  [ -n "$line" ] || [ ! -s stdout.txt ] || fail "'$arguments': stdout $(cat stdout.txt)"
  [ "$(wc -l <stderr.txt)" -eq "$errors" ] || fail "'$arguments': stderr $(cat stderr.txt)"
done

# The help describes the work as the extraction does it.
DISPLAY=:1000000 "$keychanges" --help >stdout.txt 2>&1
help=$(tr '\n' ' ' <stdout.txt)
for words in "the first 873 lines of test.txt" "writes to out.txt" "(characters 14-18)" \
  "key (characters 2-5)"; do
  [[ "$help" == *"$words"* ]] || fail "the help does not say '$words': $help"
done
