#!/usr/bin/env bash
# The Windows zip as a user meets it: unpacked into a folder whose name
# holds non-ASCII letters and spaces, its README.txt has CR LF line ends,
# and its keychanges.exe, run in that folder, passes the end-to-end run.
# Usage: end_to_end_wine_zip_test.sh ZIP SEND_CLOSE_REQUEST
set -euo pipefail
zip=$(realpath "$1") send_close_request=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$here/../../support/shell/session.sh"

begin_test
folder="$work/Schlüssel Änderungen"
mkdir "$folder" && cd "$folder"
cmake -E tar xf "$zip"
top=$(basename "$zip" .zip)
[ -f "$top/keychanges.exe" ] || fail "the zip holds no $top/keychanges.exe"
[ -f "$top/README.txt" ] || fail "the zip holds no $top/README.txt"
lines=$(wc -l <"$top/README.txt")
[ "$lines" -gt 0 ] && [ "$(grep -c $'\r$' "$top/README.txt")" -eq "$lines" ] ||
  fail "README.txt does not end every line with CR LF"
[ "$(find "$top" -mindepth 1 -maxdepth 1 | wc -l)" -eq 2 ] || fail "the zip holds more than the program and its README: $(ls "$top")"
cd /
bash "$here/end_to_end_wine_test.sh" "$folder/$top/keychanges.exe" "$send_close_request" "$folder/$top"
