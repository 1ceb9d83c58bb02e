// Key scripts for the browser tests, typed step by step: the page is compared with the native
// scripted run of the keys so far after every step. Each program's main dialogue and its
// settings come from the catalogue (programs/catalogue.tsv, as the build writes it in JSON);
// the cases below are extra ones, each for what it labels.
import { readFileSync } from 'node:fs';
import { catalogue_file } from './support/paths.mjs';

const extra_dialogues = [
  // Line editing: Backspace, Esc alone (decided by its wait), an arrow key, Ctrl-D.
  { program: 'fibonacci_terms', label: 'line editing', steps: ['19\x08', '2\x1b', '1\x1b[A2\r', '\x04\r'] },
  { program: 'alternating_sum', label: 'unreadable number', steps: ['abc\r', '\r'] },
  { program: 'digit_sum', label: 'umlaut and start colours', settings: { attribute: '0x1e' }, steps: ['1ä2\r', '\r'] },
  { program: 'base_conversion', label: 'blinking warning', steps: ['10\r', '11\r', '\r'] },
];

const { programs } = JSON.parse(readFileSync(catalogue_file, 'utf8'));
for (const { program } of extra_dialogues) {
  if (!programs.some(({ name }) => name === program)) throw new Error(`${program} is not in the catalogue`);
}

// Each program's main dialogue, followed by its extra ones.
export const dialogues = programs.flatMap(({ name, dialogue, settings }) => [
  { program: name, settings, steps: dialogue },
  ...extra_dialogues.filter((extra) => extra.program === name),
]);

// The deepest recursion that computes, and one level deeper, which stops with 202.
export const deepest_recursions = [
  { program: 'factorial', deepest: '881\r\r', stopping: '882\r\r' },
  { program: 'fibonacci_terms', deepest: '662\r\r', stopping: '663\r\r' },
  { program: 'binomial_coefficient', deepest: '1586\r0\r\r', stopping: '1587\r0\r\r' },
  { program: 'binomial_coefficient', deepest: '-63949\r-32768\r\r', stopping: '-63948\r-32768\r\r' },
];
