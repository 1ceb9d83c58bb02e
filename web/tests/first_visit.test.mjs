// A pupil's first visit with a fresh profile, on a plain static server whose one file the
// service worker fetches comes slowly: in Chromium and Firefox, which run the programs by
// promise integration, the page is never reloaded and every key typed in the first seconds and
// after the slow file reaches the program. With promise integration hidden (the way through
// shared memory, which needs isolation) the one reload comes before the program starts.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launch } from './support/browser.mjs';
import { native_dump } from './support/native_run.mjs';
import { site_dir, site_module } from './support/paths.mjs';
import { screen_differences } from './support/screen_compare.mjs';
import { serve_site } from './support/site_server.mjs';
import { hide_promise_integration, look, new_page, run_url, type } from './support/suite_page.mjs';

const { words } = await site_module('words.js');
const slow_ms = 3000;

const started = (page) => page.waitForFunction(() => window.suite && window.suite.screen() !== null,
                                               { timeout: 30000 });

async function as_natively(page, keys) {
  const { screen, rendered } = await look(page);
  return screen_differences(screen, rendered, native_dump('gcd_recursive', keys));
}

for (const kind of ['chromium', 'firefox']) {
  describe(`a first visit in ${kind}`, () => {
    let site;
    before(async () => { site = await serve_site(site_dir, { slow: { 'icons/icon-512.png': slow_ms } }); });
    after(async () => { await site?.close(); });

    test('is never reloaded, and no key typed meanwhile is lost', async () => {
      const browser = await launch(kind);
      try {
        const page = await browser.newPage();
        let loads = 0;
        page.on('load', () => { loads += 1; });
        await page.goto(run_url(site.url, 'gcd_recursive'));
        await started(page);
        await type(page, '12\r');
        // The service worker has now fetched the slow file and controls the page.
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
        await new Promise((resolve) => setTimeout(resolve, 1000));
        await type(page, '18\r');
        assert.deepEqual(await as_natively(page, '12\r18\r'), []);
        assert.equal(loads, 1);
      } finally {
        await browser.close();
      }
    });
  });
}

test('through shared memory the one reload for isolation comes before the program starts', async () => {
  const site = await serve_site(site_dir, { slow: { 'icons/icon-512.png': slow_ms } });
  const browser = await launch('chromium');
  hide_promise_integration(browser);
  try {
    const page = await new_page(browser);
    let loads = 0;
    page.on('load', () => { loads += 1; });
    await page.goto(run_url(site.url, 'gcd_recursive'));
    // Before the reload the page only says that it comes, and starts no program.
    assert.equal(await page.$eval('#status', (status) => status.textContent),
                 `${words.no_way_to_wait('isolating')} ${words.back_to_menu}`);
    assert.equal(await page.evaluate(() => window.suite.screen()), null);
    await page.waitForNavigation({ timeout: 30000 });
    await started(page);
    assert.equal(await page.evaluate(() => crossOriginIsolated), true);
    await type(page, '12\r18\r');
    assert.deepEqual(await as_natively(page, '12\r18\r'), []);
    assert.equal(loads, 2);
  } finally {
    await browser.close();
    await site.close();
  }
});
