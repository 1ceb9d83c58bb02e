// The menu page: each program with its number as the terminal's menu gives it, its German line
// as the link that opens it, and its file name after it.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { test } from 'node:test';
import { catalogue_file, native_bin } from './support/paths.mjs';
import { in_browsers } from './support/run_page.mjs';

const { programs: catalogue } = JSON.parse(readFileSync(catalogue_file, 'utf8'));

// The terminal menu's entries: number, German line and file name of each row that has them.
function terminal_menu() {
  const run = spawnSync(join(native_bin, 'schulmathematik'), [], { input: '', env: { ...process.env, CONSOLE_DUMP: 'text' } });
  return run.stdout.toString('utf8').split('\n')
    .map((row) => /^\s+(\d+)\s{2}(.+?)\s{2,}(\w+)$/.exec(row))
    .filter((match) => match !== null)
    .map(([, number, line, name]) => ({ number, line, name }));
}

in_browsers(['chromium'], 'the menu page', (session) => {
  test('numbers, German lines as the links and file names as the terminal\'s menu has them; a link opens its program', async () => {
    const page = await session.browser.newPage();
    try {
      await page.goto(`${session.url}/index.html`);
      await page.waitForFunction(() => document.querySelector('#programs li'));
      const entries = await page.$$eval('#programs li', (items) => items.map((item) => ({
        number: item.querySelector('.number').textContent,
        line: item.querySelector('a').textContent,
        name: item.querySelector('.name').textContent,
        href: item.querySelector('a').getAttribute('href'),
      })));
      const expected = terminal_menu();
      assert.equal(expected.length, catalogue.length);
      assert.deepEqual(entries.map(({ href, ...entry }) => entry), expected);
      assert.deepEqual(entries.map(({ href }) => href), expected.map(({ name }) => `run.html?program=${name}`));
      // A click anywhere on an entry, its number too, opens the program.
      await Promise.all([page.waitForNavigation(), page.click('#programs li:nth-child(10) .number')]);
      assert.equal(new URL(page.url()).search, '?program=gcd_recursive');
    } finally {
      await page.close();
    }
  });
});
