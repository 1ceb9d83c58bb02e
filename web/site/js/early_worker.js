// The run page's first program Worker, started by its own script tag before the page's other
// scripts have loaded, so that the Worker's scripts and the module's compilation run meanwhile.
// No imports: nothing here waits for another script.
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
