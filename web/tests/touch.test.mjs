// A phone's touch screen and its keyboards, in Chromium's phone emulation: a tap on the screen
// gives the keys field the focus and keeps it, so that the phone's keyboard comes up and what
// is typed reaches the program; a word an input method composes, or corrects, reaches it once.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { native_dump } from './support/native_run.mjs';
import { browser_session } from './support/page_checks.mjs';
import { site_module } from './support/paths.mjs';
import { screen_differences } from './support/screen_compare.mjs';
import { keep_screenshot, look, run_url, settled } from './support/suite_page.mjs';

const { words } = await site_module('words.js');
const session = browser_session('chromium');
const phone = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

async function open_on_phone(program) {
  const page = await session.browser.newPage();
  await page.setViewport(phone);
  await page.goto(run_url(session.url, program));
  await page.waitForFunction(() => window.suite && window.suite.screen() !== null);
  await settled(page);
  return page;
}

async function as_natively(page, program, keys) {
  await settled(page);
  const { screen, rendered } = await look(page);
  return screen_differences(screen, rendered, native_dump(program, keys));
}

describe('touch', () => {
  test('a tap on the screen keeps the keys field focused, and typing reaches the program', async () => {
    const page = await open_on_phone('gcd_recursive');
    try {
      assert.equal(await page.$eval('#way-out', (element) => element.textContent), words.tap_to_type);
      // As a pupil finds it after reading the page: the focus elsewhere.
      await page.evaluate(() => document.activeElement.blur());
      const box = await page.$eval('#screen', (canvas) => {
        const r = canvas.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
      });
      await page.touchscreen.tap(box.x, box.y);
      // The browser's mousedown after the tap comes a few milliseconds later.
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
      await page.keyboard.type('12');
      await page.keyboard.press('Enter');
      assert.deepEqual(await as_natively(page, 'gcd_recursive', '12\r'), []);
      await keep_screenshot(page, 'touch-phone-after-tap');
    } finally {
      await page.close();
    }
  });

  test('a composed word reaches the program once, as committed, and so does a correction', async () => {
    const page = await open_on_phone('gcd_recursive');
    try {
      const client = await page.createCDPSession();
      const compose = async (steps, committed) => {
        for (const text of steps) {
          await client.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
        }
        await client.send('Input.insertText', { text: committed });
        await page.keyboard.press('Enter');
      };
      await compose(['1', '12'], '12');
      assert.deepEqual(await as_natively(page, 'gcd_recursive', '12\r'), []);
      // Typed as 3 and 34, then corrected to 8 before it is committed.
      await compose(['3', '34', '8'], '8');
      assert.deepEqual(await as_natively(page, 'gcd_recursive', '12\r8\r'), []);
      assert.equal(await page.$eval('#keys', (field) => field.value), '');
    } finally {
      await page.close();
    }
  });
});
