#!/usr/bin/env bash
# The packages rebuild bit for bit: two clean clones of the last commit, in
# folders of different names and depths, built one after the other by
# different users, with another umask, locale and time zone, give the same
# bytes, and the same as the packages already built in this checkout, when
# it holds nothing uncommitted. Where a package differs, diffoscope says
# where. The clones build the packages alone, without the tests; the
# checkout's were built beside them. The second clone is built by nobody,
# which root arranges: through sudo for a user who is not root.
# Usage: reproducible_test.sh GOAL...   (package, package-arm64, package-windows)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../support/shell/session.sh
source "$here/../support/shell/session.sh"
[ $# -gt 0 ] || fail "usage: reproducible_test.sh GOAL..."
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo --non-interactive)
"${as_root[@]}" true 2>/dev/null || fail "building as another user needs root, or sudo"

remove_builds() { "${as_root[@]}" rm -rf "$work/first" "$work/second"; }
begin_test
on_exit remove_builds
chmod 755 "$work"
# The checkout's own packages are of the last commit when nothing in it
# differs from that, and they were made with its time (make test-reproducible
# makes them first, with SOURCE_DATE_EPOCH the last commit's).
checkout_is_the_commit=yes
[ -z "$(git -C "$project_root" status --porcelain)" ] || checkout_is_the_commit=
[ "${SOURCE_DATE_EPOCH:-}" = "$(git -C "$project_root" log -1 --format=%ct)" ] || checkout_is_the_commit=

# The packages a build left, by their names.
packages_of() { (cd "$1" && ls build*/keychanges[_-]*.deb build*/keychanges-*.zip 2>/dev/null); }

# What the clones build: the packages alone.
light=(CMAKE_FLAGS="-DBUILD_TESTING=OFF -DKEYCHANGES_BUILD_BENCHMARKS=OFF")

first=$work/first/keychanges
second=$work/second/a-folder-of-another-length/keychanges-rebuilt

step "the first build: $*, in $first"
git clone -q "$project_root" "$first"
(cd "$first" && umask 022 && LC_ALL=C.UTF-8 TZ=UTC env -u SOURCE_DATE_EPOCH make --no-print-directory "${light[@]}" "$@" >"$work/first.log" 2>&1) ||
  { tail -n 30 "$work/first.log" >&2; fail "the first build"; }

step "the second build, as nobody, with umask 077, the C locale and another time zone, in $second"
mkdir -p "$(dirname "$second")"
(umask 077 && git clone -q "$project_root" "$second")
"${as_root[@]}" chown -R nobody:nogroup "$work/second"
# shellcheck disable=SC2016 # expanded by the shell that nobody runs
"${as_root[@]}" setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$work/second" LC_ALL=C TZ=KST-14 \
  sh -c 'umask 077 && cd "$1" && shift && exec make --no-print-directory "$@"' sh "$second" "${light[@]}" "$@" \
  >"$work/second.log" 2>&1 || { tail -n 30 "$work/second.log" >&2; fail "the second build"; }

# The second build's packages, where this user can read them: nobody's
# folders are nobody's alone.
mkdir "$work/second-packages"
# shellcheck disable=SC2016 # expanded by the shell that root runs
"${as_root[@]}" sh -c 'cd "$1" && find build* -maxdepth 1 -type f \( -name "keychanges[_-]*.deb" -o \
  -name "keychanges-*.zip" \) -exec cp --parents -t "$2" {} +' sh "$second" "$work/second-packages"
"${as_root[@]}" chown -R "$(id -u):$(id -g)" "$work/second-packages"
second=$work/second-packages

mapfile -t built < <(packages_of "$first")
[ ${#built[@]} -gt 0 ] || fail "the first build made no package"
[ "$(packages_of "$second")" = "$(packages_of "$first")" ] ||
  fail "the builds made other packages: $(packages_of "$first") against $(packages_of "$second")"
differing=()
# Reports whether the package at PATH_A has the bytes of the one at PATH_B,
# and where it differs.
same_package() {
  local package=$1 a=$2 b=$3
  if cmp -s "$a" "$b"; then return 0; fi
  differing+=("$package")
  echo "DIFFERENT: $package: $a and $b"
  diffoscope --no-progress --text - "$a" "$b" 2>&1 | head -n 200 || true
  return 1
}
for package in "${built[@]}"; do
  same_package "$package" "$first/$package" "$second/$package" || continue
  if [ -z "$checkout_is_the_commit" ]; then
    echo "note: the checkout's $package is not of the last commit alone; it is not compared"
  elif [ -f "$project_root/$package" ]; then
    same_package "$package" "$first/$package" "$project_root/$package" || continue
  fi
  echo "same bytes: $(cd "$first" && sha256sum "$package")"
done
[ ${#differing[@]} -eq 0 ] || fail "not reproducible: ${differing[*]}"
echo "PASS: ${#built[@]} packages, the same bytes from every build"
