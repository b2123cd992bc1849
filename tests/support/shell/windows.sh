# Finding, checking and closing the program's windows; part of session.sh.
# A window is found by its name: Form1 (the main window), or keychanges
# (the error box, captioned with the program's title).

# Prints the id of the window of process PID whose name matches NAME.
find_window() { xdotool search --all --pid "$1" --name "$2" 2>/dev/null | head -n1; }

# Prints the id of a window named NAME of any process, if there is one: on
# a private X server whose only client is the program under test, when the
# program runs under another (strace, setpriv, Wine) whose pid the test holds.
any_window_named() { xdotool search --all --name "$1" 2>/dev/null | head -n1; }

window_gone() { [ -z "$(find_window "$1" "$2")" ]; }
# Waits until program PID's box has gone, for up to SECONDS (60 unless given).
wait_for_box_to_go() { wait_until "${2:-60}" window_gone "$1" '^keychanges$'; }
window_gone_named() { [ -z "$(any_window_named "$1")" ]; }

# Runs `$@`, which prints a window id or nothing, until it prints one, for
# up to WINDOW_SECONDS (60 unless set), and prints that id.
wait_for_a_window() {
  wait_until "${WINDOW_SECONDS:-60}" prints_a_window "$@" || return 1
  echo "$window_printed"
}
prints_a_window() { window_printed=$("$@") && [ -n "$window_printed" ]; }

# Waits for a window of process PID named NAME and prints its id.
wait_for_window() { wait_for_a_window find_window "$1" "$2"; }

# Waits for a window named NAME of any process and prints its id.
wait_for_window_named() { wait_for_a_window any_window_named "$1"; }

# Starts the program under test ($keychanges) in the current folder, its
# output in $work/stdout and $work/stderr, and waits for its main window:
# $pid and $main. A command given, such as strace or env, runs the program:
# $pid is then the command's, and $app the program's own.
start_keychanges() {
  "$@" "$keychanges" >"$work/stdout" 2>"$work/stderr" &
  pid=$!
  if [ $# -eq 0 ]; then
    main=$(wait_for_window "$pid" '^Form1$')
  else
    main=$(wait_for_window_named '^Form1$')
  fi || fail "no window named Form1; stderr: $(cat "$work/stderr")"
  app=$(xdotool getwindowpid "$main" 2>/dev/null) || app=
}

# start_keychanges with the program under valgrind's memcheck, which
# writes to $work/memcheck.log and ends the program with status 3 if it
# found an error.
start_keychanges_under_memcheck() {
  valgrind --error-exitcode=3 --suppressions="$shell_support/../../valgrind.supp" \
    --log-file="$work/memcheck.log" "$keychanges" \
    >"$work/stdout" 2>"$work/stderr" &
  pid=$!
  main=$(WINDOW_SECONDS=300 wait_for_window "$pid" '^Form1$') || fail "no window named Form1"
}

# Closes the main window MAIN of a program started under memcheck, which
# must end with status 0: memcheck found no error.
close_under_memcheck() {
  "$send_close_request" "$1" || fail "no close request could be sent"
  wait_until 300 process_gone "$pid" || fail "the program is still running"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] ||
    fail "exit status $status; memcheck: $(grep -A30 -m1 -E "Invalid|uninitialised" "$work/memcheck.log")"
}

# Where WINDOW stands on the screen and its size, as X,Y,WIDTH,HEIGHT.
window_geometry() {
  xdotool getwindowgeometry --shell "$1" |
    awk -F= '{ v[$1] = $2 } END { print v["X"] "," v["Y"] "," v["WIDTH"] "," v["HEIGHT"] }'
}

# True if the centre of window INNER is within a pixel of OUTER's, each as
# the server places it.
centred_on() {
  local inner_x inner_y inner_w inner_h outer_x outer_y outer_w outer_h
  IFS=, read -r inner_x inner_y inner_w inner_h <<<"$(window_geometry "$1")"
  IFS=, read -r outer_x outer_y outer_w outer_h <<<"$(window_geometry "$2")"
  local dx=$((2 * inner_x + inner_w - 2 * outer_x - outer_w))
  local dy=$((2 * inner_y + inner_h - 2 * outer_y - outer_h))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}

window_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# True once a window manager has framed WINDOW.
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

# Saves what WINDOW shows to FILE (a PPM, as 8 bits a channel). xwd reads
# the window without grabbing the server, which a loaded machine may make
# wait for minutes.
screenshot() {
  xwd -silent -id "$1" | convert xwd:- -depth 8 "ppm:$2"
}

