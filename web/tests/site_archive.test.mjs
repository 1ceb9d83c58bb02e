// The site archive as a school would use it: unpacked and served by a plain static server
// under a sub-path, the menu and a program run from there, with both notes on serving it.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { native_dump } from './support/native_run.mjs';
import { site_dir } from './support/paths.mjs';
import { in_browsers } from './support/run_page.mjs';
import { screen_differences } from './support/screen_compare.mjs';
import { serve_site } from './support/site_server.mjs';
import { open_program } from './support/suite_page.mjs';

const build = join(site_dir, '..');
const archive = readdirSync(build).find((file) => /^schulmathematik-site-.+\.zip$/.test(file));
const unpacked = mkdtempSync(join(tmpdir(), 'suite-archive-'));

test('the archive holds one folder: the site\'s files, the service worker and the notes in German and English', () => {
  assert.ok(archive, `no site archive in ${build}`);
  const unzip = spawnSync('unzip', ['-q', join(build, archive), '-d', unpacked]);
  assert.equal(unzip.status, 0, unzip.stderr?.toString());
  const folder = archive.replace(/\.zip$/, '');
  assert.deepEqual(readdirSync(unpacked), [folder]);
  const listed = readFileSync(join(build, 'site_files.txt'), 'utf8').split('\n').filter((line) => line !== '');
  for (const file of [...listed, 'sw.js']) {
    assert.deepEqual(readFileSync(join(unpacked, folder, file)), readFileSync(join(site_dir, file)), file);
  }
  assert.match(readFileSync(join(unpacked, folder, 'LIESMICH.txt'), 'utf8'), /sw\.js zuletzt/);
  assert.match(readFileSync(join(unpacked, folder, 'README.txt'), 'utf8'), /Upload sw\.js last/);
});

in_browsers(['chromium'], 'the unpacked archive', (session) => {
  test('served from a sub-path by a plain server, the menu lists the programs and one runs', async () => {
    const site = await serve_site(join(unpacked, archive.replace(/\.zip$/, '')), { base: '/schule/mathe/' });
    try {
      const menu = await session.browser.newPage();
      await menu.goto(`${site.url}/`);
      await menu.waitForFunction(() => document.querySelector('#programs li'));
      assert.equal(await menu.$$eval('#programs li', (items) => items.length), 15);
      await menu.close();
      const { page, problems } = await open_program(session.browser, site.url, 'gcd_recursive', { keys: '12\r18\r' });
      try {
        const screen = await page.evaluate(() => window.suite.screen());
        const rendered = await page.evaluate(() => window.suite.rendered());
        assert.deepEqual(screen_differences(screen, rendered, native_dump('gcd_recursive', '12\r18\r')), []);
        assert.deepEqual(problems, []);
        assert.ok(site.requests.every((path) => path.startsWith('/schule/mathe/')), site.requests.join(' '));
      } finally {
        await page.close();
      }
    } finally {
      await site.close();
    }
  });
});
