// The keyboard alone, with real key presses and no clicks, in Chromium and Firefox: from the
// menu into gcd_recursive, a dialogue, out of the screen to Stopp, Neu starten, the program's
// end, and Tab to Zum Menü, back on the program's entry, the focus seen at every step.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser_session } from './support/page_checks.mjs';
import { settled } from './support/suite_page.mjs';

const sessions = [browser_session('chromium'), browser_session('firefox')];

// The focused element's id (or link target), and whether its focus is drawn: its own
// outline, or for the keys field the screen's frame around it (none to see on the body, as
// when the focus is in the browser's own chrome).
const focused = (page) => page.evaluate(() => {
  const element = document.activeElement;
  if (element === document.body) return { id: 'body', ring: true };  // the browser's own chrome
  const ringed = element.id === 'keys' ? element.closest('#screen-frame') : element;
  return { id: element.id || element.getAttribute('href'), ring: getComputedStyle(ringed).outlineStyle !== 'none' };
});

async function tab_to(page, wanted, most = 30) {
  for (let i = 0; i < most; i += 1) {
    await page.keyboard.press('Tab');
    const now = await focused(page);
    assert.ok(now.ring, `the focus on ${now.id} is seen ${JSON.stringify(now)}`);
    if (now.id === wanted) return;
  }
  assert.fail(`Tab never reached ${wanted}`);
}

async function press_keys(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
  await settled(page);
}

for (const session of sessions) {
  test(`the keyboard alone, in ${session.kind}`, async () => {
    const page = await session.browser.newPage();
    try {
      await page.setViewport({ width: 1000, height: 700 });
      await page.goto(`${session.url}/index.html`);
      await page.waitForFunction(() => document.querySelector('#programs li'));
      await tab_to(page, 'run.html?program=gcd_recursive');
      await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
      await page.waitForFunction(() => window.suite && window.suite.screen() !== null);
      await settled(page);
      assert.deepEqual(await focused(page), { id: 'keys', ring: true });
      await press_keys(page, ['1', '2', 'Enter']);
      // Tab is the program's while it runs; Shift+Tab leaves the screen for Stopp.
      await page.keyboard.press('Tab');
      assert.equal((await focused(page)).id, 'keys');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.deepEqual(await focused(page), { id: 'stop', ring: true });
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => window.suite.screen().exit_code), 143);
      assert.deepEqual(await focused(page), { id: 'restart', ring: true });
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => window.suite.screen() && window.suite.screen().exit_code === null);
      await settled(page);
      assert.equal((await focused(page)).id, 'keys');
      await press_keys(page, ['1', '2', 'Enter', '1', '8', 'Enter', 'Enter']);
      assert.equal(await page.evaluate(() => window.suite.screen().exit_code), 0);
      // After the end the keys are the browser's again: Tab leaves the screen. Back in the
      // menu, the program just left has the focus.
      await tab_to(page, 'menu', 6);
      await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
      await page.waitForFunction(() => document.querySelector('#programs li'));
      assert.deepEqual(await focused(page), { id: 'run.html?program=gcd_recursive', ring: true });
    } finally {
      await page.close();
    }
  });
}
