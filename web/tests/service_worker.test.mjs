// The site's service worker in Chromium and Firefox, on a plain static server under a sub-path:
// the first visit is not reloaded (both have promise integration) and the next is cross-origin
// isolated, after one visit the menu and every program open and run offline, and the manifest
// makes the site installable. A new build's upload: deployment.test.mjs.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launch } from './support/browser.mjs';
import { native_dump } from './support/native_run.mjs';
import { site_dir, site_module } from './support/paths.mjs';
import { screen_differences } from './support/screen_compare.mjs';
import { serve_site } from './support/site_server.mjs';
import { look, open_program, type } from './support/suite_page.mjs';

const { catalogue } = await site_module('catalogue.js');
const base = '/schulmathematik/';

// A first visit to the menu: resolves with the count of the page's loads once its service
// worker controls it.
async function first_visit(page, url) {
  let loads = 0;
  page.on('load', () => { loads += 1; });
  await page.goto(`${url}/`);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  await new Promise((resolve) => setTimeout(resolve, 500));  // a reload would come now
  return loads;
}

async function first_screen_as_natively(page, url, program) {
  await page.goto(`${url}/run.html?program=${program}`);
  await page.waitForFunction(() => window.suite && window.suite.screen() !== null);
  await page.evaluate(() => window.suite.settled());
  const { screen, rendered } = await look(page);
  return screen_differences(screen, rendered, native_dump(program, ''));
}

async function gcd_dialogue_as_natively(browser, url) {
  const { page } = await open_program(browser, url, 'gcd_recursive');
  try {
    await type(page, '12\r');
    await type(page, '18\r');
    const { screen, rendered } = await look(page);
    return screen_differences(screen, rendered, native_dump('gcd_recursive', '12\r18\r'));
  } finally {
    await page.close();
  }
}

for (const kind of ['chromium', 'firefox']) {
  describe(`the service worker in ${kind}`, () => {
    let site;
    let browser;
    before(async () => {
      site = await serve_site(site_dir, { base });
      browser = await launch(kind);
    });
    after(async () => {
      await browser?.close();
      await site?.close();
    });

    test('the first visit on a plain server is not reloaded; the next is isolated', async () => {
      const page = await browser.newPage();
      try {
        assert.equal(await first_visit(page, site.url), 1);
        assert.equal(await page.evaluate(() => document.querySelectorAll('#programs a').length), catalogue.length);
        await page.reload();
        assert.equal(await page.evaluate(() => crossOriginIsolated), true);
      } finally {
        await page.close();
      }
    });

    test('offline, the menu and every program open and run', async () => {
      // Chromium goes offline by its own switch; for Firefox the server goes away.
      const page = await browser.newPage();
      let offline_page = null;
      try {
        if (kind === 'chromium') await page.setOfflineMode(true);
        else await site.close();
        const started = Date.now();
        await page.goto(`${site.url}/`);
        assert.equal(await page.evaluate(() => document.querySelectorAll('#programs a').length), catalogue.length);
        const reload_ms = Date.now() - started;
        for (const { name } of catalogue) {
          assert.deepEqual(await first_screen_as_natively(page, site.url, name), [], name);
        }
        assert.equal(await page.evaluate(() => crossOriginIsolated), true);
        if (kind === 'chromium') {
          // open_program's own page, offline too.
          const original = browser.newPage.bind(browser);
          browser.newPage = async () => {
            offline_page = await original();
            await offline_page.setOfflineMode(true);
            return offline_page;
          };
          try {
            assert.deepEqual(await gcd_dialogue_as_natively(browser, site.url), []);
          } finally {
            browser.newPage = original;
          }
        } else {
          assert.deepEqual(await gcd_dialogue_as_natively(browser, site.url), []);
        }
        console.log(`${kind}: the menu offline in ${reload_ms} ms`);
      } finally {
        await page.close();
      }
    });
  });
}

test('Chromium finds the site installable', async () => {
  const site = await serve_site(site_dir, { base });
  const browser = await launch('chromium');
  try {
    const page = await browser.newPage();
    await first_visit(page, site.url);
    const client = await page.createCDPSession();
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await client.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
  } finally {
    await browser.close();
    await site.close();
  }
});
