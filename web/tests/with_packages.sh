#!/bin/sh
# Runs a browser test when the npm packages are installed as the lockfile pins them (as
# install_packages.sh leaves them); else says so and exits 77, which the test run counts as
# skipped: on a machine that cannot reach the npm registry the browser tests are left out.
#   with_packages.sh <command> [argument ...]
if ! [ "$(dirname "$0")/node_modules/.package-lock.json" -nt "$(dirname "$0")/package-lock.json" ]; then
  echo "the web tests' npm packages are not installed (see the test web.npm_packages): left out"
  exit 77
fi
exec "$@"
