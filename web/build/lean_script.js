// lean_script.js <program.js> <out.js>: the program's script with short local names and its
// dead code dropped, by Debian's terser (node-terser, found through NODE_PATH). The page's
// own names stay: a script's top level is left as it is.
'use strict';

const fs = require('fs');
const { minify } = require('terser');

const [input, output] = process.argv.slice(2);
minify(fs.readFileSync(input, 'utf8'), { ecma: 2020, compress: { passes: 2 }, mangle: true })
    .then((result) => fs.writeFileSync(output, result.code))
    .catch((error) => {
        console.error(error.stack || error);
        process.exit(1);
    });
