// The page's pure decisions: which key presses the page leaves to the browser, how a link's keys=
// reads, and what a cell's attribute shows. What the presses it takes type is held against the
// library's decoder in site_facts.test.mjs.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { site_module } from './support/paths.mjs';
import { expected_palette } from './support/screen_compare.mjs';

const { key_text, query_key_bytes } = await site_module('keys.js');
const { blink_visible, cell_style, cursor_visible } = await site_module('screen_style.js');

const { field_edit } = await site_module('field_edit.js');
const { missing_way } = await site_module('wait_strategy.js');
const { isolation_reload_due } = await site_module('isolation_reload.js');

const bytes = (text) => [...Buffer.from(text, 'latin1')];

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
  const palette = expected_palette;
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

const { screen_news, blank_screen } = await site_module('screen_news.js');
const { screen_key } = await site_module('page_keys_policy.js');
const { screen_fit } = await site_module('screen_fit.js');
const { ending_of } = await site_module('ending.js');

// A screen of 25 rows from the given top rows, the cursor at [column, row]; by default
// unscrolled, a line input waiting at the cursor.
function screen(top, cursor, { scroll_count = 0, line_start = cursor } = {}) {
  const rows = top.map((row) => row.padEnd(80));
  while (rows.length < 25) rows.push(' '.repeat(80));
  return { rows, cursor, scroll_count, line_start };
}

test('what is new since the last wait: written rows, not the entered line, past a scroll', () => {
  const asked = screen(['Titel', '', 'Bitte a eingeben: '], [19, 3]);
  const typing = { line_start: [19, 3] };
  const news = (lines) => ({ lines, typed: '', edited: false });
  // A question on the last row, its answer typed over the line end, the screen scrolled.
  const at_foot = screen([...new Array(24).fill('x'), `${'y'.repeat(60)}Zahl eingeben: `], [76, 25]);
  const wrapped = screen([...new Array(23).fill('x'), `${'y'.repeat(60)}Zahl eingeben: 12345`, '1234567890'],
                         [11, 25], { scroll_count: 1, line_start: [76, 24] });
  // The same question and answer again and again: the screen after the next one looks as
  // before, scrolled by two rows.
  const repeated = screen(Array.from({ length: 25 }, (_, row) => (row === 24 ? 'Zahl: ' : row % 2 === 0 ? 'Zahl: 5' : 'Quadrat: 25')),
                          [7, 25], { scroll_count: 7 });
  const table = [
    ['the first wait: every row', blank_screen, asked, false, news(['Titel', 'Bitte a eingeben:'])],
    ['a question on the first row at the first wait', blank_screen, screen(['Zahl: '], [7, 1]), false, news(['Zahl:'])],
    ['typing at the cursor', asked, screen(['Titel', '', 'Bitte a eingeben: 1'], [20, 3], typing), false, { lines: [], typed: '1', edited: true }],
    ['Backspace back to nothing', asked, asked, false, { lines: [], typed: '', edited: true }],
    ['typing wrapped onto the next row, which scrolled', at_foot, wrapped, false, { lines: [], typed: '123451234567890', edited: true }],
    ['a row written below the question, the cursor back at its place',
      asked, screen(['Titel', '', 'Bitte a eingeben: ', 'Nur ganze Zahlen'], [19, 3]), true, news(['Nur ganze Zahlen'])],
    ['the answer entered and the next question',
      asked, screen(['Titel', '', 'Bitte a eingeben: 12', '', 'Bitte b eingeben: '], [19, 5]), true, news(['Bitte b eingeben:'])],
    ['a result written over the line before the cursor, no line input',
      asked, screen(['Titel', '', 'Falsch!'], [1, 4], { line_start: null }), true, news(['Falsch!'])],
    ['scrolled by two rows',
      screen(['a', 'b', 'c', 'frage: '], [8, 4]), screen(['c', 'frage: 5', 'x', 'y'], [1, 4], { scroll_count: 2, line_start: null }),
      true, news(['x', 'y'])],
    ['the same question again, scrolled into the same rows', repeated,
      { ...repeated, scroll_count: 9 }, true, news(['Quadrat: 25', 'Zahl:'])],
    ['scrolled into the same rows, told apart without the Enter', repeated,
      { ...repeated, scroll_count: 9 }, false, news(['Quadrat: 25', 'Zahl:'])],
    ['cleared and the same question asked again at the top',
      screen(['Titel', '', 'Zahl: '], [7, 3]), screen(['Zahl: '], [7, 1]), true, news(['Zahl:'])],
    ['cleared and written anew, the title as before: every row again',
      screen(['Titel', '', 'Zahl: '], [7, 3]), screen(['Titel', 'Neu', 'Zahl: '], [7, 3]), true, news(['Titel', 'Neu', 'Zahl:'])],
    ['cleared and written anew',
      screen(['a', 'b', 'c', 'frage: '], [8, 4]), screen(['neu'], [1, 2], { line_start: null }), true, news(['neu'])],
    // After an Enter the same screen again is the same question asked again.
    ['the same screen after an Enter', asked, asked, true, news(['Bitte a eingeben:'])],
  ];
  for (const [what, before, now, entered, expected] of table) {
    assert.deepEqual(screen_news(before, now, entered), expected, what);
  }
  // The last Enter ended the program: nothing new, and the row the cursor stood on is not
  // said again.
  const footer = screen(['Titel', 'Ergebnis: 5', 'Ende'], [5, 3], { line_start: null });
  assert.deepEqual(screen_news(footer, footer, true, true), news([]), 'the end after an Enter');
});

