// Every key the page names, against the keystroke table of the scripted runs, written out here
// key by key, and Ctrl with each letter.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { site_module } from './support/paths.mjs';

const { key_text } = await site_module('keys.js');

// KeyboardEvent.key -> the bytes of the keystroke table.
const keystroke_table = [
  ['Enter', '\x0d'],
  ['Backspace', '\x08'],
  ['Escape', '\x1b'],
  ['Tab', '\x09'],
  ['Pause', '\x03'],
  ['Cancel', '\x03'],
  ['ArrowUp', '\x1b[A'],
  ['ArrowDown', '\x1b[B'],
  ['ArrowRight', '\x1b[C'],
  ['ArrowLeft', '\x1b[D'],
  ['Home', '\x1b[H'],
  ['End', '\x1b[F'],
  ['Insert', '\x1b[2~'],
  ['Delete', '\x1b[3~'],
  ['PageUp', '\x1b[5~'],
  ['PageDown', '\x1b[6~'],
  ['F1', '\x1bOP'],
  ['F2', '\x1bOQ'],
  ['F3', '\x1bOR'],
  ['F4', '\x1bOS'],
  ['F5', '\x1b[15~'],
  ['F6', '\x1b[17~'],
  ['F7', '\x1b[18~'],
  ['F8', '\x1b[19~'],
  ['F9', '\x1b[20~'],
  ['F10', '\x1b[21~'],
];

test('every named key types its bytes from the keystroke table', () => {
  for (const [key, bytes] of keystroke_table) {
    assert.equal(key_text({ key, code: key }), bytes, key);
  }
});

test('Ctrl with each letter types its control code, A 0x01 to Z 0x1A', () => {
  for (let i = 0; i < 26; i += 1) {
    const letter = String.fromCharCode(0x41 + i);
    const control = String.fromCharCode(1 + i);
    assert.equal(key_text({ key: letter.toLowerCase(), code: `Key${letter}`, ctrlKey: true }),
                 control, `Ctrl+${letter}`);
  }
});
