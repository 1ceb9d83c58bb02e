// Registers the site's service worker (sw.js beside the pages, whatever path the site has), which
// keeps the site for offline use and makes its pages cross-origin isolated. A page that the
// worker did not serve yet is reloaded once, so that it gets the worker's headers; a browser
// that still leaves it unisolated is not asked again in this tab.
const reloaded_key = 'schulmathematik-isolation-reload';

export async function register_service_worker(scope = globalThis) {
  const workers = scope.navigator?.serviceWorker;
  if (!workers) return;
  await workers.register(new URL('../sw.js', import.meta.url));
  if (scope.crossOriginIsolated) return;
  if (!workers.controller) {
    await new Promise((resolve) => workers.addEventListener('controllerchange', resolve, { once: true }));
  }
  if (scope.sessionStorage.getItem(reloaded_key) === null) {
    scope.sessionStorage.setItem(reloaded_key, '1');
    scope.location.reload();
  }
}

register_service_worker().catch(() => {});  // without the worker the site still runs online
