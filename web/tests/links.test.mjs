// A link's keys= typed at the program's start.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { native_dump } from './support/native_run.mjs';
import { browser_kinds, in_browsers } from './support/run_page.mjs';
import { screen_differences } from './support/screen_compare.mjs';

in_browsers(browser_kinds, 'links', (session) => {
  test('keys= in the link are typed at the start', async () => {
    const page = await session.open('gcd_recursive', { keys: '12\r18\r' });
    try {
      const { screen, rendered } = await page.look();
      assert.deepEqual(screen_differences(screen, rendered, native_dump('gcd_recursive', '12\r18\r')), []);
    } finally {
      await page.close();
    }
  });
});
