// What a run needs that can start before the run page's other scripts have loaded, started by
// this script's own tag: the WebAssembly module's compilation at once, and the first program
// Worker as soon as the page's language is known, so that both go on while the page gets ready.
const suite_url = new URL('../suite.wasm', import.meta.url);

// The compiled module, for every run of this page (a Worker is sent it with its start).
export const compiled_suite = typeof WebAssembly?.compileStreaming === 'function'
  ? WebAssembly.compileStreaming(fetch(suite_url)) : null;
compiled_suite?.catch(() => {});  // a Worker then compiles it itself and reports the failure

// A program Worker, named by the page's language, which its words take (words.js).
export function new_program_worker(language) {
  return new Worker(new URL('./program_worker.js', import.meta.url), { type: 'module', name: language });
}

let early = null;  // { worker, language }
if (globalThis.Worker) {
  // Imported here, not above, so that the compilation does not wait for the words' scripts.
  import('./words.js').then(({ language }) => {
    early = { worker: new_program_worker(language), language };
  }, () => {});
}

// The Worker started early, once, when it speaks the language given; null otherwise (a run then
// starts its own).
export function take_early_worker(language) {
  const taken = early;
  early = null;
  if (taken && taken.language !== language) taken.worker.terminate();
  return taken && taken.language === language ? taken.worker : null;
}
