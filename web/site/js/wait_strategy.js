// How the program's Worker waits for keys and delays, chosen at run time: through JavaScript
// Promise Integration where the browser has it, else through shared memory (Atomics.wait in the
// Worker, which needs a cross-origin isolated page), else not at all.
import { isolation_reload_due } from './isolation_reload.js';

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

// Why there is no way, for the page's words (words.cannot_wait): no WebAssembly; the page is
// about to be reloaded isolated; it is not isolated and will not be; or it is, and the browser
// still lacks shared memory. Null when there is a way.
export const missing = {
  webassembly: 'webassembly', isolating: 'isolating', isolation: 'isolation', shared_memory: 'shared_memory',
};

export function missing_way(scope = globalThis) {
  if (chosen_way(scope) !== null) return null;
  if (typeof scope.WebAssembly !== 'object') return missing.webassembly;
  if (scope.crossOriginIsolated === true) return missing.shared_memory;
  return isolation_reload_due(scope) ? missing.isolating : missing.isolation;
}
