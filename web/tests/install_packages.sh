#!/bin/sh
# The web tests' npm packages as the lockfile pins them, installed anew whenever the lockfile is
# newer than what is installed. For the tests and the benchmark alike.
#   install_packages.sh [npm]
set -e
cd "$(dirname "$0")"
[ node_modules/.package-lock.json -nt package-lock.json ] ||
  PUPPETEER_SKIP_DOWNLOAD=1 "${1:-npm}" ci --no-audit --no-fund
