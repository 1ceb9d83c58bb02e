// The page's pure decisions: which bytes a key press types, how a link's keys= reads, and
// what a cell's attribute shows.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { key_text, query_key_bytes } from '../site/js/keys.js';
import { blink_visible, cell_style, cursor_visible } from '../site/js/screen_style.js';

const bytes = (text) => [...Buffer.from(text, 'latin1')];

test('key presses type the bytes of the keystroke table', () => {
  const table = [
    [{ key: 'a', code: 'KeyA' }, 'a'],
    [{ key: 'ä', code: 'Quote' }, 'ä'],
    [{ key: 'Enter', code: 'Enter' }, '\r'],
    [{ key: 'Backspace' }, '\x08'],
    [{ key: 'Escape' }, '\x1b'],
    [{ key: 'Tab' }, '\t'],
    [{ key: 'c', code: 'KeyC', ctrlKey: true }, '\x03'],
    [{ key: 'Pause' }, '\x03'],
    [{ key: 'Cancel', ctrlKey: true }, '\x03'],
    [{ key: 's', code: 'KeyS', ctrlKey: true }, '\x13'],
    // By the key's place: Ctrl with the key labelled Z on a German keyboard is Ctrl-Y.
    [{ key: 'z', code: 'KeyY', ctrlKey: true }, '\x19'],
    [{ key: 'ArrowUp' }, '\x1b[A'],
    [{ key: 'ArrowLeft' }, '\x1b[D'],
    [{ key: 'Home' }, '\x1b[H'],
    [{ key: 'End' }, '\x1b[F'],
    [{ key: 'Insert' }, '\x1b[2~'],
    [{ key: 'Delete' }, '\x1b[3~'],
    [{ key: 'PageUp' }, '\x1b[5~'],
    [{ key: 'PageDown' }, '\x1b[6~'],
    [{ key: 'F1' }, '\x1bOP'],
    [{ key: 'F4' }, '\x1bOS'],
    [{ key: 'F5' }, '\x1b[15~'],
    [{ key: 'F6' }, '\x1b[17~'],
    [{ key: 'F10' }, '\x1b[21~'],
    // AltGr: Ctrl and Alt together with the character they make.
    [{ key: '@', code: 'KeyQ', ctrlKey: true, altKey: true }, '@'],
  ];
  for (const [press, text] of table) {
    assert.equal(key_text(press), text, JSON.stringify(press));
  }
});

test('keys the page leaves to the browser', () => {
  for (const press of [{ key: 'F12' }, { key: 'Shift' }, { key: 'a', metaKey: true },
                       { key: 'x', altKey: true }, { key: 'Unidentified' }]) {
    assert.equal(key_text(press), null, JSON.stringify(press));
  }
});

test('keys= reads percent-encoded bytes, + as a space, other text as UTF-8', () => {
  const table = [
    ['?program=gcd_recursive&keys=12%0D18%0D', '12\r18\r'],
    ['?keys=%1B%5BA', '\x1b[A'],
    ['?keys=3+4%2B5', '3 4+5'],
    ['?keys=%C3%A4', '\xc3\xa4'],
    ['?keys=ä', '\xc3\xa4'],
    ['?keys=%FF%zz', '\xff%zz'],
    // Characters beyond 16 bits, and the last one within them, are one character each.
    ['?keys=\u{1F600}1', '\xf0\x9f\x98\x801'],
    ['?keys=\uffff1', '\xef\xbf\xbf1'],
    ['?program=digit_sum', ''],
    ['?keys', ''],
  ];
  for (const [search, text] of table) {
    assert.deepEqual([...query_key_bytes(search)], bytes(text), search);
  }
});

test('attributes: low nibble text colour, bits 4-6 background, bit 7 blink', () => {
  assert.deepEqual(cell_style(0x07), { foreground: '#aaaaaa', background: '#000000', blink: false });
  assert.deepEqual(cell_style(0x1e), { foreground: '#ffff55', background: '#0000aa', blink: false });
  assert.deepEqual(cell_style(0xce), { foreground: '#ffff55', background: '#aa0000', blink: true });
  assert.deepEqual(cell_style(0x36), { foreground: '#aa5500', background: '#00aaaa', blink: false });
});

test('every attribute in the text-mode palette', () => {
  const palette = [
    '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
    '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
  ];
  for (let attribute = 0; attribute < 256; attribute += 1) {
    assert.deepEqual(cell_style(attribute), {
      foreground: palette[attribute % 16],
      background: palette[Math.floor(attribute / 16) % 8],
      blink: attribute >= 128,
    }, `attribute ${attribute}`);
  }
});

test('blinking text shows first, then hides, in turn', () => {
  assert.equal(blink_visible(0), true);
  assert.equal(blink_visible(500), false);
  assert.equal(blink_visible(1000), true);
});

test('the cursor shows first and blinks twice as fast as the text', () => {
  const shown = [0, 100, 300, 400, 500, 600, 800, 1000].map(cursor_visible);
  assert.deepEqual(shown, [true, true, false, false, true, true, false, true]);
});
