// The programs through shared memory (JavaScript Promise Integration hidden from the page): the
// dialogues as natively, the deepest recursions, and Ctrl-Break and Stop reaching a program
// that computes while the page keeps answering.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { browser_session, compare_steps, dialogue_name } from './page_checks.mjs';
import { keep_screenshot, look, open_program, settled, type } from './suite_page.mjs';
import { deepest_recursions } from '../cases.mjs';

// The longest a step may take (the deepest recursions take a few seconds): a program that the
// keys never wake fails its step here rather than at the test run's own timeout.
const step_deadline_ms = 20_000;

// The step's outcome, or a failure naming it once the deadline has passed. After one such
// failure the session's later steps fail without being started: the wake is lost for every
// program.
function in_time(session, what, step) {
  if (session.hung) {
    return Promise.reject(new Error(`${what}: not tried, since ${session.hung}`));
  }
  let timer;
  const deadline = new Promise((resolve, reject) => {
    timer = setTimeout(() => {
      session.hung = `${what} did not end within ${step_deadline_ms / 1000} s`;
      reject(new Error(session.hung));
    }, step_deadline_ms);
  });
  return Promise.race([step(), deadline]).finally(() => clearTimeout(timer));
}

// A dialogue step by step against the native run, each step within the deadline.
async function check_dialogue(session, dialogue) {
  const { page, problems } = await in_time(session, `opening ${dialogue.program}`, () =>
    open_program(session.browser, session.url, dialogue.program, dialogue.settings));
  try {
    await compare_steps({
      type: (keys) => in_time(session, `typing ${JSON.stringify(keys)} into ${dialogue.program}`,
                              () => type(page, keys)),
      look: () => in_time(session, `reading ${dialogue.program}'s screen`, () => look(page)),
      screenshot: (name) => keep_screenshot(page, name),
    }, dialogue, session.label);
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
}

// Types a long computation's number and gives it time to start computing.
async function start_computing(page) {
  await page.evaluate(() => window.suite.type('2147483647\r'));
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal((await look(page)).screen.exit_code, null, 'still computing');
}

export function shared_memory_tests(kind, dialogues) {
  const session = browser_session(kind, { shared_memory: true });

  test(`the run page in ${kind} waits through shared memory`, async () => {
    const { page } = await in_time(session, 'opening gcd_recursive',
                                   () => open_program(session.browser, session.url, 'gcd_recursive'));
    try {
      assert.deepEqual(await page.evaluate(() => [window.suite.way, crossOriginIsolated, 'Suspending' in WebAssembly]),
                       ['shared', true, false]);
    } finally {
      await page.close();
    }
  });

  describe(`programs through shared memory in ${kind}, step by step as natively`, () => {
    for (const dialogue of dialogues) {
      test(dialogue_name(dialogue), () => check_dialogue(session, dialogue));
    }
    for (const { program, deepest, stopping } of deepest_recursions) {
      for (const keys of [deepest, stopping]) {
        test(`${program} ${JSON.stringify(keys)}`, () => check_dialogue(session, { program, label: 'depth', steps: [keys] }));
      }
    }
    test('Ctrl-C in a wait for a line', () =>
      check_dialogue(session, { program: 'gcd_recursive', label: 'ctrl-c', steps: ['12', '\x03'] }));
    test('Ctrl-C typed during delays', () =>
      check_dialogue(session, { program: 'square_numbers', label: 'ctrl-c in delay', steps: ['3\r\x03'] }));
  });

  describe(`a computing program through shared memory in ${kind}`, () => {
    test('the page answers within 50 ms, and Ctrl-C ends the computation with 255', async () => {
      const { page } = await in_time(session, 'opening divisor_list',
                                     () => open_program(session.browser, session.url, 'divisor_list'));
      try {
        await start_computing(page);
        const slowest = await page.evaluate(async () => {
          let worst = 0;
          for (let i = 0; i < 20; i += 1) {
            const asked = performance.now();
            await new Promise((resolve) => setTimeout(resolve, 0));
            worst = Math.max(worst, performance.now() - asked);
          }
          return worst;
        });
        assert.ok(slowest < 50, `the page answered after ${slowest} ms`);
        await page.evaluate(() => window.suite.type('\x03'));
        await page.waitForFunction(() => window.suite.screen().exit_code !== null, { timeout: 5000 });
        const { screen } = await look(page);
        assert.equal(screen.exit_code, 255);
        assert.ok(screen.rows.some((row) => row.startsWith('^C')));
      } finally {
        await page.close();
      }
    });

    test('Stopp ends it at once, and Neu starten runs the program afresh', async () => {
      const { page } = await in_time(session, 'opening divisor_list',
                                     () => open_program(session.browser, session.url, 'divisor_list'));
      try {
        await start_computing(page);
        const started = Date.now();
        await page.click('#stop');
        await page.waitForFunction(() => window.suite.screen().exit_code !== null);
        assert.ok(Date.now() - started < 1000);
        assert.equal((await look(page)).screen.exit_code, 143);
        await page.click('#restart');
        await page.waitForFunction(() => window.suite.screen() && window.suite.screen().exit_code === null);
        await in_time(session, 'the restart', () => settled(page));
        await page.evaluate(() => window.suite.type('12\r'));
        await in_time(session, 'typing 12 after the restart', () => settled(page));
        assert.equal((await look(page)).screen.exit_code, null);
      } finally {
        await page.close();
      }
    });
  });
}
