// The programs through shared memory (JavaScript Promise Integration hidden from the page): the
// dialogues as natively, the deepest recursions, and Ctrl-Break and Stop reaching a program
// that computes while the page keeps answering.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { browser_session, check_dialogue, dialogue_name } from './page_checks.mjs';
import { look, open_program, settled } from './suite_page.mjs';
import { deepest_recursions } from '../cases.mjs';

// Types a long computation's number and gives it time to start computing.
async function start_computing(page) {
  await page.evaluate(() => window.suite.type('2147483647\r'));
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal((await look(page)).screen.exit_code, null, 'still computing');
}

export function shared_memory_tests(kind, dialogues) {
  const session = browser_session(kind, { shared_memory: true });

  test(`the run page in ${kind} waits through shared memory`, async () => {
    const { page } = await open_program(session.browser, session.url, 'gcd_recursive');
    try {
      assert.deepEqual(await page.evaluate(() => [window.suite.way, crossOriginIsolated, 'Suspending' in WebAssembly]),
                       ['shared', true, false]);
    } finally {
      await page.close();
    }
  });

  describe(`programs through shared memory in ${kind}, step by step as natively`, () => {
    for (const dialogue of dialogues) {
      test(dialogue_name(dialogue), () => check_dialogue(session, dialogue));
    }
    for (const { program, deepest, stopping } of deepest_recursions) {
      for (const keys of [deepest, stopping]) {
        test(`${program} ${JSON.stringify(keys)}`, () => check_dialogue(session, { program, label: 'depth', steps: [keys] }));
      }
    }
    test('Ctrl-C in a wait for a line', () =>
      check_dialogue(session, { program: 'gcd_recursive', label: 'ctrl-c', steps: ['12', '\x03'] }));
    test('Ctrl-C typed during delays', () =>
      check_dialogue(session, { program: 'square_numbers', label: 'ctrl-c in delay', steps: ['3\r\x03'] }));
  });

  describe(`a computing program through shared memory in ${kind}`, () => {
    test('the page answers within 50 ms, and Ctrl-C ends the computation with 255', async () => {
      const { page } = await open_program(session.browser, session.url, 'divisor_list');
      try {
        await start_computing(page);
        const slowest = await page.evaluate(async () => {
          let worst = 0;
          for (let i = 0; i < 20; i += 1) {
            const asked = performance.now();
            await new Promise((resolve) => setTimeout(resolve, 0));
            worst = Math.max(worst, performance.now() - asked);
          }
          return worst;
        });
        assert.ok(slowest < 50, `the page answered after ${slowest} ms`);
        await page.evaluate(() => window.suite.type('\x03'));
        await page.waitForFunction(() => window.suite.screen().exit_code !== null, { timeout: 5000 });
        const { screen } = await look(page);
        assert.equal(screen.exit_code, 255);
        assert.ok(screen.rows.some((row) => row.startsWith('^C')));
      } finally {
        await page.close();
      }
    });

    test('Stopp ends it at once, and Neu starten runs the program afresh', async () => {
      const { page } = await open_program(session.browser, session.url, 'divisor_list');
      try {
        await start_computing(page);
        const started = Date.now();
        await page.click('#stop');
        await page.waitForFunction(() => window.suite.screen().exit_code !== null);
        assert.ok(Date.now() - started < 1000);
        assert.equal((await look(page)).screen.exit_code, 143);
        await page.click('#restart');
        await page.waitForFunction(() => window.suite.screen() && window.suite.screen().exit_code === null);
        await settled(page);
        await page.evaluate(() => window.suite.type('12\r'));
        await settled(page);
        assert.equal((await look(page)).screen.exit_code, null);
      } finally {
        await page.close();
      }
    });
  });
}
