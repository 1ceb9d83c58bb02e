// A link's setting the program refuses: the run ends before the program starts, with the
// refusal in the page's words.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { site_module } from './support/paths.mjs';
import { in_browsers } from './support/run_page.mjs';

const { words } = await site_module('words.js');
const status_text = (page) => page.$eval('#status', (e) => e.textContent);
const at_end = (text, exit_code) => `${text} (${words.exit_code(exit_code)})`;

in_browsers(['chromium'], 'refused settings', (session) => {
  test('a refused setting ends before the program starts, with its message', async () => {
    const page = await session.browser.newPage();
    try {
      await page.goto(`${session.url}/run.html?program=digit_sum&clock=25:00:00.00`);
      await page.waitForFunction(() => document.getElementById('status').textContent.includes('Exit-Code'));
      assert.equal(await status_text(page), at_end(words.refused(words.settings.CONSOLE_CLOCK), 2));
    } finally {
      await page.close();
    }
  });
});
