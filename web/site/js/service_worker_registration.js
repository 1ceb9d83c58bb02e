// Registers the site's service worker (sw.js beside the pages, whatever path the site has), which
// keeps the site for offline use and makes its pages cross-origin isolated. A page that needs
// isolation and was not served by the worker yet is reloaded once it is (isolation_reload.js).
import { isolation_reload_due, reload_for_isolation } from './isolation_reload.js';

export async function register_service_worker(scope = globalThis) {
  const workers = scope.navigator?.serviceWorker;
  if (!workers) return;
  await workers.register(new URL('../sw.js', import.meta.url));
  if (!isolation_reload_due(scope)) return;
  if (!workers.controller) {
    await new Promise((resolve) => workers.addEventListener('controllerchange', resolve, { once: true }));
  }
  reload_for_isolation(scope);
}

register_service_worker().catch(() => {});  // without the worker the site still runs online
