// The one reload for cross-origin isolation: only a browser without JavaScript Promise
// Integration needs isolation to run the programs (through shared memory), and there the run
// page starts no program before it is isolated, so the reload never comes under a pupil's
// typing. A tab is reloaded once at most, so that a browser that refuses is not asked again.
const reloaded_key = 'schulmathematik-isolation-reload';

const has_promise_integration = (scope) =>
  typeof scope.WebAssembly?.Suspending === 'function' && typeof scope.WebAssembly?.promising === 'function';

// Whether this page still is to be reloaded once its service worker controls it.
export function isolation_reload_due(scope = globalThis) {
  if (scope.crossOriginIsolated === true || has_promise_integration(scope)) return false;
  if (typeof scope.WebAssembly !== 'object' || !scope.navigator?.serviceWorker) return false;
  try {
    return scope.sessionStorage.getItem(reloaded_key) === null;
  } catch {
    return false;  // storage refused: the reload could not be counted
  }
}

// Reloads the page, counted for its tab.
export function reload_for_isolation(scope = globalThis) {
  scope.sessionStorage.setItem(reloaded_key, '1');
  scope.location.reload();
}
