// What a pupil hears from a real screen reader: Orca, speaking through espeak-ng, reading the
// page in Firefox on a desktop of its own, the keys typed as a pupil types them. Its debug
// log's SPEECH OUTPUT lines are the speech. For each dialogue, at each wait: every new row heard
// whole in one announcement, in order, once (a question on the first row too); what is typed
// heard as typed, never with the question; the ending heard. And before the end, browse mode:
// Down from the heading reads the screen one row per press.
// Run by node itself: it exits with 77 (skipped) on a machine without the packages, and fails
// in CI, where they must be there.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { native_dump } from './support/native_run.mjs';
import { site_dir } from './support/paths.mjs';
import { missing_packages, screen_reader_desktop } from './support/screen_reader.mjs';
import { serve_site } from './support/site_server.mjs';

const missing = missing_packages();
if (missing.length > 0) {
  const message = `the screen reader test needs packages this machine lacks: ${missing.join(' ')}`;
  if (process.env.SUITE_IN_CI === '1') {
    console.error(message);
    process.exit(1);
  }
  console.log(`${message}: left out`);
  process.exit(77);
}

const ended = 'Das Programm ist beendet.';

// Each step: the keys (an Enter at the end as \r) and the rows then heard in one announcement,
// as they are said (drawing glyphs left out, powers in words, a full stop where a row has no
// mark of its own); the last Enter ends the program, and only the ending is heard.
const dialogues = [
  { program: 'factorial', steps: [
    { keys: '', heard: ['Bitte n eingeben:'] },
    { keys: '1\r', heard: ['Fakultät n! = 1.', 'Teil einer Suite aus 15 Mathematikprogrammen, C++.'] },
    { keys: '\r', heard: [] },
  ] },
  { program: 'fraction_adder', steps: [
    { keys: '', heard: ['Talvek\'s Bruch - Addierer.', 'Geben Sie Zähler 1 ein:'] },
    { keys: '1\r', heard: ['Geben Sie Nenner 1 ein:'] },
    { keys: '2\r', heard: ['Geben Sie Zähler 2 ein:'] },
    { keys: '1\r', heard: ['Geben Sie Nenner 2 ein:'] },
    { keys: '3\r', heard: ['1/2 + 1/3.', '= 1/2 + 1/3.', '= 3/6 + 2/6.', '= 5/6.', '= 5/6.'] },
    { keys: '\r', heard: [] },
  ] },
  { program: 'square_numbers', steps: [
    { keys: '', heard: ['Talvek\'s Quadratzahlenprogramm.', 'Bis zu welcher Zahl sollen die Quadratzahlen berechnet werden?'] },
    { keys: '5\r', heard: ['Berechnung beendet. Die Zahlen werden nun ausgegeben:', '100%.', '1 hoch 2 = 1.',
      '2 hoch 2 = 4.', '3 hoch 2 = 9.', '4 hoch 2 = 16.', '5 hoch 2 = 25.',
      'Dies waren die Quadratzahlen von 1 bis 5. Teil einer Mathe-Suite in C++.'] },
    { keys: '\r', heard: [] },
  ] },
  { program: 'digit_sum', steps: [
    { keys: '', heard: ['Bitte geben Sie eine Zahl ein:'] },
    { keys: '123\r', heard: ['Quersumme ist: 6.'] },
    { keys: '\r', heard: [] },
  ] },
];

// A row as said, compared with the screen's row: its glyphs written as the speech has them.
const as_screen_text = (said) => said.replace(/\.$/, '').replace(/ hoch (\d)/g, (_, digit) => '⁰¹²³⁴⁵⁶⁷⁸⁹'[digit]);
const squeezed = (row) => row.replace(/[\u2500-\u259f]+/g, ' ').replace(/ {2,}/g, ' ').trim();
// The status line's words, which come and go as the program computes and waits.
const is_status = (text) => text.startsWith('Das Programm ');
// The key echo: each key typed said by itself.
const echo_of = (keys) => [...keys].map((key) => (key === '\r' ? 'return ' : `${key} `));

let server;
let desktop;
before(async () => {
  server = await serve_site(site_dir, { isolating: true });
  desktop = await screen_reader_desktop.start();
});
after(async () => {
  await desktop?.close();
  await server?.close();
});

