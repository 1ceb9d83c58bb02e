// Keys typed on the page reach the program as the keystroke table's bytes: pressed on the
// keyboard, Ctrl-C among them, and as text and deletions from an on-screen keyboard.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { native_dump } from './support/native_run.mjs';
import { in_browsers } from './support/run_page.mjs';
import { screen_differences } from './support/screen_compare.mjs';
import { look, open_program, settled } from './support/suite_page.mjs';

in_browsers(['chromium'], 'typed keys', (session) => {
  test('keys pressed on the keyboard reach the program as typed keys', async () => {
    const { page } = await open_program(session.browser, session.url, 'gcd_recursive');
    try {
      await page.keyboard.type('123');
      await page.keyboard.press('Backspace');
      await page.keyboard.press('Enter');
      await page.keyboard.type('18');
      await page.keyboard.press('Enter');
      await settled(page);
      const { screen, rendered } = await look(page);
      assert.deepEqual(screen_differences(screen, rendered, native_dump('gcd_recursive', '123\b\r18\r')), []);
      await page.keyboard.down('Control');
      await page.keyboard.press('c');
      await page.keyboard.up('Control');
      await page.waitForFunction(() => window.suite.screen().exit_code !== null);
      assert.equal((await look(page)).screen.exit_code, 255);
    } finally {
      await page.close();
    }
  });

  test('text and deletions from an on-screen keyboard reach the program as typed keys', async () => {
    const { page } = await open_program(session.browser, session.url, 'gcd_recursive');
    try {
      // On-screen keyboards change the focused field's text and send no usable key press. Each
      // change is made once the screen shows the one before, as a pupil's taps come: the field
      // holds the line as the screen shows it, and a change made before the screen has caught up
      // (far faster than a person taps) would be read against the line shown before it.
      for (const character of '12') {
        await page.keyboard.sendCharacter(character);
        await settled(page);
      }
      await page.evaluate(() => document.execCommand('delete'));
      await settled(page);
      await page.keyboard.sendCharacter('8');
      await settled(page);
      const { screen, rendered } = await look(page);
      assert.deepEqual(screen_differences(screen, rendered, native_dump('gcd_recursive', '12\b8')), []);
      // The field holds the line being typed, as the screen shows it.
      assert.equal(await page.$eval('#keys', (field) => field.value), '18');
    } finally {
      await page.close();
    }
  });
});
