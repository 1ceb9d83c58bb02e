// The run page through shared memory, as a browser without JavaScript Promise Integration runs
// the programs (WebKit; Chromium and Firefox with it hidden): it waits that way, cross-origin
// isolated, and answers at once while a program computes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { in_browsers } from './support/run_page.mjs';

in_browsers(['chromium_shared_memory', 'firefox_shared_memory', 'webkit'], 'the page through shared memory', (session) => {
  test('the run page waits through shared memory', async () => {
    const page = await session.open('gcd_recursive');
    try {
      assert.deepEqual(await page.evaluate(() => [window.suite.way, crossOriginIsolated, 'Suspending' in WebAssembly]),
                       ['shared', true, false]);
    } finally {
      await page.close();
    }
  });

  test('the page answers within 50 ms while a program computes', async () => {
    const page = await session.open('divisor_list');
    try {
      await page.start_computing();
      // Blocked by the computation, the page would answer after seconds; a loaded machine may
      // delay a single answer, not the usual one.
      const answers = await page.evaluate_async(async () => {
        const times = [];
        for (let i = 0; i < 20; i += 1) {
          const asked = performance.now();
          await new Promise((resolve) => setTimeout(resolve, 0));
          times.push(performance.now() - asked);
        }
        return times.sort((a, b) => a - b);
      });
      assert.ok(answers[10] < 50, `the page answered after ${answers[10]} ms as a rule: ${answers}`);
      assert.ok(answers[19] < 500, `the page answered after ${answers[19]} ms once: ${answers}`);
    } finally {
      await page.close();
    }
  });
});
