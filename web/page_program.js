// The program in its WebAssembly, run on the page: started with the page's calls as its
// imports, and each of its waits handed back to the browser. A wait unwinds the program's
// stack into a buffer of its own memory and returns to the page; once the wait is over, the
// program is entered again and winds its stack back up to where it waited.
const vorlaskProgram = (() => {
    'use strict';
    // The bytes of stack an unwound program keeps, with the buffer's two bounds before them.
    const KEPT = 4096, BOUNDS = 8;
    let calls = null, memory = null, buffer = 0, unwinding = false, rewinding = false;
    let failed = () => {};

    // The program from its entry (or from where it waited) until it waits again.
    const enter = () => {
        calls.main(0, 0);
        if (unwinding) {
            unwinding = false;
            calls.asyncify_stop_unwind();
        }
    };

    const program = {
        bytes: () => memory,
        calls: () => calls,
        // start(wakeUp): the wait begins; wakeUp(), called once it is over, resumes the
        // program.
        wait: (start) => {
            if (rewinding) {
                rewinding = false;
                calls.asyncify_stop_rewind();
                return;
            }
            let unwound = false, over = false;
            start(() => {
                over = true;
                if (unwound) {
                    rewinding = true;
                    calls.asyncify_start_rewind(buffer);
                    enter();
                }
            });
            if (!over) {
                unwound = unwinding = true;
                new Uint32Array(memory.buffer, buffer, 2).set([buffer + BOUNDS,
                    buffer + BOUNDS + KEPT]);
                calls.asyncify_start_unwind(buffer);
            }
        },
        abort: () => {
            failed();
            throw new Error('the program stopped');
        },
    };
    const imports = { env: vorlaskHost(program) };

    return {
        // The program's WebAssembly, instantiated and run until it first waits; compiled(module)
        // is called before it runs, stopped() if it stops.
        run: (wasm, compiled, stopped) => WebAssembly.instantiate(wasm, imports).then((result) => {
            failed = stopped;
            compiled(result.module);
            calls = result.instance.exports;
            memory = new Uint8Array(calls.memory.buffer);
            buffer = calls.malloc(BOUNDS + KEPT);
            calls.__wasm_call_ctors();
            enter();
        }),
    };
})();