const { spoken_row, spoken_announcement } = await site_module('spoken_text.js');

test('what a screen reader says of the rows: no drawing glyphs, powers in words, a pause after each', () => {
  const rows = [
    ['▒▒▒▒ Talvek\'s Quadratzahlenprogramm ▒▒▒▒', 'Talvek\'s Quadratzahlenprogramm'],
    ['░░░░░░░░░░ 100%', '100%'],
    ['179² = 32041', '179 hoch 2 = 32041'],
    ['x²³+1', 'x hoch 23 +1'],
    ['│ 12 │ 3 │', '12 3'],
    ['╔══════╗', ''],
    ['Fakultät n! = 1', 'Fakultät n! = 1'],
  ];
  for (const [row, said] of rows) assert.equal(spoken_row(row), said, row);
  assert.equal(spoken_announcement(['1/2 + 1/3', '═══', '= 5/6', 'Bitte n eingeben:', 'Gewonnen!']),
               '1/2 + 1/3.\n= 5/6.\nBitte n eingeben:\nGewonnen!');
  assert.equal(spoken_announcement(['▓▓▓']), '');
});

test('the screen keeps the programs keys while it runs; Shift+Tab leaves it; the rest is the browser\'s', () => {
  const table = [
    [{ key: 'Tab' }, true, { type: '\t' }],
    [{ key: 'Tab', shiftKey: true }, true, { way_out: true }],
    [{ key: 'Escape' }, true, { type: '\x1b' }],
    [{ key: 'l', code: 'KeyL', ctrlKey: true }, true, { type: '\x0c' }],
    [{ key: 'F5' }, true, { type: '\x1b[15~' }],
    [{ key: 'ArrowLeft', altKey: true }, true, null],
    [{ key: 'F12' }, true, null],
    // After the end every key is the browser's.
    [{ key: 'Tab' }, false, null],
    [{ key: 'Tab', shiftKey: true }, false, null],
    [{ key: 'Escape' }, false, null],
    [{ key: 'r', code: 'KeyR', ctrlKey: true }, false, null],
    [{ key: 'F5' }, false, null],
  ];
  for (const [press, running, kept] of table) {
    assert.deepEqual(screen_key(press, running), kept, `${JSON.stringify(press)} running ${running}`);
  }
});

test('the screen fits its box in its shape, a whole multiple where that keeps most of it', () => {
  const table = [
    // box, device pixel ratio: CSS width, canvas scale
    [[1280, 800, 1], 1280, 2],
    [[1264, 665, 1], 1064, 2],  // 1.66 fits: 1 would lose too much, so 1.66 drawn from 2
    [[1904, 940, 1], 1280, 2],  // 2.35 fits: 2 is sharp
    [[752, 500, 1], 640, 1],    // 1.175 fits: 1 is sharp
    [[374, 900, 3], 374, 2],    // a phone: 0.58 of 640, 1.75 device pixels
    [[640, 400, 2], 640, 2],
    [[100, 20, 1], 32, 1],
  ];
  for (const [[width, height, ratio], css_width, scale] of table) {
    const fit = screen_fit(width, height, ratio);
    assert.ok(Math.abs(fit.width - css_width) <= 1 / ratio, `${width}x${height}@${ratio}: width ${fit.width}`);
    assert.equal(fit.scale, scale, `${width}x${height}@${ratio}: scale`);
    assert.ok(Math.abs(fit.height * 8 - fit.width * 5) < 1e-6, 'in its shape');
    assert.ok(fit.width <= width && fit.height <= height, 'inside the box');
  }
});

