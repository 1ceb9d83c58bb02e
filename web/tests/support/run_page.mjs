// The run page in each browser the tests know, driven alike: Chromium and Firefox through
// puppeteer, by JavaScript Promise Integration or through shared memory with it hidden, and
// WebKit through its WebDriver. A test file names the browsers it applies to; the test run
// gives one of them in SUITE_BROWSER (web/tests/CMakeLists.txt), and run by hand the file runs
// in each.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { after, before, describe } from 'node:test';
import { browser_session, compare_steps } from './page_checks.mjs';
import { site_dir } from './paths.mjs';
import { with_step_deadlines } from './step_deadline.mjs';
import { serve_site } from './site_server.mjs';
import { keep_screenshot, open_program, run_url, screenshot_path } from './suite_page.mjs';
import { webkit_browser } from './webkit.mjs';

export const browser_kinds = ['chromium', 'chromium_shared_memory', 'firefox', 'firefox_shared_memory', 'webkit'];

// Runs `tests(session)` in a describe of its own for each browser of `kinds` the run asks for:
// the one in SUITE_BROWSER, or each.
export function in_browsers(kinds, what, tests) {
  const chosen = process.env.SUITE_BROWSER;
  if (chosen && !browser_kinds.includes(chosen)) throw new Error(`no browser ${chosen}`);
  for (const kind of kinds.filter((k) => !chosen || k === chosen)) {
    describe(`${what} in ${kind}`, () =>
      tests(with_step_deadlines(kind === 'webkit' ? webkit_session() : puppeteer_session(kind))));
  }
}

function puppeteer_session(kind) {
  const shared_memory = kind.endsWith('_shared_memory');
  const session = browser_session(kind.replace('_shared_memory', ''), { shared_memory });
  return {
    kind,
    get label() { return session.label; },
    get url() { return session.url; },
    // The browser itself, for what only puppeteer's pages can do.
    get browser() { return session.browser; },
    async open(program, settings = {}) {
      const { page, problems } = await open_program(session.browser, session.url, program, settings);
      return run_page({
        problems,
        evaluate: (fn, argument) => page.evaluate(fn, argument),
        wait_for: (fn, argument, { timeout = 30000, polling } = {}) =>
          page.waitForFunction(fn, { timeout, ...(polling ? { polling } : {}) }, argument),
        click: (id) => page.click(`#${id}`),
        screenshot: (name) => keep_screenshot(page, name),
        close: () => page.close(),
      });
    },
  };
}

// WebKit's one window, which each open navigates anew; a file starts it once at most (a second
// start in the same run does not come up).
function webkit_session() {
  let site;
  let browser;
  before(async () => {
    site = await serve_site(site_dir, { isolating: true });
    browser = await webkit_browser.launch();
  });
  after(async () => {
    await browser?.close();
    await site?.close();
  });
  return {
    kind: 'webkit',
    label: 'webkit',
    get url() { return site.url; },
    get browser() { return browser; },
    async open(program, settings = {}) {
      await browser.navigate(run_url(site.url, program, settings));
      await browser.wait_for(() => window.suite && window.suite.screen() !== null);
      const page = run_page({
        problems: [],
        evaluate: (fn, argument) => browser.evaluate(fn, argument),
        evaluate_async: (fn, argument) => browser.evaluate_async(fn, argument),
        wait_for: (fn, argument, { timeout = 20000 } = {}) => browser.wait_for(fn, timeout, argument),
        click: (id) => browser.evaluate((element) => document.getElementById(element).click(), id),
        screenshot: async (name) => {
          const path = screenshot_path(name);
          writeFileSync(path, await browser.screenshot());
          return path;
        },
        close: async () => {},
      });
      await page.settled();
      return page;
    },
  };
}

// What the tests do on an open run page, from the driver's few steps.
function run_page(driver) {
  const page = {
    ...driver,
    // Awaits the promise the function returns in the page.
    evaluate_async: driver.evaluate_async ?? driver.evaluate,
    settled: () => page.evaluate_async(() => window.suite.settled()),
    // Types the keys as a script does, not waiting for the program.
    type_now: (keys) => driver.evaluate((text) => window.suite.type(text), keys),
    async type(keys) {
      await page.type_now(keys);
      await page.settled();
    },
    look: () => driver.evaluate(() => ({ screen: window.suite.screen(), rendered: window.suite.rendered() })),
    status: () => driver.evaluate(() => document.getElementById('status').textContent),
    ended: (options) => driver.wait_for(() => window.suite.screen().exit_code !== null, undefined, options),
    // Starts divisor_list's long silent computation and gives it time to begin; its screen then.
    async start_computing() {
      await page.type_now('2147483647\r');
      await new Promise((resolve) => setTimeout(resolve, 300));
      const { screen } = await page.look();
      assert.equal(screen.exit_code, null, 'still computing');
      return screen;
    },
    // Neu starten, and the new run's first wait.
    async restart() {
      await page.click('restart');
      await page.wait_for(() => window.suite.screen() && window.suite.screen().exit_code === null);
      await page.settled();
    },
  };
  return page;
}

// Opens the dialogue's program and holds the page against the native run before the first
// step and after each; no script may fail meanwhile.
export async function check_dialogue(session, dialogue) {
  const page = await session.open(dialogue.program, dialogue.settings);
  try {
    await compare_steps(page, dialogue, session.label);
    assert.deepEqual(page.problems, []);
  } finally {
    await page.close();
  }
}
