#!/usr/bin/env bash
# cmake --install into a scratch prefix: exactly the files of the expected list, and they work.
#   install_test.sh <build folder> <expected list> <the web build's site_files.txt>
set -euo pipefail
build=$1
expected=$2
site_list=$3
here=$(dirname "$0")
source "$here/run_installed.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
diff -u <(expected_files "$expected" "$site_list") <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
check_installed_suite "$prefix"
check_installed_site "$prefix" "$site_list"
echo "installed and ran from $prefix"
