#!/usr/bin/env bash
# keychanges started as ./keychanges where the system does not tell the
# executable's path (no /proc), given an accessibility bus, beside a module
# named as its own in the folder it works in: it loads no module from a
# relative path, and works. Needs root, for a mount namespace of its own.
# Usage: end_to_end_module_path_test.sh KEYCHANGES SEND_CLOSE_REQUEST PLANTED_MODULE
set -euo pipefail
keychanges=$1 send_close_request=$2 planted_module=$3
source "$(dirname "$0")/../support/shell/session.sh"

begin_test
start_x_server
mkdir "$work/run" && cd "$work/run"
cp "$keychanges" keychanges
cp "$planted_module" keychanges-accessibility.so
cp "$test_data/short.txt" test.txt
AT_SPI_BUS_ADDRESS=unix:path=$work/no-bus unshare -m sh -c 'mount -t tmpfs none /proc && exec ./keychanges' \
  >"$work/stdout" 2>"$work/stderr" &
pid=$!
main=$(wait_for_window_named '^Form1$') || fail "no window named Form1: $(cat "$work/stderr")"
click_button "$main"
wait_until 60 same_file out.txt "$test_data/short.out" || fail "no right out.txt after the click"
[ ! -e planted-module-ran ] || fail "the module in the current folder was loaded"
close_and_expect_status 0 "$main"
