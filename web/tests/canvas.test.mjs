// What the canvas draws: blinking text shows and hides while other text stays, and a screen of
// twice the pixel density gets twice the pixels, or more.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { in_browsers } from './support/run_page.mjs';
import { open_program, run_url } from './support/suite_page.mjs';

in_browsers(['chromium'], 'the canvas', (session) => {
  test('blinking text shows and hides on the canvas, other text stays', async () => {
    const { page } = await open_program(session.browser, session.url, 'base_conversion', { keys: '10\r11\r' });
    try {
      const changes = await page.evaluate(async () => {
        const { attributes, rows } = window.suite.screen();
        const cell_of = (wanted) => {
          for (let row = 0; row < 25; row += 1) {
            for (let column = 0; column < 80; column += 1) {
              const blinks = (parseInt(attributes[row].substr(column * 2, 2), 16) & 0x80) !== 0;
              if (blinks === wanted && rows[row][column] !== ' ') return [column, row];
            }
          }
          return null;
        };
        const canvas = document.getElementById('screen');
        const scale = canvas.width / 640;
        const pixels = ([column, row]) => Array.from(canvas.getContext('2d')
          .getImageData(column * 8 * scale, row * 16 * scale, 8 * scale, 14 * scale).data).join();
        const cells = [cell_of(true), cell_of(false)];
        // The page's blink phase counts from performance.now() = 0: sample in the middle of a
        // phase and again exactly one phase later, so each sample is one phase change apart.
        const phase = 457;
        const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
        await wait((Math.floor(performance.now() / phase) + 0.5) * phase - performance.now());
        const before = cells.map(pixels);
        await wait(phase);
        return cells.map((cell, i) => pixels(cell) !== before[i]);
      });
      assert.deepEqual(changes, [true, false]);
    } finally {
      await page.close();
    }
  });

  test('on a screen of twice the pixel density the canvas has twice the pixels, or more', async () => {
    const page = await session.browser.newPage();
    try {
      await page.setViewport({ width: 1000, height: 700, deviceScaleFactor: 2 });
      await page.goto(run_url(session.url, 'gcd_recursive'));
      await page.waitForFunction(() => window.suite && window.suite.screen() !== null);
      const { width, height, shown } = await page.$eval('#screen', (canvas) => ({
        width: canvas.width, height: canvas.height, shown: canvas.getBoundingClientRect().width,
      }));
      // Whole multiples of 640x400 pixels, at least one for each device pixel.
      assert.equal(width % 640, 0);
      assert.equal(height, (width / 640) * 400);
      assert.ok(width >= 2 * shown, `${width} pixels shown ${shown} wide`);
    } finally {
      await page.close();
    }
  });
});
