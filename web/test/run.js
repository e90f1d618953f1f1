// Runs one browser test, or skips it (status 77) when what it needs is missing: the node
// packages (npm ci in this folder) or a chromium. In CI, which installs everything, a missing
// piece is a failure.
'use strict';

const path = require('path');

const [script, ...args] = process.argv.slice(2);
try {
    require.resolve('puppeteer-core');
} catch {
    console.log(`skipped: puppeteer-core is not installed; run npm ci in ${__dirname}`);
    process.exit(process.env.CI ? 1 : 77);
}
if (!require('./browser').findChromium()) {
    console.log('no chromium on PATH (or in $CHROMIUM): install the Debian package chromium');
    process.exit(process.env.CI ? 1 : 77);
}
process.argv = [process.argv[0], path.join(__dirname, script), ...args];
require(path.join(__dirname, script));
