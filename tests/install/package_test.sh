#!/usr/bin/env bash
# The Debian package: its control fields, its files under /usr alone, programs that run from a
# scratch root it was unpacked into, its changelog's version, its desktop entry, and lintian's
# verdict at --pedantic; the site under /usr/share/schulmathematik/site/ when the web build has
# made it.
#   LINTIAN=<path> DESKTOP_FILE_VALIDATE=<path> package_test.sh <build folder> <version> <expected list> <the web build's site_files.txt>
# An empty or unset checker's path leaves its check out.
set -euo pipefail
build=$1
version=$2
expected=$3
site_list=$4
here=$(dirname "$0")
source "$here/run_installed.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
package=$(ls "$work"/*.deb)

# A field's text is taken whole before it is matched: a grep -q that stops reading early would
# end dpkg-deb by SIGPIPE, and pipefail would count that as a mismatch.
field() { dpkg-deb -f "$package" "$1"; }
expect_field() {
  [ "$(field "$1")" = "$2" ] || { echo "$1: '$(field "$1")', expected '$2'"; exit 1; }
}
expect_field Package schulmathematik
expect_field Version "$version"
expect_field Architecture "$(dpkg --print-architecture)"
expect_field Section math
grep -Eq '^[^<]+ <[^>]+@[^>]+>$' <<<"$(field Maintainer)" || { echo "Maintainer: '$(field Maintainer)'"; exit 1; }
grep -q 'libc6 (>=' <<<"$(field Depends)" || { echo "Depends: '$(field Depends)'"; exit 1; }
grep -q 'school mathematics' <<<"$(field Description)" || { echo "Description: '$(field Description)'"; exit 1; }

root="$work/root"
dpkg -x "$package" "$root"
outside=$(cd "$root" && find . ! -type d ! -path './usr/*')
[ -z "$outside" ] || { echo "files outside /usr: $outside"; exit 1; }
diff -u <(expected_files "$expected" "$site_list") <(cd "$root/usr" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
# The package's programs carry no symbol tables.
for program in "$root/usr/bin/"*; do
  description=$(file -b "$program")
  [[ $description == *", stripped"* ]] || { echo "$(basename "$program") is not stripped: $description"; exit 1; }
done
check_installed_suite "$root/usr"
check_installed_site "$root/usr" "$site_list"
# The changelog's newest entry is the package's version.
changelog_version=$(gzip -dc "$root/usr/share/doc/schulmathematik/changelog.gz" | sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] ||
  { echo "the changelog's newest entry is '$changelog_version', the package's version '$version'"; exit 1; }
desktop_entry="$root/usr/share/applications/schulmathematik.desktop"
grep -qx 'Terminal=true' "$desktop_entry" || { echo "the desktop entry does not start a terminal"; exit 1; }
grep -qx 'Icon=schulmathematik' "$desktop_entry" || { echo "the desktop entry names another icon"; exit 1; }
if [ -n "${DESKTOP_FILE_VALIDATE:-}" ]; then
  "$DESKTOP_FILE_VALIDATE" "$desktop_entry"
else
  echo "desktop-file-validate is missing: the desktop entry is not validated"
fi
if [ -n "${LINTIAN:-}" ]; then
  # Root's warning that lintian need not run as root is no finding about the package.
  "$LINTIAN" --pedantic --fail-on error,warning,pedantic "$package" 2> >(grep -v 'root privileges' >&2)
else
  echo "lintian is missing: the package is not checked by it"
fi
echo "$(basename "$package"): $(field Depends)"
