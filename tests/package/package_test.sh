#!/usr/bin/env bash
# The Debian package as a user meets it: its files pass their validators,
# apt installs it, the installed program works in a scratch folder under a
# private X server, its man page renders, and apt's purge leaves none of its
# files behind. The package is removed at the end whatever happens. apt
# runs as root: through sudo for a user who is not root.
# Usage: package_test.sh KEYCHANGES_DEB
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../support/shell/session.sh
source "$here/../support/shell/session.sh"
send_close_request=$here/../../build/tests/send_close_request
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo --non-interactive)
"${as_root[@]}" true 2>/dev/null || fail "installing the package needs root, or sudo"
[ -x "$send_close_request" ] || fail "no $send_close_request: build the program first"

module_loaded() { grep -q ' /usr/lib/.*/keychanges/keychanges-accessibility\.so$' "/proc/$pid/maps"; }

remove_package() { "${as_root[@]}" apt-get purge -y -q keychanges >/dev/null 2>&1 || true; }
begin_test
on_exit remove_package

echo "--- lintian, pedantic and with its infos; hardening-check; desktop-file-validate, appstreamcli"
lintian --pedantic --display-info "$deb" 2>&1 | grep -v 'running with root privileges' >"$work/lintian" || true
[ ! -s "$work/lintian" ] || fail "lintian: $(cat "$work/lintian")"
mkdir "$work/contents" && dpkg-deb -x "$deb" "$work/contents"
# Control flow integrity, and the branch protection that Debian 13's
# hardening-check also asks for (on amd64 the same CET marks), would need
# FLTK's own objects built for it, which Debian's are not: the linker drops
# the marks of a program with one object that lacks them. The C++ module
# copies with sizes only known at run time, which leaves nothing for
# _FORTIFY_SOURCE to check, built as it is.
not_required=(--nocfprotection)
checks=$(hardening-check --help 2>&1 || true)
[[ $checks != *--nobranchprotection* ]] || not_required+=(--nobranchprotection)
hardening-check -q "${not_required[@]}" "$work/contents/usr/bin/keychanges" ||
  fail "the program lacks hardening"
