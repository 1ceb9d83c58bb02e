#!/bin/sh
# A folder's npm packages as its lockfile pins them (by default the web tests' own), installed
# anew whenever the lockfile is newer than what is installed. For the tests and the benchmarks.
#   install_packages.sh [folder [npm]]
set -e
cd "${1:-$(dirname "$0")}"
[ node_modules/.package-lock.json -nt package-lock.json ] ||
  PUPPETEER_SKIP_DOWNLOAD=1 "${2:-npm}" ci --no-audit --no-fund
