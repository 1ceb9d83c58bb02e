// What a run needs that can start before the run page's other scripts have loaded, started by
// this script's own tag: the WebAssembly module's compilation, and the first program Worker, so
// that both go on while the page gets ready. No imports: nothing here waits for another script.
const suite_url = new URL('../suite.wasm', import.meta.url);

// The compiled module, for every run of this page (a Worker is sent it with its start).
export const compiled_suite = typeof WebAssembly?.compileStreaming === 'function'
  ? WebAssembly.compileStreaming(fetch(suite_url)) : null;
compiled_suite?.catch(() => {});  // a Worker then compiles it itself and reports the failure

export function new_program_worker() {
  return new Worker(new URL('./program_worker.js', import.meta.url), { type: 'module' });
}

let early_worker = globalThis.Worker ? new_program_worker() : null;

// The Worker started early, once; null after that (a later run starts its own).
export function take_early_worker() {
  const worker = early_worker;
  early_worker = null;
  return worker;
}
