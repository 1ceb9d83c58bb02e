// The browser tests' common steps: a site server and a browser for a test file, and a dialogue
// typed step by step with the page held against the native run after each step.
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { launch } from './browser.mjs';
import { native_dump } from './native_run.mjs';
import { site_dir } from './paths.mjs';
import { screen_differences } from './screen_compare.mjs';
import { serve_site } from './site_server.mjs';
import { hide_promise_integration } from './suite_page.mjs';

// Serves the site and starts the browser before the file's tests, and ends both after them.
// The server sends the headers of cross-origin isolation unless `isolating` is false; with
// `shared_memory` the browser's pages do not see JavaScript Promise Integration, so that they
// run the programs through shared memory.
export function browser_session(kind, { isolating = true, shared_memory = false } = {}) {
  const session = { kind, url: null, browser: null, label: shared_memory ? `${kind}-shared` : kind };
  let site;
  before(async () => {
    site = await serve_site(site_dir, { isolating });
    session.url = site.url;
    session.browser = await launch(kind);
    if (shared_memory) hide_promise_integration(session.browser);
  });
  after(async () => {
    await session.browser?.close();
    await site?.close();
  });
  return session;
}

// Types a dialogue's steps into a page that shows its program, and holds the page against the
// native run before the first step and after each. `driver` types (and waits until the
// program settles), looks at the screen, and keeps a screenshot by its name, giving its path.
export async function compare_steps(driver, { program, label, settings = {}, steps }, shot_prefix) {
  let keys = '';
  for (let step = 0; step <= steps.length; step += 1) {
    if (step > 0) {
      keys += steps[step - 1];
      await driver.type(steps[step - 1]);
    }
    const { screen, rendered } = await driver.look();
    const differences = screen_differences(screen, rendered, native_dump(program, keys, settings));
    if (differences.length > 0) {
      const shot = await driver.screenshot(`${shot_prefix}-${program}-${label ?? 'dialogue'}-step${step}`);
      assert.fail(`after ${JSON.stringify(keys)} (screenshot ${shot}):\n${differences.join('\n')}`);
    }
  }
}

export function dialogue_name({ program, label }) {
  return `${program}${label ? ` (${label})` : ''}`;
}
