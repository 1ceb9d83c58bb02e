// How the program's Worker waits for keys and delays, chosen at run time: through JavaScript
// Promise Integration where the browser has it, else through shared memory (Atomics.wait in the
// Worker, which needs a cross-origin isolated page), else not at all.
export const ways = { promise_integration: 'jspi', shared_memory: 'shared' };

// The way this browser offers, or null; `scope` is the global object (a page's window).
export function chosen_way(scope = globalThis) {
  const wasm = scope.WebAssembly;
  if (wasm && typeof wasm.Suspending === 'function' && typeof wasm.promising === 'function') {
    return ways.promise_integration;
  }
  if (scope.crossOriginIsolated === true && typeof scope.SharedArrayBuffer === 'function' &&
      typeof scope.Atomics?.wait === 'function') {
    return ways.shared_memory;
  }
  return null;
}
