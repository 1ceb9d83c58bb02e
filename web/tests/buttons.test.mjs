// The run page's buttons: Stopp while a program runs, Neu starten once it has ended, neither
// where none can run; Stopp ending a long computation at once, and Neu starten running the
// program afresh, after a 202 too.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { native_dump } from './support/native_run.mjs';
import { site_module } from './support/paths.mjs';
import { browser_kinds, in_browsers } from './support/run_page.mjs';
import { screen_differences } from './support/screen_compare.mjs';
import { open_program, run_url, type } from './support/suite_page.mjs';

const { words } = await site_module('words.js');
const at_end = (text, exit_code) => `${text} (${words.exit_code(exit_code)})`;

in_browsers(browser_kinds, 'Stopp and Neu starten', (session) => {
  test('the end shows the exit code, and Neu starten runs the program afresh with the link\'s keys', async () => {
    const page = await session.open('fibonacci_terms', { keys: '10\r' });
    try {
      await page.type('\r');
      const { exit_code } = (await page.look()).screen;
      assert.equal(exit_code, 0);
      assert.equal(await page.status(), at_end(words.ended, exit_code));
      await page.restart();
      const { screen, rendered } = await page.look();
      assert.deepEqual(screen_differences(screen, rendered, native_dump('fibonacci_terms', '10\r')), []);
    } finally {
      await page.close();
    }
  });

  test('after a 202, Neu starten runs the deepest recursion to its end again', async () => {
    // The stop skips the counted stack's unwinding: a run after it must start with all of it.
    const page = await session.open('factorial');
    try {
      await page.type('882\r\r');
      assert.equal((await page.look()).screen.exit_code, 202);
      await page.restart();
      await page.type('881\r\r');
      const { screen, rendered } = await page.look();
      assert.deepEqual(screen_differences(screen, rendered, native_dump('factorial', '881\r\r')), []);
    } finally {
      await page.close();
    }
  });

  test('Stopp ends a long computation at once, the page answering meanwhile, and Neu starten runs it afresh', async () => {
    const page = await session.open('divisor_list');
    try {
      const computing = await page.start_computing();
      // What was written before the computation is on the screen while it runs.
      const done = native_dump('divisor_list', '2147483647\r').dump;
      assert.deepEqual(computing.rows.slice(0, 6), [...done.rows.slice(0, 5), ' '.repeat(80)]);
      const started = Date.now();
      await page.click('stop');
      await page.ended();
      assert.ok(Date.now() - started < 1000);
      const { exit_code } = (await page.look()).screen;
      assert.equal(exit_code, 143);
      assert.equal(await page.status(), at_end(words.stopped, exit_code));
      assert.equal(await page.evaluate(() => document.getElementById('restart').hidden), false);
      await page.restart();
      await page.type('12\r');
      assert.equal((await page.look()).screen.exit_code, null);
    } finally {
      await page.close();
    }
  });
});

in_browsers(['chromium'], 'the buttons laid out', (session) => {
  test('Stopp shows while a program runs, Neu starten once it has ended, neither nor the screen where none runs', async () => {
    // What is laid out on the page, not only marked hidden or not.
    const buttons = (page) => page.evaluate(() => {
      const shown = (id) => document.getElementById(id).getClientRects().length > 0;
      return { screen: shown('screen-box'), stop: shown('stop'), restart: shown('restart') };
    });
    const { page } = await open_program(session.browser, session.url, 'fibonacci_terms');
    try {
      assert.deepEqual(await buttons(page), { screen: true, stop: true, restart: false });
      await type(page, '10\r\r');
      await page.waitForFunction(() => window.suite.screen().exit_code !== null);
      assert.deepEqual(await buttons(page), { screen: true, stop: false, restart: true });
      await page.goto(run_url(session.url, 'kein_programm'));
      await page.waitForFunction((text) => document.getElementById('status').textContent.startsWith(text),
        {}, words.no_such_program('kein_programm'));
      assert.deepEqual(await buttons(page), { screen: false, stop: false, restart: false });
    } finally {
      await page.close();
    }
    // A browser with neither way of waiting says so.
    const old_browser = await session.browser.newPage();
    try {
      await old_browser.evaluateOnNewDocument(() => {
        delete WebAssembly.Suspending;
        delete globalThis.SharedArrayBuffer;
      });
      await old_browser.goto(run_url(session.url, 'fibonacci_terms'));
      await old_browser.waitForFunction((text) => document.getElementById('status').textContent.startsWith(text),
        {}, words.no_way_to_wait("shared_memory"));
      assert.deepEqual(await buttons(old_browser), { screen: false, stop: false, restart: false });
    } finally {
      await old_browser.close();
    }
  });
});
