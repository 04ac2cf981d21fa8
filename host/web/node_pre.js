// Node 20 has fetch, which the loader would take for the module: the module
// is compiled at once instead (WASM_ASYNC_COMPILATION=0).
// The Node build runs as the native binary does: its own path as argv[0] (the
// data folder is found beside it) and the process environment.
Module['thisProgram'] = process.argv[1];
Module['preRun'] = (Module['preRun'] || []).concat([() => Object.assign(ENV, process.env)]);
