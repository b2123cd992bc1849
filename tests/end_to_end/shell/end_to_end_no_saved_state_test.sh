#!/usr/bin/env bash
# keychanges keeps no state: from start to close, through a click that
# writes out.txt and a click that shows the error box, it creates, writes,
# renames or removes no file but out.txt in its current folder. Every call
# that could is traced with strace, as root and as nobody when the test runs
# as root, and otherwise as the user who runs it. nobody runs a copy of the
# program in the test's own folder, since the build may be in a home folder
# that only its owner can enter.
# Usage: end_to_end_no_saved_state_test.sh KEYCHANGES SEND_CLOSE_REQUEST
set -euo pipefail
shopt -s extglob
keychanges=$1 send_close_request=$2
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$(dirname "$0")/../../support/shell/session.sh"

# Calls that change the file system other than by writing an open file,
# and opens that may create or write one.
changes_files='^(mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|truncate|chmod|fchmodat|chown|lchown|fchownat|utime|utimes|utimensat|futimesat|mknod|mknodat|creat|memfd_create)\('
writes='^(open|openat|openat2)\(.*O_(WRONLY|RDWR|CREAT|TRUNC)'

# Fontconfig, which finds the label's face for every program, writes a cache
# of its own where one for a font folder is missing: in the system's cache
# folder when it may (as root), else in the user's (as on a fresh Debian 12,
# where the X fonts' triggers leave one out). That cache is fontconfig's,
# for every program, not this program's state, and is told by what it is: a
# folder that holds nothing but files that begin with fontconfig's magic
# number (0xfc02fc04, or 0xfc02fc05) and the tag that marks a cache folder.
holds_only_fontconfig_caches() {
  local folder=$1 file
  [ -d "$folder" ] || return 1
  for file in "$folder"/*; do
    [ "$(basename "$file")" != CACHEDIR.TAG ] || continue
    case $(od -An -tx4 -N4 "$file" | tr -d ' ') in
      fc02fc04 | fc02fc05) ;;
      *) return 1 ;;
    esac
  done
}

# The first path that each traced call names, one a line.
paths_in() { awk -F '"' '{ print $2 }'; }

# Of the traced calls in CHANGES, those that are not fontconfig's writing
# its cache: the calls on folders that hold only its caches and on the
# files in them, and the making of the folders above them, and their mode.
without_fontconfig_caches() {
  local folder cache_folders=()
  # Each folder written in, and each folder made, once.
  while IFS= read -r folder; do
    holds_only_fontconfig_caches "$folder" && cache_folders+=("$folder")
  done < <(paths_in <<<"$1" | sed -E 'p; s|/+[^/]*$||' | sort -u)
  local line path
  while IFS= read -r line; do
    path=${line#*\"}
    path=${path%%\"*}
    fontconfigs_own "$line" "$path" "${cache_folders[@]}" || printf '%s\n' "$line"
  done <<<"$1"
}

# Usage: fontconfigs_own CALL PATH CACHE_FOLDER...
fontconfigs_own() {
  local call=$1 path=$2 folder
  shift 2
  local parent=${path%/*}
  parent=${parent%%+(/)}
  for folder in "$@"; do
    [ "$parent" != "$folder" ] && [ "${path%%+(/)}" != "$folder" ] || return 0
    [[ ! $call =~ ^(mkdir|chmod)\( || $folder/ != "${path%/}"/* ]] || return 0
  done
  return 1
}

# Usage: run_as USER PROGRAM (USER: root, nobody, or the user running the
# test)
run_as() {
  local user=$1 program=$2
  echo "--- as $user"
  rm -rf "$work/run" && mkdir "$work/run" && cd "$work/run"
  [ "$user" != nobody ] || chown nobody "$work/run"
  cp "$test_data/short.txt" test.txt
  local as=()
  [ "$user" != nobody ] || as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env)
  keychanges=$program start_keychanges strace -qq -f -o "$work/trace" "${as[@]}" \
    env DISPLAY="$DISPLAY"
  wait_until 60 window_has_focus "$main" || fail "$user: no keyboard focus"
  click_button "$main"
  wait_until 60 same_file out.txt "$test_data/short.out" || fail "$user: no out.txt"
  rm test.txt
  xdotool click 1
  wait_for_focused_box "$app" >/dev/null || fail "$user: no box"
  xdotool key Return
  wait_for_box_to_go "$app" || fail "$user: the box stayed"
  close_and_expect_status 0 "$main" "$user"

  # From the program's own start on: what setpriv and env do comes first.
  local program_calls
  program_calls=$(awk -v exe="$program" 'index($0, "execve(\"" exe "\"") { on = 1 } on' "$work/trace" |
    sed -E 's/^[0-9]+ +//')
  [ -n "$program_calls" ] || fail "$user: the trace holds no run of the program"
  # A call that failed changed nothing.
  local changes
  changes=$(printf '%s\n' "$program_calls" | grep -E "$changes_files|$writes" |
    grep -v -E '^openat\(AT_FDCWD, "out\.txt", ' | grep -v -E ' = -1 E[A-Z0-9]+ \(' || true)
  [ -z "$changes" ] || changes=$(without_fontconfig_caches "$changes")
  [ -z "$changes" ] || fail "$user: files changed besides out.txt:"$'\n'"$changes"
}

begin_test
start_x_server
if [ "$(id -u)" -eq 0 ]; then
  run_as root "$keychanges"
  chmod 755 "$work"
  mkdir -m 755 "$work/bin"
  cp "$keychanges" "$work/bin/keychanges"
  run_as nobody "$work/bin/keychanges"
else
  run_as "$(id -un)" "$keychanges"
fi
