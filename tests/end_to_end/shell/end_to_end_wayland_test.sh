#!/usr/bin/env bash
# keychanges in a Wayland session: a headless sway with Xwayland, and
# WAYLAND_DISPLAY naming it. The program is an X11 client there too: its
# window is on Xwayland's display, Return from the compositor's keyboard
# writes out.txt, a failed run shows the box, and a close request ends it
# with status 0. Without an X display
# it says so and ends with status 1, the compositor notwithstanding.
# sway refuses to run as root: a test run by root starts it as nobody, and
# lets root in to its Xwayland.
# Usage: end_to_end_wayland_test.sh KEYCHANGES SEND_CLOSE_REQUEST
#   (VIRTUAL_KEYBOARD: the compositor's keyboard, virtual_keyboard)
set -euo pipefail
keychanges=$1 send_close_request=$2
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"


# Starts sway without a screen or input devices, with Xwayland, and
# exports WAYLAND_DISPLAY, DISPLAY (Xwayland's) and XDG_RUNTIME_DIR.
start_sway() {
  local runtime as=()
  # Where nobody can reach it: $work is the test user's alone.
  runtime=$(mktemp -d /tmp/keychanges-wayland.XXXXXX)
  on_exit "rm -rf '$runtime'"
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$runtime"
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  # Xwayland lets in only sway's own user until told otherwise; the file
  # names the displays once that is done.
  cat >"$work/sway.config" <<EOF
xwayland force
output HEADLESS-1 resolution 1280x1024
exec sh -c 'xhost +si:localuser:$(id -un) && echo "\$DISPLAY \$WAYLAND_DISPLAY" >"\$XDG_RUNTIME_DIR/displays.new" && mv "\$XDG_RUNTIME_DIR/displays.new" "\$XDG_RUNTIME_DIR/displays"'
EOF
  chmod 644 "$work/sway.config"
  cp "$work/sway.config" "$runtime/sway.config"
  env -i PATH="$PATH" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as[@]}" sway --config "$runtime/sway.config" >"$work/sway.log" 2>&1 </dev/null &
  local sway=$!
  on_exit "kill $sway; wait $sway"
  wait_until 60 test -s "$runtime/displays" || { cat "$work/sway.log" >&2; fail "sway did not start"; }
  local x wayland
  read -r x wayland <"$runtime/displays"
  export DISPLAY=$x WAYLAND_DISPLAY=$runtime/$wayland XDG_RUNTIME_DIR=$runtime
  plug_in_a_keyboard
}

# The seat has a keyboard.
seat_has_a_keyboard() {
  SWAYSOCK=$(echo "$XDG_RUNTIME_DIR"/sway-ipc.*.sock) swaymsg -r -t get_seats 2>/dev/null |
    grep -q '"capabilities": [2367],'
}

# A headless compositor's seat has no keyboard, and a client (Xwayland)
# binds one only once the seat has it: a virtual keyboard plugged in for
# the session, before any key is typed, with the standard keymap, which
# Xwayland's X clients already have (a keyboard of another keymap, such as
# wtype's, makes Xwayland switch keymaps as it sends a key, and the X
# client reads that key in the old one). press_key types through it.
plug_in_a_keyboard() {
  mkfifo "$work/keys"
  keyboard_log=$work/keyboard.log
  "$VIRTUAL_KEYBOARD" <"$work/keys" >"$keyboard_log" 2>&1 &
  local keyboard=$!
  exec {keyboard_input}>"$work/keys"
  on_exit "kill $keyboard"
  wait_until 60 grep -q '^plugged in' "$keyboard_log" || fail "no keyboard: $(cat "$keyboard_log")"
  wait_until 60 seat_has_a_keyboard || fail "the seat has no keyboard"
}

begin_test
start_sway
[ -S "$WAYLAND_DISPLAY" ] || fail "sway made no socket at $WAYLAND_DISPLAY"
mkdir "$work/run" && cd "$work/run"
cp "$test_data/three_keys.txt" test.txt

step "the window is on Xwayland's display, with the focus"
start_keychanges
wait_until 60 window_has_focus "$main" || fail "the main window has no keyboard focus"

step "Return writes out.txt"
press_key Return
wait_until 60 same_file out.txt "$test_data/three_keys.out" || fail "out.txt after Return"

step "with test.txt missing, the box says so, Return dismisses it, and the next Return writes out.txt"
rm test.txt
press_key Return
expect_box_saying "$pid" "File not found."
# The keyboard is the main window's again: the next Return from the
# compositor's keyboard writes out.txt. (The compositor owns the focus in a
# Wayland session: sway 1.12 leaves X's input focus at PointerRoot once the
# box has gone, and its seat's keys still come to the main window.)
cp "$test_data/three_keys.txt" test.txt
rm -f out.txt
press_key Return
wait_until 60 same_file out.txt "$test_data/three_keys.out" || fail "Return after the box wrote no out.txt"

step "a close request ends the program with status 0, having said nothing"
close_and_expect_status 0 "$main"
[ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"

step "without an X display it says so on one line and ends with status 1"
status=0
env -u DISPLAY "$keychanges" >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
[ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "stderr: $(cat "$work/stderr")"
grep -q 'no X display' "$work/stderr" || fail "stderr: $(cat "$work/stderr")"

echo "PASS"
