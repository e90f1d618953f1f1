// Runs one browser test in one engine, or skips it (status 77) when what it needs is missing:
// the node packages (npm ci in this folder) or the engine's programs. In CI, which installs
// everything, a missing piece is a failure.
//   node run.js <chromium|firefox|webkit> <script> <arguments of the script>
'use strict';

const path = require('path');

const [engine, script, ...args] = process.argv.slice(2);
function skip(why) {
    console.log(`skipped: ${why}`);
    process.exit(process.env.CI ? 1 : 77);
}
try {
    require.resolve('puppeteer-core');
} catch {
    skip(`puppeteer-core is not installed; run npm ci in ${__dirname}`);
}
process.env.VORLASK_ENGINE = engine;
const lacking = require('./browser').missing(engine);
if (lacking) {
    skip(lacking);
}
process.argv = [process.argv[0], path.join(__dirname, script), ...args];
require(path.join(__dirname, script));
