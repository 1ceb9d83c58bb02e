// The page in headless Chromium against the native build: every program's dialogue step by
// step, cell by cell; the canvas's blinking, cursor and pixel density; an on-screen keyboard;
// the buttons; Ctrl-Break, Stop, the end and a restart, the deepest recursions.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { native_dump } from './support/native_run.mjs';
import { browser_session, check_dialogue, dialogue_name } from './support/page_checks.mjs';
import { site_module } from './support/paths.mjs';
import { expected_palette, screen_differences } from './support/screen_compare.mjs';
import { look, open_program, run_url, settled, type } from './support/suite_page.mjs';
import { deepest_recursions, dialogues } from './cases.mjs';

const session = browser_session('chromium');
const { words } = await site_module('words.js');
const status_text = (page) => page.$eval('#status', (e) => e.textContent);
const at_end = (text, exit_code) => `${text} (${words.exit_code(exit_code)})`;

describe(`every program in chromium, step by step as natively`, () => {
  for (const dialogue of dialogues) {
    test(dialogue_name(dialogue), () => check_dialogue(session, dialogue));
  }
});

describe(`the deepest recursions in chromium`, () => {
  for (const { program, deepest, stopping } of deepest_recursions) {
    for (const keys of [deepest, stopping]) {
      test(`${program} ${JSON.stringify(keys)}`, () => check_dialogue(session, { program, label: 'depth', steps: [keys] }));
    }
  }
});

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

test('text and deletions from an on-screen keyboard reach the program as typed keys', async () => {
  const { page } = await open_program(session.browser, session.url, 'gcd_recursive');
  try {
    // On-screen keyboards change the focused field's text and send no usable key press.
    for (const character of '12') await page.keyboard.sendCharacter(character);
    await page.evaluate(() => document.execCommand('delete'));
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
      {}, words.no_way_to_wait);
    assert.deepEqual(await buttons(old_browser), { screen: false, stop: false, restart: false });
  } finally {
    await old_browser.close();
  }
});

describe(`ends of a run in chromium`, () => {
  test('Ctrl-C in a wait for a line ends with ^C and 255', () =>
    check_dialogue(session, { program: 'gcd_recursive', label: 'ctrl-c', steps: ['12', '\x03'] }));

  test('Ctrl-C typed during delays acts at the next output, as natively', () =>
    check_dialogue(session, { program: 'square_numbers', label: 'ctrl-c in delay', steps: ['3\r\x03'] }));

  // Typed once the program is busy, the Ctrl-C is not in its queue yet: the program must find
  // it at its next output, without reading a key.
  const ctrl_c_while_busy = async (limit, busy_with) => {
    const { page } = await open_program(session.browser, session.url, 'square_numbers');
    try {
      await page.evaluate((keys) => window.suite.type(keys), `${limit}\r`);
      await page.waitForFunction((text) => window.suite.screen().rows.some((row) => row.includes(text)),
                                 { polling: 10 }, busy_with);
      await page.evaluate(() => window.suite.type('\x03'));
      await page.waitForFunction(() => window.suite.screen().exit_code !== null, { timeout: 5000 });
      const { screen } = await look(page);
      assert.equal(screen.exit_code, 255);
      assert.ok(!screen.rows.some((row) => row.startsWith('Dies waren')), screen.rows.join('\n'));
      // The line ended after "^C": the row above the cursor is the one broken off.
      assert.equal(screen.cursor[0], 1);
      return { rows: screen.rows, broken: screen.rows[screen.cursor[1] - 2] };
    } finally {
      await page.close();
    }
  };

  test('Ctrl-C typed while the program waits in its delays acts at its next output', async () => {
    const { rows, broken } = await ctrl_c_while_busy(100, '\u2591');  // during the progress bar
    assert.match(broken, /^ \u2591+\^C/);
    assert.ok(!rows.some((row) => row.startsWith('Berechnung beendet')), rows.join('\n'));
  });

  test('Ctrl-C typed while the program writes acts at its next output', async () => {
    const { broken } = await ctrl_c_while_busy(1000000, '\u00b2 = ');  // during the listing
    assert.match(broken, /^( *\d+(\u00b2( = \d*)?)?)?\^C *$/);
  });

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

  test('keys= in the link are typed at the start', async () => {
    const { page } = await open_program(session.browser, session.url, 'gcd_recursive', { keys: '12\r18\r' });
    try {
      const { screen, rendered } = await look(page);
      assert.deepEqual(screen_differences(screen, rendered, native_dump('gcd_recursive', '12\r18\r')), []);
    } finally {
      await page.close();
    }
  });

  test('the end shows the exit code, and Neu starten runs the program afresh', async () => {
    const { page } = await open_program(session.browser, session.url, 'fibonacci_terms', { keys: '10\r\r' });
    try {
      const { exit_code } = (await look(page)).screen;
      assert.equal(exit_code, 0);
      assert.equal(await status_text(page), at_end(words.ended, exit_code));
      await page.click('#restart');
      await page.waitForFunction(() => window.suite.screen() && window.suite.screen().exit_code === null);
      await settled(page);
      const { screen, rendered } = await look(page);
      assert.deepEqual(screen_differences(screen, rendered, native_dump('fibonacci_terms', '')), []);
    } finally {
      await page.close();
    }
  });

  test('after a 202, Neu starten runs the deepest recursion to its end again', async () => {
    // The stop skips the counted stack's unwinding: a run after it must start with all of it.
    const { page } = await open_program(session.browser, session.url, 'factorial', { keys: '882\r\r' });
    try {
      await settled(page);
      assert.equal((await look(page)).screen.exit_code, 202);
      await page.click('#restart');
      await page.waitForFunction(() => window.suite.screen() && window.suite.screen().exit_code === null);
      await settled(page);
      await type(page, '881\r\r');
      const { screen, rendered } = await look(page);
      assert.deepEqual(screen_differences(screen, rendered, native_dump('factorial', '881\r\r')), []);
    } finally {
      await page.close();
    }
  });

  test('Stop ends a long computation at once and the page answers meanwhile', async () => {
    const { page } = await open_program(session.browser, session.url, 'divisor_list');
    try {
      await page.evaluate(() => window.suite.type('2147483647\r'));
      await new Promise((resolve) => setTimeout(resolve, 300));
      const computing = (await look(page)).screen;
      assert.equal(computing.exit_code, null, 'still computing');
      // What was written before the computation is on the screen while it runs.
      const done = native_dump('divisor_list', '2147483647\r').dump;
      assert.deepEqual(computing.rows.slice(0, 6), [...done.rows.slice(0, 5), ' '.repeat(80)]);
      const started = Date.now();
      await page.click('#stop');
      await page.waitForFunction(() => window.suite.screen().exit_code !== null);
      assert.ok(Date.now() - started < 1000);
      const { exit_code } = (await look(page)).screen;
      assert.equal(exit_code, 143);
      assert.equal(await status_text(page), at_end(words.stopped, exit_code));
      assert.equal(await page.$eval('#restart', (e) => e.hidden), false);
    } finally {
      await page.close();
    }
  });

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
