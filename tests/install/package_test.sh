#!/usr/bin/env bash
# The Debian package: its control fields, its files under /usr alone, and programs that run
# from a scratch root it was unpacked into.
#   package_test.sh <build folder> <version> <expected list>
set -euo pipefail
build=$1
version=$2
expected=$3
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
diff -u "$expected" <(cd "$root/usr" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
# The package's programs carry no symbol tables.
for program in "$root/usr/bin/"*; do
  description=$(file -b "$program")
  [[ $description == *", stripped"* ]] || { echo "$(basename "$program") is not stripped: $description"; exit 1; }
done
check_installed_suite "$root/usr"
echo "$(basename "$package"): $(field Depends)"
