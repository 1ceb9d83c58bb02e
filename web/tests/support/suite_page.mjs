// One program on the run page, driven as a script would: open with settings and first keys,
// type, wait until it waits, read the screen and what the canvas drew.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { output_dir } from './paths.mjs';

export function run_url(base, program, { clock, attribute, keys } = {}) {
  const query = new URLSearchParams({ program });
  if (clock) query.set('clock', clock);
  if (attribute) query.set('attribute', attribute);
  if (keys) query.set('keys', keys);
  return `${base}/run.html?${query}`;
}

// Browsers whose pages are not to see JavaScript Promise Integration (the tests' switch for
// the way through shared memory).
const without_promise_integration = new WeakSet();

export function hide_promise_integration(browser) {
  without_promise_integration.add(browser);
}

// A new page of the browser (or of one of its contexts), with what the tests' switches ask for
// in place before its scripts.
export async function new_page(browser) {
  const page = await browser.newPage();
  const owner = typeof browser.browser === 'function' ? browser.browser() : browser;
  if (without_promise_integration.has(owner)) {
    await page.evaluateOnNewDocument(() => {
      delete WebAssembly.Suspending;
      delete WebAssembly.promising;
    });
  }
  return page;
}

export async function open_program(browser, base, program, settings = {}) {
  const page = await new_page(browser);
  await page.setViewport({ width: 1000, height: 700 });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(run_url(base, program, settings));
  await page.waitForFunction(() => window.suite && window.suite.screen() !== null);
  await settled(page);
  return { page, problems };
}

export function settled(page) {
  return page.evaluate(() => window.suite.settled());
}

export async function type(page, text) {
  await page.evaluate((keys) => window.suite.type(keys), text);
  await settled(page);
}

export function look(page) {
  return page.evaluate(() => ({ screen: window.suite.screen(), rendered: window.suite.rendered() }));
}

// Where the screenshot of a failing step is kept, its folder made.
export function screenshot_path(name) {
  mkdirSync(output_dir, { recursive: true });
  return join(output_dir, `${name.replace(/[^a-z0-9_.-]+/gi, '_')}.png`);
}

// Keeps a screenshot of a failing step; returns its path.
export async function keep_screenshot(page, name) {
  const path = screenshot_path(name);
  await page.screenshot({ path });
  return path;
}
