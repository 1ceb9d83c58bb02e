// The cursor on the canvas: it blinks at the foot of its own cell in the cell's text colour,
// and leaves no bar behind where it moved from.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { in_browsers } from './support/run_page.mjs';
import { expected_palette } from './support/screen_compare.mjs';
import { look, open_program } from './support/suite_page.mjs';

in_browsers(['chromium'], 'the cursor', (session) => {
  test('the cursor blinks at the foot of its own cell, in the cell\'s text colour', async () => {
    const { page } = await open_program(session.browser, session.url, 'gcd_recursive', { keys: '12\r' });
    try {
      const { cursor, attributes } = (await look(page)).screen;
      const seen = await page.evaluate(async ([column, row]) => {
        const canvas = document.getElementById('screen');
        const scale = canvas.width / 640;
        const context = canvas.getContext('2d');
        // The colours in a cell's two lowest pixel rows.
        const foot = (at) => {
          const { data } = context.getImageData((at - 1) * 8 * scale, ((row - 1) * 16 + 14) * scale,
                                                8 * scale, 2 * scale);
          const colours = new Set();
          for (let i = 0; i < data.length; i += 4) colours.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
          return [...colours].join(' ');
        };
        // The page's cursor phase counts from performance.now() = 0: look in the middle of the
        // next phase that shows it, then of the next that hides it.
        const phase = 229;
        const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
        const look_in_middle = async (shown) => {
          let next = Math.floor(performance.now() / phase) + 1;
          if ((next % 2 === 0) !== shown) next += 1;
          await wait((next + 0.5) * phase - performance.now());
          return [foot(column - 1), foot(column), foot(column + 1)];
        };
        return { shown: await look_in_middle(true), hidden: await look_in_middle(false) };
      }, cursor);
      const attribute = parseInt(attributes[cursor[1] - 1].substr((cursor[0] - 1) * 2, 2), 16);
      // The palette as the canvas's pixels read: 'r,g,b'.
      const rgb = expected_palette.map((hex) => [1, 3, 5].map((at) => parseInt(hex.substr(at, 2), 16)).join(','));
      const text = rgb[attribute & 0x0f];
      const background = rgb[(attribute >> 4) & 0x07];
      assert.notEqual(text, background);
      assert.deepEqual(seen, { shown: [background, text, background], hidden: [background, background, background] });
    } finally {
      await page.close();
    }
  });

  test('the cursor leaves no bar behind where it moved from', async () => {
    const { page } = await open_program(session.browser, session.url, 'gcd_recursive', { keys: '12' });
    try {
      const from = (await look(page)).screen.cursor;
      const seen = await page.evaluate(async (from) => {
        const canvas = document.getElementById('screen');
        const scale = canvas.width / 640;
        const context = canvas.getContext('2d');
        // Whether a cell's two lowest pixel rows are all of one colour other than black.
        const bar = ([column, row]) => {
          const { data } = context.getImageData((column - 1) * 8 * scale, ((row - 1) * 16 + 14) * scale,
                                                8 * scale, 2 * scale);
          return data.every((value, i) => value === data[i % 4]) && data[0] + data[1] + data[2] > 0;
        };
        const phase = 229;
        const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
        const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
        // Enter, typed early in a phase that shows the cursor, and the bars looked at within
        // that phase: before the next blink repaints the cursor's cell anyway.
        let typed = false;
        for (let attempt = 0; attempt < 5; attempt += 1) {
          let next = Math.floor(performance.now() / phase) + 1;
          if (next % 2 !== 0) next += 1;
          await wait(next * phase + 5 - performance.now());
          if (!typed) {
            window.suite.type('\r');
            typed = true;
          }
          await window.suite.settled();
          await frame();
          await frame();
          const to = window.suite.screen().cursor;
          const looked = { from: bar(from), to: bar(to) };
          if (Math.floor(performance.now() / phase) === next) return looked;
        }
        return null;
      }, from);
      assert.deepEqual(seen, { from: false, to: true });
    } finally {
      await page.close();
    }
  });
});