# The number of colours in the area GEOMETRY (WxH+X+Y) of WINDOW, or in all
# of it.
colours_in() {
  xwd -silent -id "$1" 2>/dev/null |
    convert xwd:- ${2:+-crop "$2" +repage} -format '%k' info: 2>/dev/null
}

# The colour at LEFT,TOP of WINDOW, as #RRGGBB.
pixel_at() {
  xwd -silent -id "$1" | convert xwd:- -crop "1x1+$2+$3" +repage -depth 8 txt:- |
    grep -o '#[0-9A-F]\{6\}' | head -n1
}

# True when the area GEOMETRY of WINDOW shows more than one colour:
# something, such as a button's frame and caption, is drawn there.
area_drawn() { [ "$(colours_in "$1" "$2")" -gt 1 ] 2>/dev/null; }

# True once a whole window is drawn, as the screenshots want it: its
# caption, frame and (in the box) stop sign make many colours.
window_drawn() { [ "$(colours_in "$1")" -gt 8 ] 2>/dev/null; }

# Waits for the box of program PID to have the keyboard focus, so that a
# key pressed next reaches it, and prints its id.
wait_for_focused_box() {
  local box
  box=$(wait_for_window "$1" '^keychanges$') || return 1
  wait_until 60 window_has_focus "$box" || return 1
  echo "$box"
}

# Presses KEY (an X key name, with its modifiers before it, as in ctrl+c)
# as a user's keyboard does: through the X server's XTEST, or, once a test
# has plugged in a Wayland compositor's virtual keyboard ($keyboard_input,
# the pipe it reads, and $keyboard_log, where it says what it typed),
# through that keyboard, by which a keyboard's keys reach an X client in a
# Wayland session (Xwayland takes no XTEST keys there from Xwayland 24 on).
press_key() {
  if [ -z "${keyboard_input:-}" ]; then
    xdotool key "$1"
    return
  fi
  local typed
  typed=$(grep -c '^typed ' "$keyboard_log" || true)
  echo "$1" >&"$keyboard_input"
  wait_until 60 keyboard_typed $((typed + 1)) || fail "the keyboard did not type $1: $(cat "$keyboard_log")"
}
keyboard_typed() { [ "$(grep -c '^typed ' "$keyboard_log")" -ge "$1" ]; }

# A digest of what the main window shows where its button is.
button_pixels() {
  xwd -silent -id "$main" 2>/dev/null | convert xwd:- -crop "$(button_area)" +repage rgb:- 2>/dev/null |
    md5sum
}

# Waits for the box of program PID, checks with Ctrl+C that it shows TEXT,
# and dismisses it with Enter.
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
expect_box_saying() {
  local box
  echo cleared | xclip -selection clipboard
  box=$(wait_for_focused_box "$1") ||
    fail "no box with the focus$(process_gone "$1" && echo ': the program has ended')"
  press_key ctrl+c
  wait_until 60 clipboard_is "$2" ||
    fail "the box says '$(xclip -o -selection clipboard 2>&1)', not '$2'"
  press_key Return
  wait_for_box_to_go "$1" || fail "Enter did not dismiss the box"
}

# Dismisses the box of program PID with Enter, if one is open, and waits
# until it is gone.
dismiss_any_box() {
  [ -n "$(find_window "$1" '^keychanges$')" ] || return 0
  wait_for_focused_box "$1" >/dev/null || return 1
  press_key Return
  wait_for_box_to_go "$1"
}

# Sends WINDOW a close request, as a window manager does when the user
# closes it, with SEND_CLOSE_REQUEST ($send_close_request), and waits for
# the program ($pid) to end.
close_window() {
  "$send_close_request" "$1" || fail "${2:+$2: }no close request could be sent"
  wait_until 60 process_gone "$pid" || fail "${2:+$2: }the program is still running"
}

# Waits for the program ($pid), a child of the test, to end, and fails
# unless it ends with STATUS.
expect_exit_status() {
  local expected=$1 what=${2:-} status=0
  wait_until 120 process_gone "$pid" || fail "${what:+$what: }the program is still running"
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq "$expected" ] || fail "${what:+$what: }exit status $status, not $expected"
}

# Closes WINDOW as a user would and checks that the program ends with
# STATUS. Usage: close_and_expect_status STATUS WINDOW [WHAT]
close_and_expect_status() {
  "$send_close_request" "$2" || fail "${3:+$3: }no close request could be sent"
  expect_exit_status "$1" "${3:-}"
}
