// The page in headless Chromium against the native build: every program's dialogue step by
// step, cell by cell; Ctrl-Break, Stop, the end and a restart, the deepest recursions.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launch } from './support/browser.mjs';
import { native_dump } from './support/native_run.mjs';
import { site_dir } from './support/paths.mjs';
import { screen_differences } from './support/screen_compare.mjs';
import { serve_site } from './support/site_server.mjs';
import { keep_screenshot, look, open_program, settled, type } from './support/suite_page.mjs';
import { deepest_recursions, dialogues } from './cases.mjs';

const browser_kind = process.env.SUITE_BROWSER ?? 'chromium';
let site;
let browser;

before(async () => {
  site = await serve_site(site_dir);
  browser = await launch(browser_kind);
});
after(async () => {
  await browser?.close();
  await site?.close();
});

// Types the steps one after the other and holds the page against the native run after each.
export async function check_dialogue({ program, label, settings = {}, steps }) {
  const { page, problems } = await open_program(browser, site.url, program, settings);
  try {
    let keys = '';
    for (let step = 0; step <= steps.length; step += 1) {
      if (step > 0) {
        keys += steps[step - 1];
        await type(page, steps[step - 1]);
      }
      const { screen, rendered } = await look(page);
      const differences = screen_differences(screen, rendered, native_dump(program, keys, settings));
      if (differences.length > 0) {
        const shot = await keep_screenshot(page, `${browser_kind}-${program}-${label ?? 'dialogue'}-step${step}`);
        assert.fail(`after ${JSON.stringify(keys)} (screenshot ${shot}):\n${differences.join('\n')}`);
      }
    }
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
}

describe(`every program in ${browser_kind}, step by step as natively`, () => {
  for (const dialogue of dialogues) {
    test(`${dialogue.program}${dialogue.label ? ` (${dialogue.label})` : ''}`, () => check_dialogue(dialogue));
  }
});

describe(`the deepest recursions in ${browser_kind}`, () => {
  for (const { program, deepest, stopping } of deepest_recursions) {
    for (const keys of [deepest, stopping]) {
      test(`${program} ${JSON.stringify(keys)}`, () => check_dialogue({ program, label: 'depth', steps: [keys] }));
    }
  }
});

describe(`ends of a run in ${browser_kind}`, () => {
  test('Ctrl-C in a wait for a line ends with ^C and 255', () =>
    check_dialogue({ program: 'gcd_recursive', label: 'ctrl-c', steps: ['12', '\x03'] }));

  test('Ctrl-C typed during delays acts at the next output, as natively', () =>
    check_dialogue({ program: 'square_numbers', label: 'ctrl-c in delay', steps: ['3\r\x03'] }));

  test('keys= in the link are typed at the start', async () => {
    const { page } = await open_program(browser, site.url, 'gcd_recursive', { keys: '12\r18\r' });
    try {
      const { screen, rendered } = await look(page);
      assert.deepEqual(screen_differences(screen, rendered, native_dump('gcd_recursive', '12\r18\r')), []);
    } finally {
      await page.close();
    }
  });

  test('the end shows the exit code, and Neu starten runs the program afresh', async () => {
    const { page } = await open_program(browser, site.url, 'fibonacci_terms', { keys: '10\r\r' });
    try {
      assert.equal((await look(page)).screen.exit_code, 0);
      assert.match(await page.$eval('#status', (e) => e.textContent), /beendet \(Exit-Code 0\)/);
      await page.click('#restart');
      await page.waitForFunction(() => window.suite.screen() && window.suite.screen().exit_code === null);
      await settled(page);
      const { screen, rendered } = await look(page);
      assert.deepEqual(screen_differences(screen, rendered, native_dump('fibonacci_terms', '')), []);
    } finally {
      await page.close();
    }
  });

  test('Stop ends a long computation at once and the page answers meanwhile', async () => {
    const { page } = await open_program(browser, site.url, 'divisor_list');
    try {
      await page.evaluate(() => window.suite.type('2147483647\r'));
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal((await look(page)).screen.exit_code, null, 'still computing');
      const started = Date.now();
      await page.click('#stop');
      await page.waitForFunction(() => window.suite.screen().exit_code !== null);
      assert.ok(Date.now() - started < 1000);
      assert.equal((await look(page)).screen.exit_code, 143);
      assert.match(await page.$eval('#status', (e) => e.textContent), /angehalten/);
      assert.equal(await page.$eval('#restart', (e) => e.hidden), false);
    } finally {
      await page.close();
    }
  });

  test('a refused setting ends before the program starts, with its message', async () => {
    const page = await browser.newPage();
    try {
      await page.goto(`${site.url}/run.html?program=digit_sum&clock=25:00:00.00`);
      await page.waitForFunction(() => /Exit-Code 2/.test(document.getElementById('status').textContent));
      assert.match(await page.$eval('#status', (e) => e.textContent), /CONSOLE_CLOCK/);
    } finally {
      await page.close();
    }
  });
});