hardening-check -q "${not_required[@]}" --nofortify "$work"/contents/usr/lib/*/keychanges/*.so ||
  fail "the module lacks hardening"
! readelf -S "$work/contents/usr/bin/keychanges" | grep -q '\.comment' || fail "a .comment section"

desktop-file-validate "$work/contents/usr/share/applications/keychanges.desktop" ||
  fail "the desktop entry does not validate"
appstreamcli validate --no-net "$work"/contents/usr/share/metainfo/*.metainfo.xml ||
  fail "the metainfo does not validate"

echo "--- apt installs the package"
remove_package
"${as_root[@]}" apt-get install -y -q --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install"; }
dpkg -L keychanges >"$work/files"
for file in /usr/bin/keychanges /usr/share/applications/keychanges.desktop \
  /usr/share/icons/hicolor/scalable/apps/keychanges.svg \
  /usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/keychanges.png \
  /usr/share/metainfo/net.keychanges.keychanges.metainfo.xml \
  /usr/share/file-manager/actions/keychanges-folder.desktop \
  /usr/share/kio/servicemenus/keychanges-folder.desktop \
  /usr/share/nemo/actions/keychanges-folder.nemo_action \
  /usr/share/man/man1/keychanges.1.gz /usr/share/doc/keychanges/copyright \
  "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/keychanges/keychanges-accessibility.so"; do
  grep -qxF "$file" "$work/files" || fail "dpkg -L does not list $file"
  [ -e "$file" ] || fail "$file is not installed"
done
[ "$(dpkg-query -W -f='${Version}' keychanges)" = "$(dpkg-deb -f "$deb" Version)" ] ||
  fail "the installed version differs"

echo "--- the installed program works"
start_x_server
mkdir "$work/run" && cd "$work/run"
cp "$test_data/short.txt" test.txt
keychanges=/usr/bin/keychanges
start_keychanges
wait_until 60 window_has_focus "$main" || fail "no keyboard focus"
click_button "$main"
wait_until 60 same_file out.txt "$test_data/short.out" || fail "no right out.txt after the click"
close_and_expect_status 0 "$main"

echo "--- it takes no default for folders: beside a file manager, folders open in the file manager"
folder="$work/a folder's \"name\" with \$ and spaces"
mkdir "$folder"
cp "$test_data/short.txt" "$folder/test.txt"
[ "$(xdg-mime query default inode/directory)" = pcmanfm.desktop ] ||
  fail "xdg-mime names $(xdg-mime query default inode/directory) for folders"
gio mime inode/directory >"$work/gio-mime"
head -n1 "$work/gio-mime" | grep -q ': pcmanfm\.desktop$' ||
  fail "gio names another default for folders: $(cat "$work/gio-mime")"
! grep -rq keychanges /usr/share/applications/mimeinfo.cache || fail "mimeinfo.cache names keychanges"
mkdir "$work/launcher" && cd "$work/launcher"
# Without a desktop of its own, xdg-open waits for the file manager; a bus
# that is not there keeps the file manager from starting one of its own.
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus xdg-open "$folder" >"$work/stdout" 2>"$work/stderr" &
xdg_open_pid=$!
on_exit "pkill -x pcmanfm"
file_manager_runs() { pgrep -x pcmanfm >/dev/null; }
wait_until 60 file_manager_runs || fail "xdg-open started no pcmanfm: $(cat "$work/stderr")"
[ -z "$(any_window_named '^Form1$')" ] || fail "xdg-open started keychanges"
pkill -x pcmanfm
wait "$xdg_open_pid" || true

echo "--- opened on a folder through each folder action, and through its desktop entry, it works in that folder"
# Started so, the program is no child of the test's: it is closed and seen
# to end, but its status is not the test's to read.
works_in_folder() {
  main=$(wait_for_window_named '^Form1$') || fail "$1: no window named Form1: $(cat "$work/stderr")"
  pid=$(xdotool getwindowpid "$main")
  [ "$(readlink "/proc/$pid/cwd")" = "$folder" ] || fail "$1: it works in $(readlink "/proc/$pid/cwd")"
  rm -f "$folder/out.txt"
  wait_until 60 window_has_focus "$main" || fail "$1: no keyboard focus"
  click_button "$main"
  wait_until 60 same_file "$folder/out.txt" "$test_data/short.out" || fail "$1: no right out.txt in the folder"
  [ ! -e out.txt ] || fail "$1: out.txt written where the launcher was"
  close_window "$main" "$1"
  pid=
}
for action in file-manager:/usr/share/file-manager/actions/keychanges-folder.desktop \
  nemo:/usr/share/nemo/actions/keychanges-folder.nemo_action \
  dolphin:/usr/share/kio/servicemenus/keychanges-folder.desktop; do
  /usr/bin/python3 "$here/folder_action.py" "${action%%:*}" "${action#*:}" "$folder" \
    >"$work/stdout" 2>"$work/stderr" || fail "${action%%:*}: $(cat "$work/stderr")"
  works_in_folder "${action%%:*}"
done
# gio reads the Exec line as a file manager's "Open With" does.
gio launch /usr/share/applications/keychanges.desktop "$folder" >"$work/stdout" 2>"$work/stderr"
works_in_folder "the desktop entry"
# From a menu, with no folder, it works where the menu started it.
gio launch /usr/share/applications/keychanges.desktop >"$work/stdout" 2>"$work/stderr"
main=$(wait_for_window_named '^Form1$') || fail "no window from the menu entry: $(cat "$work/stderr")"
pid=$(xdotool getwindowpid "$main")
[ "$(readlink "/proc/$pid/cwd")" = "$work/launcher" ] || fail "from the menu it works in $(readlink "/proc/$pid/cwd")"
close_window "$main"
pid=

echo "--- given an accessibility bus, it loads its module, and goes on without the bus"
AT_SPI_BUS_ADDRESS=unix:path=$work/no-bus start_keychanges
wait_until 60 module_loaded || fail "the accessibility module is not loaded"
close_and_expect_status 0 "$main"
cd /

echo "--- its man page renders"
man -l /usr/share/man/man1/keychanges.1.gz 2>"$work/man.err" | grep -q 'EXIT STATUS' ||
  fail "man -l: $(cat "$work/man.err")"
[ ! -s "$work/man.err" ] || fail "man -l: $(cat "$work/man.err")"

echo "--- make uninstall removes what make install put there and the folders named for it alone"
prefix=$work/prefix
mkdir -p "$prefix/share/applications" "$prefix/share/doc/another-program"
cmake --install "$here/../../build" --strip --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/keychanges" ] || fail "make install installed no program"
make -C "$here/../.." --no-print-directory uninstall >/dev/null
left=$(find "$prefix" -type f -o -name '*keychanges*')
[ -z "$left" ] || fail "left after make uninstall: $left"
# Folders that others may use stay, whoever made them.
[ -d "$prefix/share/applications" ] && [ -d "$prefix/share/doc/another-program" ] &&
  [ -d "$prefix/share/icons/hicolor/scalable/apps" ] || fail "make uninstall removed shared folders"

echo "--- apt's purge leaves none of its files"
"${as_root[@]}" apt-get purge -y -q keychanges >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get purge"; }
while read -r file; do
  [ -d "$file" ] || [ ! -e "$file" ] || fail "$file is left after the purge"
done <"$work/files"
! dpkg -s keychanges >/dev/null 2>&1 || fail "the package is still known to dpkg"
