// lean_script.js <linked.js> <host.js> <out.js> <script>...: the page's scripts, in order, as
// one lean script, by Debian's terser (node-terser, found through NODE_PATH): short names, dead
// code dropped. The linker's own script is read only for the short names it gave the program's
// imports and exports; the page's scripts call them by their C names, renamed here to match.
// host.js must answer every import, and only those.
'use strict';

const fs = require('fs');
const vm = require('vm');
const { minify } = require('terser');

const [linked, host, output, ...scripts] = process.argv.slice(2);

// The linker's names: {"d":_abort,...} for the imports, and for each export
// `_main=Module["_main"]=Module["asm"]["q"]`; its memory as wasmMemory.
function shortNames(text) {
    const names = new Map();
    const module = /var info=\{"(\w+)":asmLibraryArg\}/.exec(text);
    const imports = /var asmLibraryArg=\{([^}]*)\}/.exec(text);
    const memory = /wasmMemory=Module\["asm"\]\["(\w+)"\]/.exec(text);
    if (!module || !imports || !memory) {
        throw new Error(`${linked}: the linker's imports or memory not found`);
    }
    names.set('env', module[1]);
    names.set('memory', memory[1]);
    const imported = [];
    for (const [, short, name] of imports[1].matchAll(/"(\w+)":_(\w+)/g)) {
        names.set(name, short);
        imported.push(name);
    }
    const exported = /\b_(\w+)=Module\["_\w+"\]=Module\["asm"\]\["(\w+)"\]/g;
    for (const [, name, short] of text.matchAll(exported)) {
        names.set(name, short);
    }
    return { names, imported };
}

const { names, imported } = shortNames(fs.readFileSync(linked, 'utf8'));
const answered = Object.keys(
    vm.runInNewContext(`${fs.readFileSync(host, 'utf8')};vorlaskHost({})`));
const unanswered = imported.filter((name) => !answered.includes(name));
const unasked = answered.filter((name) => !imported.includes(name));
if (unanswered.length > 0 || unasked.length > 0) {
    console.error(`${host}: the program imports ${unanswered.join(', ') || 'nothing more'}; ` +
        `it does not import ${unasked.join(', ') || 'anything less'}`);
    process.exit(1);
}

const props = Object.fromEntries([...names].map(([name, short]) => [`$${name}`, short]));
const exact = new RegExp(`^(${[...names.keys()].join('|')})$`);
// Every script is strict: said once for all, the minifier drops each one's own saying of it.
minify(`'use strict';\n${scripts.map((file) => fs.readFileSync(file, 'utf8')).join('\n')}`, {
    ecma: 2020,
    toplevel: true,
    compress: { passes: 2 },
    // builtins: the C names include some that browsers use too (abort, time, memory).
    mangle: { properties: { regex: exact, builtins: true } },
    nameCache: { props: { props } },
})
    .then((result) => fs.writeFileSync(output, result.code))
    .catch((error) => {
        console.error(error.stack || error);
        process.exit(1);
    });
