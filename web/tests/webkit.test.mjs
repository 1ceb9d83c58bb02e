// The page in WebKit (WebKitGTK's MiniBrowser, which lacks JavaScript Promise Integration, so
// the programs wait through shared memory) against the native build: every program's dialogue
// step by step, cell by cell, the deepest recursions and their 202 stops, Ctrl-C, Stop, the end
// and a restart; a screenshot is kept of each failing step.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { native_dump } from './support/native_run.mjs';
import { site_dir, site_module } from './support/paths.mjs';
import { screen_differences } from './support/screen_compare.mjs';
import { serve_site } from './support/site_server.mjs';
import { run_url, screenshot_path } from './support/suite_page.mjs';
import { webkit_browser } from './support/webkit.mjs';
import { deepest_recursions, dialogues } from './cases.mjs';
import { compare_steps, dialogue_name } from './support/page_checks.mjs';

const { words } = await site_module('words.js');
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

async function keep_screenshot(name) {
  const path = screenshot_path(name);
  writeFileSync(path, await browser.screenshot());
  return path;
}

async function open_program(program, settings = {}) {
  await browser.navigate(run_url(site.url, program, settings));
  await browser.wait_for(() => window.suite && window.suite.screen() !== null);
  await settled();
}

const settled = () => browser.evaluate_async(() => window.suite.settled());
const look = () => browser.evaluate(() => ({ screen: window.suite.screen(), rendered: window.suite.rendered() }));
const type = (keys) => browser.evaluate((text) => window.suite.type(text), keys);
const status_text = () => browser.evaluate(() => document.getElementById('status').textContent);
const ended = () => browser.wait_for(() => window.suite.screen().exit_code !== null, 10000);

async function check_dialogue(dialogue) {
  await open_program(dialogue.program, dialogue.settings);
  await compare_steps({
    type: async (keys) => {
      await type(keys);
      await settled();
    },
    look,
    screenshot: keep_screenshot,
  }, dialogue, 'webkit');
}

test('the run page in webkit waits through shared memory', async () => {
  await open_program('gcd_recursive');
  assert.deepEqual(await browser.evaluate(() => [window.suite.way, crossOriginIsolated]), ['shared', true]);
});

describe('every program in webkit, step by step as natively', () => {
  for (const dialogue of dialogues) {
    test(dialogue_name(dialogue), () => check_dialogue(dialogue));
  }
});

describe('the deepest recursions in webkit', () => {
  for (const { program, deepest, stopping } of deepest_recursions) {
    for (const keys of [deepest, stopping]) {
      test(`${program} ${JSON.stringify(keys)}`, () => check_dialogue({ program, label: 'depth', steps: [keys] }));
    }
  }
});

describe('ends of a run in webkit', () => {
  test('Ctrl-C in a wait for a line', () => check_dialogue({ program: 'gcd_recursive', label: 'ctrl-c', steps: ['12', '\x03'] }));
  test('Ctrl-C typed during delays', () => check_dialogue({ program: 'square_numbers', label: 'ctrl-c in delay', steps: ['3\r\x03'] }));

  test('Ctrl-C and Stop reach a long computation', async () => {
    for (const [end, exit_code, ending] of [['ctrl-c', 255, words.broken_off], ['stop', 143, words.stopped]]) {
      await open_program('divisor_list');
      await type('2147483647\r');
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal((await look()).screen.exit_code, null, 'still computing');
      if (end === 'ctrl-c') await type('\x03');
      else await browser.evaluate(() => document.getElementById('stop').click());
      await ended();
      assert.equal((await look()).screen.exit_code, exit_code, end);
      assert.equal(await status_text(), `${ending} (${words.exit_code(exit_code)})`);
    }
  });

  test('the end shows the exit code, and Neu starten runs the program afresh', async () => {
    await open_program('fibonacci_terms', { keys: '10\r\r' });
    assert.equal((await look()).screen.exit_code, 0);
    await browser.evaluate(() => document.getElementById('restart').click());
    await browser.wait_for(() => window.suite.screen() && window.suite.screen().exit_code === null);
    await settled();
    const { screen, rendered } = await look();
    assert.deepEqual(screen_differences(screen, rendered, native_dump('fibonacci_terms', '')), []);
  });
});