test('each ending in the page\'s plain words, with its exit code apart', () => {
  const table = [
    [0, null, null, 'Das Programm ist beendet.'],
    [143, null, null, 'Das Programm wurde angehalten.'],
    [255, null, null, 'Das Programm wurde abgebrochen (Strg+C).'],
    [106, null, null, 'Das Programm wurde mit einem Fehler beendet: Eine Eingabe war keine lesbare Zahl.'],
    [200, null, null, 'Das Programm wurde mit einem Fehler beendet: Eine Division durch null.'],
    [202, null, null, 'Das Programm wurde mit einem Fehler beendet: Die Rekursion ging zu tief: zu viele Aufrufe ineinander.'],
    [205, null, null, 'Das Programm wurde mit einem Fehler beendet: Eine reelle Zahl wurde zu groß.'],
    [207, null, null, 'Das Programm wurde mit einem Fehler beendet: Eine ungültige Rechnung mit reellen Zahlen, etwa die Wurzel einer negativen Zahl.'],
    [2, 'CONSOLE_CLOCK', null, 'Das Programm startet nicht: Die Einstellung „clock“ im Link ist ungültig. Die Uhrzeit muss die Form HH:MM:SS.hh haben (Stunden 0 bis 23, Minuten und Sekunden 0 bis 59, Hundertstel 0 bis 99).'],
    [2, 'CONSOLE_ATTRIBUTE', null, 'Das Programm startet nicht: Die Einstellung „attribute“ im Link ist ungültig. Die Farben müssen eine Zahl von 0 bis 255 sein, dezimal oder hexadezimal mit 0x.'],
    [2, null, null, 'Das Programm startet nicht: Eine Einstellung im Link ist ungültig.'],
    [143, null, 'kaputt', 'Fehler beim Ausführen: kaputt'],
  ];
  for (const [exit_code, refused_variable, failure, text] of table) {
    assert.deepEqual(ending_of(exit_code, refused_variable, failure), { text, exit_code }, String(exit_code));
  }
});

test('the cursor shows first and blinks twice as fast as the text', () => {
  const shown = [0, 100, 300, 400, 500, 600, 800, 1000].map(cursor_visible);
  assert.deepEqual(shown, [true, true, false, false, true, true, false, true]);
});

test('a change of the keys field types what it took away as Backspaces, then what it put in', () => {
  const table = [
    ['12', '123', '3'],
    ['', '34', '34'],
    ['12', '1', '\x08'],
    ['12', '', '\x08\x08'],
    // A word corrected as a whole: back to where it differs, then the new end.
    ['3 teh', '3 the', '\x08\x08he'],
    ['ä', 'äö', 'ö'],
    ['12', '12', ''],
  ];
  for (const [before, after, typed] of table) {
    assert.equal(field_edit(before, after), typed, `${JSON.stringify(before)} -> ${JSON.stringify(after)}`);
  }
});

test('what a browser without a way of waiting lacks, and when the page is reloaded for isolation', () => {
  const storage = (reloaded) => ({ getItem: () => (reloaded ? '1' : null) });
  const jspi = { Suspending() {}, promising() {} };
  const shared = { SharedArrayBuffer: function shared_buffer() {}, Atomics: { wait() {} } };
  const table = [
    // scope: what is missing, whether the page is reloaded
    ['promise integration', { WebAssembly: jspi, navigator: { serviceWorker: {} }, sessionStorage: storage(false) }, null, false],
    ['isolated with shared memory', { WebAssembly: {}, crossOriginIsolated: true, ...shared,
                                       navigator: { serviceWorker: {} }, sessionStorage: storage(false) }, null, false],
    ['storage refused', { WebAssembly: {}, navigator: { serviceWorker: {} },
                          get sessionStorage() { throw new Error('refused'); } }, 'isolation', false],
    ['no WebAssembly', { navigator: { serviceWorker: {} }, sessionStorage: storage(false) }, 'webassembly', false],
    ['not isolated yet', { WebAssembly: {}, navigator: { serviceWorker: {} }, sessionStorage: storage(false) }, 'isolating', true],
    ['not isolated after the reload', { WebAssembly: {}, navigator: { serviceWorker: {} }, sessionStorage: storage(true) }, 'isolation', false],
    ['no service worker', { WebAssembly: {}, navigator: {}, sessionStorage: storage(false) }, 'isolation', false],
    ['isolated without shared memory', { WebAssembly: {}, crossOriginIsolated: true, navigator: { serviceWorker: {} } }, 'shared_memory', false],
  ];
  for (const [what, scope, lacking, reload] of table) {
    assert.equal(missing_way(scope), lacking, what);
    assert.equal(isolation_reload_due(scope), reload, what);
  }
});

const { words } = await site_module('words.js');

test('a browser without a way of waiting is told why and which browsers run the programs, only of the reload when one comes', () => {
  assert.equal(words.no_way_to_wait('isolating'), words.cannot_wait.isolating);
  for (const lacking of ['webassembly', 'isolation', 'shared_memory']) {
    assert.equal(words.no_way_to_wait(lacking), `${words.cannot_wait[lacking]} ${words.browsers_that_run}`, lacking);
  }
});
