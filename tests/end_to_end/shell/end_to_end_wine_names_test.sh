#!/usr/bin/env bash
# keychanges.exe under other names, run end to end under Wine: renamed to a
# name with non-ASCII letters and capitals, the box is captioned with the
# name lower-cased after its first letter; started from a folder whose path
# is longer than 260 characters, it is captioned keychanges. (It works in
# a folder of a short path: Windows keeps the current folder within
# MAX_PATH even for programs that are aware of long paths.)
# Usage: end_to_end_wine_names_test.sh KEYCHANGES_EXE SEND_CLOSE_REQUEST
set -euo pipefail
keychanges=$(realpath "$1") send_close_request=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../../support/shell/session.sh
source "$here/../../support/shell/session.sh"
begin_test
folder=$work

echo "=== renamed KeyÄNDERUNG.exe"
mkdir "$folder/run"
cp "$keychanges" "$folder/KeyÄNDERUNG.exe"
BOX_CAPTION=Keyänderung bash "$here/end_to_end_wine_test.sh" "$folder/KeyÄNDERUNG.exe" \
  "$send_close_request" "$folder/run"

echo "=== from a folder path longer than 260 characters"
deep=$folder
while [ ${#deep} -le 300 ]; do deep="$deep/a folder with a long name"; done
mkdir -p "$deep"
cp "$keychanges" "$deep/keychanges.exe"
rm -rf "$folder/run" && mkdir "$folder/run"
bash "$here/end_to_end_wine_test.sh" "$deep/keychanges.exe" "$send_close_request" "$folder/run"
