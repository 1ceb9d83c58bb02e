// Every program's dialogue on the page, step by step, cell by cell, as natively; and the
// deepest recursions that compute, with the 202 stop one level deeper. Firefox runs a few of
// them, the other browsers all.
import { test } from 'node:test';
import { dialogue_name } from './support/page_checks.mjs';
import { check_dialogue, in_browsers } from './support/run_page.mjs';
import { deepest_recursions, dialogues } from './cases.mjs';

const chosen = (...wanted) => wanted.map((pick) => dialogues.find(pick));
const recursions = (program) => deepest_recursions.filter((d) => d.program === program);

const cases = {
  chromium: { dialogues, recursions: deepest_recursions },
  chromium_shared_memory: { dialogues, recursions: deepest_recursions },
  webkit: { dialogues, recursions: deepest_recursions },
  firefox: {
    dialogues: chosen((d) => d.label === 'line editing', (d) => d.program === 'divisor_list',
                      (d) => d.program === 'quadratic_equation', (d) => d.program === 'guessing_game'),
    recursions: recursions('binomial_coefficient').slice(0, 1),
  },
  firefox_shared_memory: {
    dialogues: chosen((d) => d.label === 'line editing', (d) => d.program === 'divisor_list',
                      (d) => d.program === 'guessing_game', (d) => d.label === 'umlaut and start colours'),
    recursions: deepest_recursions,
  },
};

in_browsers(Object.keys(cases), 'every program step by step as natively', (session) => {
  for (const dialogue of cases[session.kind].dialogues) {
    test(dialogue_name(dialogue), () => check_dialogue(session, dialogue));
  }
  for (const { program, deepest, stopping } of cases[session.kind].recursions) {
    test(`${program} at its deepest ${JSON.stringify(deepest)} and one level deeper`, async () => {
      await check_dialogue(session, { program, label: 'deepest', steps: [deepest] });
      await check_dialogue(session, { program, label: 'too deep', steps: [stopping] });
    });
  }
});
