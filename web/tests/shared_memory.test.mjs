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
      await page.type_now('2147483647\r');
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal((await page.look()).screen.exit_code, null, 'still computing');
      const slowest = await page.evaluate_async(async () => {
        let worst = 0;
        for (let i = 0; i < 20; i += 1) {
          const asked = performance.now();
          await new Promise((resolve) => setTimeout(resolve, 0));
          worst = Math.max(worst, performance.now() - asked);
        }
        return worst;
      });
      assert.ok(slowest < 50, `the page answered after ${slowest} ms`);
    } finally {
      await page.close();
    }
  });
});
