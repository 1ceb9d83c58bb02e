// The page's keys and words against the console library itself: every key the page types is
// read back by the library's own key decoder (the facts module, built from the library), and
// the page has words for every fatal error and refused setting that the library names.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { decoded_keys, facts_of, load_facts_module } from '../facts/facts_module.mjs';
import { site_dir, site_module } from './support/paths.mjs';

const facts_module = await load_facts_module(join(site_dir, '..', 'facts', 'site_facts.mjs'));
const { key_text, named_keys, text_bytes } = await site_module('keys.js');
const { words } = await site_module('words.js');

// KeyboardEvent.key -> the key of the keystroke table: a character's code, or a scan code.
const keystroke_table = [
  ['Enter', ['character', 13]], ['Backspace', ['character', 8]], ['Escape', ['character', 27]],
  ['Tab', ['character', 9]], ['Pause', ['ctrl_break', 0]], ['Cancel', ['ctrl_break', 0]],
  ['ArrowUp', ['extended', 72]], ['ArrowDown', ['extended', 80]],
  ['ArrowRight', ['extended', 77]], ['ArrowLeft', ['extended', 75]],
  ['Home', ['extended', 71]], ['End', ['extended', 79]],
  ['Insert', ['extended', 82]], ['Delete', ['extended', 83]],
  ['PageUp', ['extended', 73]], ['PageDown', ['extended', 81]],
  ['F1', ['extended', 59]], ['F2', ['extended', 60]], ['F3', ['extended', 61]],
  ['F4', ['extended', 62]], ['F5', ['extended', 63]], ['F6', ['extended', 64]],
  ['F7', ['extended', 65]], ['F8', ['extended', 66]], ['F9', ['extended', 67]],
  ['F10', ['extended', 68]],
];

test('every named key reaches the library\'s decoder as its key of the keystroke table', () => {
  assert.deepEqual(Object.keys(named_keys).sort(), keystroke_table.map(([key]) => key).sort());
  for (const [key, expected] of keystroke_table) {
    assert.deepEqual(decoded_keys(facts_module, key_text({ key, code: key })), [expected], key);
  }
});

test('Ctrl with each letter reaches the decoder as its control character, Ctrl-C as the break', () => {
  // The keystroke table's exceptions: 0x03 is Ctrl-Break, and LF (Ctrl-J) is Enter.
  const read_otherwise = { C: ['ctrl_break', 0], J: ['character', 13] };
  for (let i = 0; i < 26; i += 1) {
    const letter = String.fromCharCode(0x41 + i);
    const bytes = key_text({ key: letter.toLowerCase(), code: `Key${letter}`, ctrlKey: true });
    const expected = read_otherwise[letter] ?? ['character', i + 1];
    assert.deepEqual(decoded_keys(facts_module, bytes), [expected], `Ctrl+${letter}`);
  }
});

test('key presses by their character, their place and their modifiers reach the decoder', () => {
  const table = [
    [{ key: 'a', code: 'KeyA' }, ['character', 0x61]],
    [{ key: 'ä', code: 'Quote' }, ['character', 0x84]],  // code page 437's ä
    [{ key: 'Enter', code: 'Enter' }, ['character', 13]],
    [{ key: 'Cancel', ctrlKey: true }, ['ctrl_break', 0]],
    // By the key's place: Ctrl with the key labelled Z on a German keyboard is Ctrl-Y.
    [{ key: 'z', code: 'KeyY', ctrlKey: true }, ['character', 0x19]],
    // AltGr: Ctrl and Alt together with the character they make.
    [{ key: '@', code: 'KeyQ', ctrlKey: true, altKey: true }, ['character', 0x40]],
  ];
  for (const [press, expected] of table) {
    assert.deepEqual(decoded_keys(facts_module, text_bytes(key_text(press))), [expected],
                     JSON.stringify(press));
  }
});

test('the page words every fatal error and every refused setting of the page\'s links', () => {
  const { exit_codes, setting_variables } = facts_of(facts_module);
  assert.deepEqual(Object.keys(words.fatal).sort(), Object.keys(exit_codes.error_code).sort());
  for (const setting of ['clock', 'attribute']) {
    assert.ok(words.settings[setting_variables[setting]], setting);
  }
});

test('the page says how a run ended in the library\'s ending words, as it always did', () => {
  const { ending_words } = facts_of(facts_module);
  assert.deepEqual(words.fatal, ending_words.fatal);
  assert.deepEqual([words.ended, words.stopped, words.broken_off], [
    'Das Programm ist beendet.', 'Das Programm wurde angehalten.',
    'Das Programm wurde abgebrochen (Strg+C).',
  ]);
  assert.equal(words.ended_by_error(words.fatal.number_not_readable),
               'Das Programm wurde mit einem Fehler beendet: Eine Eingabe war keine lesbare Zahl.');
  assert.equal(words.fatal.invalid_real_operation,
               'Eine ungültige Rechnung mit reellen Zahlen, etwa die Wurzel einer negativen Zahl.');
});
