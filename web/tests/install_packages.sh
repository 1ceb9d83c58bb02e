#!/bin/sh
# A folder's npm packages as its lockfile pins them (by default the web tests' own), installed
# anew whenever the lockfile is newer than what is installed (with_packages.sh asks the same).
# For the tests and the benchmarks alike. When the registry cannot be reached it says so and
# exits 77, which the test run counts as the browser tests left out; with SUITE_IN_CI set to 1
# (as the test run sets it in CI) that is a failure.
#   install_packages.sh [folder [npm]]
set -e
cd "${1:-$(dirname "$0")}"
npm=${2:-npm}
[ node_modules/.package-lock.json -nt package-lock.json ] && exit 0
# Asked once, without retries, so that an unreachable registry is known in a moment rather than
# after npm ci's minute of retrying every package.
if ! "$npm" ping --fetch-retries=0 --fetch-timeout=20000 >/dev/null 2>&1; then
  registry=$("$npm" config get registry 2>/dev/null || echo "the npm registry")
  if [ "${SUITE_IN_CI:-0}" = 1 ]; then
    echo "the npm registry $registry cannot be reached (npm ping failed): CI runs the browser tests"
    exit 1
  fi
  echo "the npm registry $registry cannot be reached (npm ping failed): the browser tests are left out"
  exit 77
fi
PUPPETEER_SKIP_DOWNLOAD=1 "$npm" ci --no-audit --no-fund
