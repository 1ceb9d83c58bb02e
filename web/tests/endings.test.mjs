// The run page's states and endings in its own plain German, in Chromium: waiting, computing,
// each way a run ends with its exit code in small print, and a link naming no program.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { browser_session } from './support/page_checks.mjs';
import { site_module } from './support/paths.mjs';
import { open_program, type } from './support/suite_page.mjs';

const session = browser_session('chromium');
const { words } = await site_module('words.js');
const status = (page) => page.$eval('#status', (e) => ({
  text: e.textContent, small: e.querySelector('small')?.textContent ?? null }));
const by_error = (name) => words.ended_by_error(words.fatal[name]);

const endings = [
  ['gcd_recursive', '12\r18\r\r', words.ended, 0],
  ['gcd_recursive', '12\x03', words.broken_off, 255],
  ['alternating_sum', 'abc\r', by_error('number_not_readable'), 106],
  ['fraction_adder', '1\r0\r1\r1\r', by_error('division_by_zero'), 200],
  ['factorial', '882\r\r', by_error('stack_overflow'), 202],
  ['quadratic_equation', '1E-30\r1\r0\r', by_error('real_overflow'), 205],
];

describe('endings in plain German', () => {
  for (const [program, keys, text, exit_code] of endings) {
    test(`${program} ${JSON.stringify(keys)}: ${exit_code}`, async () => {
      const { page } = await open_program(session.browser, session.url, program);
      try {
        assert.equal((await status(page)).text, words.waiting);
        await type(page, keys);
        assert.deepEqual(await status(page), { text: `${text} (${words.exit_code(exit_code)})`,
                                               small: `(${words.exit_code(exit_code)})` });
      } finally {
        await page.close();
      }
    });
  }

  test('Stopp during a computation: "rechnet", then "angehalten"', async () => {
    const { page } = await open_program(session.browser, session.url, 'divisor_list');
    try {
      await page.evaluate(() => window.suite.type('2147483647\r'));
      await page.waitForFunction((text) => document.getElementById('status').textContent === text, {}, words.computing);
      await page.click('#stop');
      assert.equal((await status(page)).text, `${words.stopped} (${words.exit_code(143)})`);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'restart');
    } finally {
      await page.close();
    }
  });

  test('a refused setting, named and explained', async () => {
    const page = await session.browser.newPage();
    try {
      await page.goto(`${session.url}/run.html?program=digit_sum&attribute=300`);
      await page.waitForFunction(() => document.querySelector('#status small'));
      assert.equal((await status(page)).text, `${words.refused(words.settings.CONSOLE_ATTRIBUTE)} (${words.exit_code(2)})`);
    } finally {
      await page.close();
    }
  });

  test('a link naming no program says so and links the menu', async () => {
    const page = await session.browser.newPage();
    try {
      await page.goto(`${session.url}/run.html?program=nichts`);
      await page.waitForFunction(() => document.querySelector('#status a'));
      const shown = await page.evaluate(() => ({
        heading: document.querySelector('h1').textContent,
        status: document.getElementById('status').textContent,
        link: document.querySelector('#status a').getAttribute('href'),
        screen: document.getElementById('screen-box').hidden,
      }));
      assert.deepEqual(shown, { heading: words.no_such_program_heading,
        status: `${words.no_such_program('nichts')} ${words.back_to_menu}`, link: 'index.html', screen: true });
    } finally {
      await page.close();
    }
  });

  test('the heading is the program\'s German line with its name', async () => {
    const { page } = await open_program(session.browser, session.url, 'gcd_recursive');
    try {
      const { catalogue } = await site_module('catalogue.js');
      const line = catalogue.find(({ name }) => name === 'gcd_recursive').description;
      assert.deepEqual(await page.$$eval('h1', (hs) => hs.map((h) => h.textContent)), [words.heading(line, 'gcd_recursive')]);
    } finally {
      await page.close();
    }
  });
});
