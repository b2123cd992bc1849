#!/usr/bin/env bash
# What Orca says of keychanges, read from its speech log: the window and
# its focused button when the program starts, the box's caption, its text
# once and its OK when a click without test.txt opens it, and the window
# and its button again when OK closes it. Clicks go through AT-SPI, as from
# the screen reader's own keys.
# Usage: end_to_end_screen_reader_test.sh KEYCHANGES SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 send_close_request=$2
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"
in_own_session_bus "$0" "$@"

# Orca's log line of speech: "... - SPEECH OUTPUT: 'TEXT'{...}", with a space
# before the brace in newer releases (Orca 48).
# What it said, line by line, without the full stop that some releases end
# a line with and others leave out ("Form1 frame").
spoken() { sed -n "s/.* - SPEECH OUTPUT: '\(.*\)' *{.*/\1/p" "$log" 2>/dev/null | sed 's/\.$//'; }
said() { [ "$(spoken | grep -cxF -- "$1")" -ge "${2:-1}" ]; }
click() { /usr/bin/python3 "$atspi_clients/accessibility_click.py" "$1" || fail "could not click $1"; }

begin_test
start_x_server
mkdir "$work/run" "$work/orca-prefs"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
log=$work/orca.log

# Orca writes its log through a buffer that is lost when it is stopped;
# opened line by line, the log says what Orca has spoken as it speaks.
/usr/bin/python3 - --debug-file "$log" -u "$work/orca-prefs" >"$work/orca.out" 2>&1 <<'PY' &
import builtins, runpy, sys
log = sys.argv[sys.argv.index("--debug-file") + 1]
open_buffered = builtins.open
builtins.open = lambda file, mode="r", *rest, **named: (
    open_buffered(file, mode, 1) if file == log else open_buffered(file, mode, *rest, **named))
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
PY
orca_pid=$!
# Gone before the next test starts another, which it would take for a
# second screen reader.
on_exit "kill -KILL $orca_pid 2>/dev/null; wait $orca_pid 2>/dev/null"

wait_until 60 said "Screen reader on" || fail "Orca did not start: $(cat "$work/orca.out")"

cd "$work/run"
start_keychanges
# Orca names a push button's role "push button", or from Orca 48 on
# "button": the word it says for Button1 is the one it must say for OK.
said_button_role() { said "Button1 push button" && role="push button" || { said "Button1 button" && role=button; }; }
wait_until 60 said_button_role || fail "Orca said: $(spoken)"
click Button1
wait_until 60 said "OK $role" || fail "Orca said: $(spoken)"
click OK
wait_until 60 said "Button1 $role" 2 || fail "Orca said: $(spoken)"

# Orca names a window by its role and name ("Form1 frame", "alert
# keychanges") up to Orca 48, and from Orca 51 on by its name alone.
orca_release=$(orca --version 2>/dev/null | grep -o -E '[0-9]+' | head -n1)
form="Form1 frame" box="alert keychanges"
[ "${orca_release:-0}" -lt 51 ] || { form="Form1"; box="keychanges"; }
expected="Screen reader on
$form
Button1 $role
$box
File not found
OK $role
$form
Button1 $role"
[ "$(spoken)" = "$expected" ] || fail "Orca said: $(spoken)"
close_and_expect_status 0 "$(find_window "$pid" '^Form1$')"