// One announcement holds the rows: whole, in order, nothing else; and none of them is said
// again in another utterance of the step.
function assert_announced(heard, rows, where) {
  const texts = heard.map(({ text }) => text);
  const announcement = texts.find((text) => text.split('\n').includes(rows[0]));
  assert.ok(announcement !== undefined, `${where}: "${rows[0]}" heard, in ${JSON.stringify(texts)}`);
  assert.deepEqual(announcement.split('\n'), rows, `${where}: the rows heard whole, in order`);
  for (const text of texts) {
    if (text === announcement) continue;
    for (const row of rows) assert.ok(!text.includes(row), `${where}: "${row}" heard again in "${text}"`);
  }
}

// Browse mode while the program waits: Shift+Tab leaves the screen for Stopp, Shift+H goes to
// the heading, and from there each Down reads the next row that holds text; Tab goes back to
// the screen.
async function read_in_browse_mode(program, keys) {
  const rows = native_dump(program, keys).dump.rows.map((row) => row.trim()).filter((row) => row !== '');
  let mark = desktop.mark();
  desktop.press('shift+Tab');
  await desktop.listen(mark, { wanted: (text) => text.includes('Stopp'), quiet_ms: 1500 });
  mark = desktop.mark();
  desktop.press('shift+h');
  await desktop.listen(mark, { wanted: (text) => text.includes('heading'), quiet_ms: 1500 });
  for (const row of rows) {
    mark = desktop.mark();
    desktop.press('Down');
    const heard = await desktop.listen(mark, { wanted: () => true, quiet_ms: 1200 });
    const said = heard.map(({ text }) => text.replace(/^Bildschirm des Programms region /, '').trim().replace(/\.$/, ''));
    assert.deepEqual(said, [row], `${program} in browse mode after ${JSON.stringify(keys)}: one row per Down`);
  }
  mark = desktop.mark();
  desktop.press('Tab');
  await desktop.listen(mark, { wanted: (text) => text === 'Focus mode', quiet_ms: 1500 });
}

// A dialogue, and once more where it failed: the first screen of a page that has just loaded is
// sometimes announced before the screen reader has taken up the page, and then it is not heard.
async function with_second_try(dialogue) {
  try {
    await dialogue();
  } catch (first_failure) {
    console.log(`# tried again after: ${first_failure.message}`);
    await dialogue();
  }
}

describe('what Orca says, in Firefox', () => {
  for (const { program, steps } of dialogues) {
    test(program, () => with_second_try(async () => {
      let mark = desktop.mark();
      await desktop.open(`${server.url}/run.html?program=${program}`);
      let keys = '';
      for (const step of steps) {
        if (step === steps.at(-1)) await read_in_browse_mode(program, keys);
        keys += step.keys;
        const where = `${program} after ${JSON.stringify(keys)}`;
        const screen_rows = native_dump(program, keys).dump.rows.map(squeezed);
        for (const row of step.heard) {
          assert.ok(screen_rows.includes(as_screen_text(row)), `${where}: "${row}" is a row of the native run`);
        }
        const typed = step.keys.replace(/\r$/, '');
        if (typed) {
          mark = desktop.mark();
          desktop.type(typed);
          const heard = (await desktop.listen(mark, { quiet_ms: 1500 })).filter(({ text }) => !is_status(text));
          assert.deepEqual(heard.map(({ text }) => text), echo_of(typed), `${where}: typing heard as typed`);
        }
        if (step.keys.endsWith('\r')) {
          mark = desktop.mark();
          desktop.press('Return');
        }
        if (step.heard.length > 0) {
          const first = step.heard[0];
          const heard = await desktop.listen(mark, { wanted: (text) => text.split('\n').includes(first), quiet_ms: 2500, timeout_ms: 60000 });
          assert_announced(heard, step.heard, where);
        } else {
          const heard = await desktop.listen(mark, { wanted: (text) => text.includes(ended), quiet_ms: 2500 });
          const texts = heard.map(({ text }) => text);
          assert.ok(texts.some((text) => text.includes(ended)), `${where}: the ending heard, in ${JSON.stringify(texts)}`);
          assert.deepEqual(texts.filter((text) => !is_status(text)), echo_of('\r'), `${where}: nothing but the ending heard`);
        }
      }
    }));
  }
});
