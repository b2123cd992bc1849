#!/usr/bin/env bash
# keychanges' command line: --help and --version print to stdout and exit
# with status 0 without opening a display; any other argument is refused
# with one line on stderr and status 2; "--" alone goes on to the display.
# DISPLAY names a display that does not exist, so a program that opened it
# would end with status 1. A last row checks that the help describes the
# work as the extraction does it.
# Usage: command_line_test.sh KEYCHANGES VERSION --row ROW
#        command_line_test.sh --list      (prints the rows' names)
set -uo pipefail
if [ "${1:-}" != --list ]; then
  keychanges=$1 version=$2
  shift 2
fi
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"

# name | arguments | status | what stdout holds (a line) | lines on stderr
table=(
  "help|--help|0|Usage: keychanges [--help] [--version]|0"
  "version|--version|0|keychanges ${version:-}|0"
  "help_before_a_bad_option|--help --bogus|0|Usage: keychanges [--help] [--version]|0"
  "bad_option|--bogus|2||1"
  "a_path|/some/folder|2||1"
  "short_option|-h|2||1"
  "version_with_a_value|--version=1|2||1"
  "help_after_the_end_of_options|-- --help|2||1"
  "end_of_options_alone|--|1||1"
  help_describes_the_work
)

run_row() {
  local name arguments status line errors got
  begin_test
  cd "$work" || exit 1
  [ "$1" != help_describes_the_work ] || { help_describes_the_work; return; }
  IFS='|' read -r name arguments status line errors <<<"$1"
  read -ra argv <<<"$arguments"
  DISPLAY=:1000000 "$keychanges" "${argv[@]}" >stdout.txt 2>stderr.txt
  got=$?
  [ "$got" -eq "$status" ] || fail "'$arguments': status $got: $(cat stderr.txt)"
  [ -z "$line" ] || grep -qxF -- "$line" stdout.txt || fail "'$arguments': stdout $(cat stdout.txt)"
  [ -n "$line" ] || [ ! -s stdout.txt ] || fail "'$arguments': stdout $(cat stdout.txt)"
  [ "$(wc -l <stderr.txt)" -eq "$errors" ] || fail "'$arguments': stderr $(cat stderr.txt)"
}

help_describes_the_work() {
  local help words
  DISPLAY=:1000000 "$keychanges" --help >stdout.txt 2>&1
  help=$(tr '\n' ' ' <stdout.txt)
  for words in "the first 873 lines of test.txt" "writes to out.txt" "(characters 14-18)" \
    "key (characters 2-5)"; do
    [[ "$help" == *"$words"* ]] || fail "the help does not say '$words': $help"
  done
}

run_table "$@"
