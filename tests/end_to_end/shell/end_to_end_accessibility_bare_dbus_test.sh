#!/usr/bin/env bash
# keychanges as a D-Bus client that only reads sees it, in a D-Bus session
# of its own with the accessibility bus: with no event listener
# registered, as inspectors and automation tools outside Python do, the
# application's children are its windows and theirs their widgets.
# Usage: end_to_end_accessibility_bare_dbus_test.sh KEYCHANGES SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$1 send_close_request=$2
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"
in_own_session_bus "$0" "$@"

# Calls METHOD of the accessible object PATH of bus name NAME, printing
# gdbus's answer.
accessible() {
  local name=$1 path=$2 method=$3; shift 3
  gdbus call --address "$bus" --dest "$name" --object-path "$path" --method "$method" "$@"
}
# The (bus name, path) pairs of an object's children, one a line.
children_of() {
  accessible "$1" "$2" org.a11y.atspi.Accessible.GetChildren |
    grep -oE "\('[^']+', objectpath '[^']+'\)" | sed -E "s/\('([^']+)', objectpath '([^']+)'\)/\1 \2/"
}
name_of() {
  accessible "$1" "$2" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name |
    sed -E "s/^\(<'(.*)'>,\)$/\1/"
}
# The bus name of the application named keychanges, once the registry
# lists it.
application() {
  local name path
  while read -r name path; do
    [ "$(name_of "$name" "$path" 2>/dev/null)" != keychanges ] || { echo "$name"; return 0; }
  done < <(children_of org.a11y.atspi.Registry /org/a11y/atspi/accessible/root 2>/dev/null)
  return 1
}

begin_test
start_x_server
mkdir "$work/run" && cd "$work/run"
start_keychanges
bus=$(accessibility_bus) || fail "no accessibility bus"
wait_until 60 application >/dev/null || fail "the registry lists no application keychanges"
app=$(application)

echo "--- the application's child is Form1, and Form1's is Button1"
read -r window_name window_path < <(children_of "$app" /org/a11y/atspi/accessible/root) || true
[ -n "${window_path:-}" ] || fail "the application has no children"
[ "$(name_of "$window_name" "$window_path")" = Form1 ] || fail "its child is $(name_of "$window_name" "$window_path")"
read -r button_name button_path < <(children_of "$window_name" "$window_path") || true
[ "$(name_of "$button_name" "${button_path:-none}")" = Button1 ] || fail "Form1 has no child Button1"
close_and_expect_status 0 "$main"
[ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"
