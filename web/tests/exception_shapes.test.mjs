// The probe of the exception shapes, which shows the day WebKit catches an exception that
// passed a call through a pointer.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { probe_dir } from './support/paths.mjs';
import { in_browsers } from './support/run_page.mjs';
import { serve_site } from './support/site_server.mjs';

in_browsers(['webkit'], 'the probe of exception shapes', (session) => {
  test('the probe of exception shapes: webkit loses an exception that passed a call through a pointer', async () => {
    const { browser } = session;
    const probe = await serve_site(probe_dir);
    try {
      await browser.navigate(`${probe.url}/exception_shapes.html`);
      await browser.wait_for(() => window.exception_shapes !== undefined);
      const caught = await browser.evaluate(() => window.exception_shapes);
      // The suite relies on the first three. Once the last two hold too, the engine is mended
      // and the guard in console/runtime.hpp is needed no longer.
      assert.deepEqual(caught, {
        direct_call: true, pointer_call_before: true, caught_below_pointer: true,
        through_pointer: false, through_pointer_below: false,
      });
    } finally {
      await probe.close();
    }
  });
});
