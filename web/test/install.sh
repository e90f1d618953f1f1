#!/bin/sh
# The browser tests' node packages as the lockfile pins them, unless they are installed from
# it already. puppeteer-core downloads no browser; the variable makes sure of that.
set -e
cd "$(dirname "$0")"
if [ node_modules/.package-lock.json -nt package-lock.json ]; then
    exit 0
fi
. ../../tests/support/needs.sh
need_tool npm npm
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund
