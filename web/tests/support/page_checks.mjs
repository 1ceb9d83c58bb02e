// The browser tests' common steps: a site server and a browser for a test file, and a dialogue
// typed step by step with the page held against the native run after each step.
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { launch } from './browser.mjs';
import { native_dump } from './native_run.mjs';
import { site_dir } from './paths.mjs';
import { screen_differences } from './screen_compare.mjs';
import { serve_site } from './site_server.mjs';
import { keep_screenshot, look, open_program, type } from './suite_page.mjs';

// Serves the site and starts the browser before the file's tests, and ends both after them.
export function browser_session(kind) {
  const session = { kind, url: null, browser: null };
  let site;
  before(async () => {
    site = await serve_site(site_dir);
    session.url = site.url;
    session.browser = await launch(kind);
  });
  after(async () => {
    await session.browser?.close();
    await site?.close();
  });
  return session;
}

export async function check_dialogue(session, { program, label, settings = {}, steps }) {
  const { page, problems } = await open_program(session.browser, session.url, program, settings);
  try {
    let keys = '';
    for (let step = 0; step <= steps.length; step += 1) {
      if (step > 0) {
        keys += steps[step - 1];
        await type(page, steps[step - 1]);
      }
      const { screen, rendered } = await look(page);
      const differences = screen_differences(screen, rendered, native_dump(program, keys, settings));
      if (differences.length > 0) {
        const shot = await keep_screenshot(page, `${session.kind}-${program}-${label ?? 'dialogue'}-step${step}`);
        assert.fail(`after ${JSON.stringify(keys)} (screenshot ${shot}):\n${differences.join('\n')}`);
      }
    }
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
}

export function dialogue_name({ program, label }) {
  return `${program}${label ? ` (${label})` : ''}`;
}
