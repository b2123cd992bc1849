#!/usr/bin/env bash
# When keychanges loads its accessibility module, and which: a table of
# rows, each a start of the program in a D-Bus session of its own, given
# its accessibility bus's address, and a setting. Each row clicks, and
# reads whether a module is mapped into the program once the click has
# written out.txt, by when the program has long made its one attempt.
# The row without /proc runs in a user and mount namespace of its own,
# which any user may make.
# Usage: end_to_end_module_loading_test.sh KEYCHANGES SEND_CLOSE_REQUEST PLANTED_MODULE
set -euo pipefail
keychanges=$1 send_close_request=$2 planted_module=$3
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"
in_own_session_bus "$0" "$@"

module_mapped() { grep -q 'keychanges-accessibility\.so' "/proc/$pid/maps"; }

# Usage: row NAME WANTED [COMMAND...]: the program, run by COMMAND if
# given; WANTED is "module" or "none".
row() {
  local name=$1 wanted=$2; shift 2
  echo "--- $name"
  mkdir "$work/$name" && cd "$work/$name"
  cp "$test_data/short.txt" test.txt
  AT_SPI_BUS_ADDRESS=$bus start_keychanges "$@"
  click_button "$main"
  wait_until 60 same_file out.txt "$test_data/short.out" || fail "$name: no right out.txt"
  if [ "$wanted" = module ]; then
    module_mapped || fail "$name: no module was loaded"
  else
    ! module_mapped || fail "$name: the module was loaded"
  fi
  close_and_expect_status 0 "$main"
  [ ! -s "$work/stderr" ] || fail "$name: stderr: $(cat "$work/stderr")"
}

begin_test
start_x_server
bus=$(accessibility_bus) || fail "no accessibility bus"
# Loaded with every symbol it takes from the program bound at once, so a
# symbol the program no longer exports keeps it out.
row bound_at_load module
row no_at_bridge none env NO_AT_BRIDGE=1
# Through the session bus only when it is the desktop's own: "autolaunch:"
# would start a bus for the asking.
row autolaunch_session_bus none env -u AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS=autolaunch: \
  XDG_RUNTIME_DIR="$work"

# Started as ./keychanges where the system does not tell the executable's
# path (no /proc), beside a module named as its own in the folder it works
# in: no module is loaded from a relative path.
echo "--- no_proc_planted_module"
mkdir "$work/planted" && cd "$work/planted"
cp "$keychanges" keychanges
cp "$planted_module" keychanges-accessibility.so
cp "$test_data/short.txt" test.txt
# A mount namespace of a user namespace of its own, whose mounts reach no
# other (the kernel makes them slaves), so that its propagation is left as
# it is: a root that is no mount point, as in a chroot, could not change it.
# shellcheck disable=SC2016 # $0, the program, is the inner shell's
keychanges=./keychanges AT_SPI_BUS_ADDRESS=$bus \
  start_keychanges unshare --map-root-user --mount --propagation unchanged \
  sh -c 'mount -t tmpfs none /proc && exec "$0"'
click_button "$main"
wait_until 60 same_file out.txt "$test_data/short.out" || fail "no right out.txt after the click"
[ ! -e planted-module-ran ] || fail "the module in the current folder was loaded"
close_and_expect_status 0 "$main"
