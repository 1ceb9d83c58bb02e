// Uploads of a new build over a served one, in Chromium: while only the new build's sw.js is
// up (the rest still the old build's) nothing new installs and the pages stay on the old
// build; once every file is up the new build takes over at a later visit. No page ever shows
// files of two builds.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch } from './support/browser.mjs';
import { site_dir } from './support/paths.mjs';
import { serve_site } from './support/site_server.mjs';

const web_dir = join(dirname(fileURLToPath(import.meta.url)), '..');
const base = '/schulmathematik/';

// A copy of the site whose menu says `name` in its heading and in its script, with its own sw.js.
function build_named(name) {
  const folder = mkdtempSync(join(tmpdir(), 'suite-build-'));
  cpSync(site_dir, folder, { recursive: true });
  const index = join(folder, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<h1>Schulmathematik</h1>', `<h1>${name}</h1>`));
  const menu = join(folder, 'js', 'menu.js');
  writeFileSync(menu, `${readFileSync(menu, 'utf8')}\ndocument.body.dataset.build = '${name}';\n`);
  const written = spawnSync('cmake', [`-DSITE_DIR=${folder}`, `-DFILE_LIST=${join(site_dir, '..', 'site_files.txt')}`,
                                      `-DTEMPLATE=${join(web_dir, 'service_worker.js.in')}`,
                                      '-P', join(web_dir, 'write_service_worker.cmake')]);
  assert.equal(written.status, 0, written.stderr.toString());
  return folder;
}

// The build of the menu's page and of its script, as a visit shows them.
async function visit(browser, url) {
  const page = await browser.newPage();
  try {
    await page.goto(`${url}/`);
    await page.waitForFunction(() => document.body.dataset.build !== undefined);
    return await page.evaluate(() => [document.querySelector('h1').textContent, document.body.dataset.build]);
  } finally {
    await page.close();
  }
}

// Lets the service worker look for a new build and finish what it installs.
async function look_for_update(browser, url) {
  const page = await browser.newPage();
  try {
    await page.goto(`${url}/`);
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      await registration.update().catch(() => {});
      const worker = registration.installing;
      if (worker) await new Promise((resolve) => worker.addEventListener('statechange', () => {
        if (worker.state === 'activated' || worker.state === 'redundant') resolve();
      }));
    });
  } finally {
    await page.close();
  }
}

test('sw.js of a new build alone installs nothing; all of it takes over; never a mixture', async () => {
  const folder = build_named('A');
  const next = build_named('B');
  const site = await serve_site(folder, { base });
  const browser = await launch('chromium');
  try {
    await look_for_update(browser, site.url);
    assert.deepEqual(await visit(browser, site.url), ['A', 'A']);

    copyFileSync(join(next, 'sw.js'), join(folder, 'sw.js'));
    for (let i = 0; i < 3; i += 1) {
      await look_for_update(browser, site.url);
      assert.deepEqual(await visit(browser, site.url), ['A', 'A'], 'with only the new sw.js up');
    }

    cpSync(next, folder, { recursive: true });
    await look_for_update(browser, site.url);
    const seen = [];
    for (let i = 0; i < 3; i += 1) seen.push(await visit(browser, site.url));
    assert.deepEqual(seen, [['B', 'B'], ['B', 'B'], ['B', 'B']]);
  } finally {
    await browser.close();
    await site.close();
  }
});
