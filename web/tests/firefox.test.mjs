// A few programs in headless Firefox ESR against the native build, as in Chromium.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { browser_session, check_dialogue, dialogue_name } from './support/page_checks.mjs';
import { look, open_program } from './support/suite_page.mjs';
import { deepest_recursions, dialogues } from './cases.mjs';

const session = browser_session('firefox');

const chosen = [
  dialogues.find((d) => d.label === 'line editing'),
  dialogues.find((d) => d.program === 'divisor_list'),
  dialogues.find((d) => d.program === 'quadratic_equation'),
  dialogues.find((d) => d.program === 'guessing_game'),
];

describe('some programs in firefox, step by step as natively', () => {
  for (const dialogue of chosen) {
    test(dialogue_name(dialogue), () => check_dialogue(session, dialogue));
  }
  const { program, deepest, stopping } = deepest_recursions.find((d) => d.program === 'binomial_coefficient');
  test(`${program} at its deepest and one level deeper`, async () => {
    await check_dialogue(session, { program, label: 'deepest', steps: [deepest] });
    await check_dialogue(session, { program, label: 'too deep', steps: [stopping] });
  });
  test('Ctrl-C', () => check_dialogue(session, { program: 'gcd_recursive', label: 'ctrl-c', steps: ['12', '\x03'] }));
});

test('Stop in firefox ends a long computation', async () => {
  const { page } = await open_program(session.browser, session.url, 'divisor_list');
  try {
    await page.evaluate(() => window.suite.type('2147483647\r'));
    await new Promise((resolve) => setTimeout(resolve, 300));
    await page.click('#stop');
    await page.waitForFunction(() => window.suite.screen().exit_code !== null);
    assert.equal((await look(page)).screen.exit_code, 143);
  } finally {
    await page.close();
  }
});
