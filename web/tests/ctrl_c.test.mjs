// Ctrl-C on the page: in a wait for a line, typed during delays, typed while the program is
// busy in its delays or its writing, and into a long computation; the program ends with ^C
// and 255 at its next output, as natively.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { check_dialogue, browser_kinds, in_browsers } from './support/run_page.mjs';
import { site_module } from './support/paths.mjs';

const { words } = await site_module('words.js');

in_browsers(browser_kinds, 'Ctrl-C', (session) => {
  test('Ctrl-C in a wait for a line ends with ^C and 255', () =>
    check_dialogue(session, { program: 'gcd_recursive', label: 'ctrl-c', steps: ['12', '\x03'] }));

  test('Ctrl-C typed during delays acts at the next output, as natively', () =>
    check_dialogue(session, { program: 'square_numbers', label: 'ctrl-c in delay', steps: ['3\r\x03'] }));

  // A long silent computation, in the browsers that wait through shared memory.
  if (!['chromium_shared_memory', 'firefox_shared_memory', 'webkit'].includes(session.kind)) return;
  test('Ctrl-C typed into a long computation ends it with 255', async () => {
    const page = await session.open('divisor_list');
    try {
      await page.start_computing();
      await page.type_now('\x03');
      await page.ended({ timeout: 20000 });
      const { screen } = await page.look();
      assert.equal(screen.exit_code, 255);
      assert.ok(screen.rows.some((row) => row.startsWith('^C')));
      assert.equal(await page.status(), `${words.broken_off} (${words.exit_code(255)})`);
    } finally {
      await page.close();
    }
  });
});

// Typed once the program is busy, the Ctrl-C is not in its queue yet: the program must find
// it at its next output, without reading a key.
in_browsers(['chromium'], 'Ctrl-C while the program is busy', (session) => {
  const ctrl_c_while_busy = async (limit, busy_with) => {
    const page = await session.open('square_numbers');
    try {
      await page.type_now(`${limit}\r`);
      await page.wait_for((text) => window.suite.screen().rows.some((row) => row.includes(text)),
                          busy_with, { polling: 10 });
      await page.type_now('\x03');
      await page.ended({ timeout: 20000 });
      const { screen } = await page.look();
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
});
