// Some programs in Firefox through shared memory, as a browser without JavaScript Promise
// Integration runs them.
import { shared_memory_tests } from './support/shared_memory_checks.mjs';
import { dialogues } from './cases.mjs';

shared_memory_tests('firefox', [
  dialogues.find((d) => d.label === 'line editing'),
  dialogues.find((d) => d.program === 'divisor_list'),
  dialogues.find((d) => d.program === 'guessing_game'),
  dialogues.find((d) => d.label === 'umlaut and start colours'),
]);
