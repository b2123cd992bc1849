#!/usr/bin/env bash
# keychanges.exe under Wine, given arguments, however Windows starts it: the
# user sees --help's and --version's text, or the line that refuses any
# other argument (a path dropped on it or given by "Open with", /?, -h),
# and the program ends with status 0 or 2 and opens no window. From cmd.exe
# the text goes to its standard output or error; started in a console
# window with neither, into that console; started as Explorer starts it,
# with no console, into a box captioned keychanges, which Enter closes.
# Each row is named for the argument and the way it was started.
# Usage: end_to_end_wine_command_line_test.sh KEYCHANGES_EXE START_DETACHED_EXE PROBE_EXE VERSION --row ROW
#        end_to_end_wine_command_line_test.sh --list      (prints the rows' names)
set -euo pipefail
if [ "${1:-}" != --list ]; then
  keychanges=$1 start_detached=$2 accessibility_probe=$3 version=$4
  shift 4
fi
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"

usage="Usage: keychanges [--help] [--version]"
refusal() { echo "keychanges: unknown argument '$1' (try 'keychanges --help')"; }

# name | how it is started | argument | status | the text's first line
table=(
  "help_from_cmd|cmd|--help|0|$usage"
  "version_from_cmd|cmd|--version|0|keychanges ${version:-}"
  "a_path_from_cmd|cmd|C:\\data\\test.txt|2|$(refusal 'C:\data\test.txt')"
  "slash_question_mark_from_cmd|cmd|/?|2|$(refusal '/?')"
  "dash_h_from_cmd|cmd|-h|2|$(refusal -h)"
  "help_in_a_console_window|console|--help|0|$usage"
  "dash_h_in_a_console_window|console|-h|2|$(refusal -h)"
  "help_from_explorer|explorer|--help|0|$usage"
  "version_from_explorer|explorer|--version|0|keychanges ${version:-}"
  "a_path_from_explorer|explorer|C:\\data\\test.txt|2|$(refusal 'C:\data\test.txt')"
  "slash_question_mark_from_explorer|explorer|/?|2|$(refusal '/?')"
)

wine_run=$project_root/scripts/wine-run
probe_box() { "$wine_run" "$accessibility_probe" box 2>/dev/null | tr -d '\r'; }

# From cmd.exe, which hands the program its own standard handles: the
# answer on stdout, the refusal on stderr.
from_cmd() {
  local argument=$1 status=$2 line=$3 got=0 stream=stdout
  "$wine_run" cmd /c "$(winepath -w "$keychanges")" "$argument" \
    >"$work/stdout" 2>"$work/stderr" || got=$?
  [ "$got" -eq "$status" ] || fail "exit status $got, not $status: $(cat "$work/stderr")"
  [ "$status" -eq 0 ] || stream=stderr
  tr -d '\r' <"$work/$stream" | grep -qxF -- "$line" || fail "$stream: $(cat "$work/$stream")"
}

# In a console window, with no standard handles: the text in the console.
in_a_console_window() {
  local argument=$1 status=$2 line=$3 got=0
  "$wine_run" "$start_detached" --in-console "$(winepath -w "$keychanges")" "$argument" \
    >"$work/console" 2>/dev/null || got=$?
  [ "$got" -eq "$status" ] || fail "exit status $got, not $status"
  grep -qxF -- "$line" "$work/console" || fail "the console shows: $(cat "$work/console")"
}

# As Explorer starts it: a box, which waits for Enter; then the status.
from_explorer() {
  local argument=$1 status=$2 line=$3 box got=0
  "$wine_run" "$start_detached" "$(winepath -w "$keychanges")" "$argument" \
    >"$work/stdout" 2>"$work/stderr" &
  pid=$!
  box=$(wait_for_window_named '^keychanges$') || fail "no box captioned keychanges"
  [ -z "$(any_window_named '^Form1$')" ] || fail "the main window opened"
  wait_until 60 probe_box_says "$line" || fail "the box says: $(probe_box)"
  xdotool mousemove --window "$box" 10 10 key Return
  wait_until 60 process_gone "$pid" || fail "the program did not end after the box"
  wait "$pid" || got=$?
  pid=
  [ "$got" -eq "$status" ] || fail "exit status $got, not $status"
}
probe_box_says() { grep -qxF -- "control Static $1" <<<"$(probe_box)"; }

run_row() {
  local name how argument status line
  IFS='|' read -r name how argument status line <<<"$1"
  [ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run the Windows tests through scripts/test-windows"
  begin_test
  mkdir "$work/run" && cd "$work/run"
  case $how in
    cmd) from_cmd "$argument" "$status" "$line" ;;
    console) in_a_console_window "$argument" "$status" "$line" ;;
    explorer) from_explorer "$argument" "$status" "$line" ;;
  esac
  [ -z "$(any_window_named '^Form1$')" ] || fail "the main window opened"
}

run_table "$@"
