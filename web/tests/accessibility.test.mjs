// The page as assistive technology gets it. In Chromium's accessibility tree, after each step
// of a dialogue: the screen's rows as text, each once and as the native run has them, what the
// live region announces at each wait, the typed line as the field's value. And axe-core on the
// menu and on every program mid-dialogue and at its end, in Chromium and Firefox.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { axe_violations, screen_as_heard } from './support/accessibility.mjs';
import { native_dump } from './support/native_run.mjs';
import { browser_session } from './support/page_checks.mjs';
import { new_page, open_program, run_url, type } from './support/suite_page.mjs';
import { dialogues } from './cases.mjs';

const chromium = browser_session('chromium');
const firefox = browser_session('firefox');
const clock = '13:45:30.25';

// Each step: the keys, what the live region says after it (a line per row), and the typed line.
const heard_dialogues = [
  { program: 'gcd_recursive', steps: [
    { keys: '', said: ['Berechnung des ggT [REKURSIV].', 'Bitte a eingeben:', 'Eines von 15 Programmen der Schulmathematik-Suite.'] },
    { keys: '1', said: [], typed: '1' },
    { keys: '2', said: [], typed: '12' },
    { keys: '\r', said: ['Bitte b eingeben:'] },
    { keys: '19', said: [], typed: '19' },
    { keys: '\x08', said: [], typed: '1' },
    { keys: '8\r', said: ['ggT = 6.'] },
    { keys: '\r', said: [] },
  ] },
  { program: 'quadratic_equation', steps: [
    { keys: '', said: ['Talvek\'s Quadratische Gleichungen.', 'Bitte geben Sie die Koeffizienten ein:', 'a =.'] },
    { keys: '1\r', said: ['b =.'] },
    { keys: '-3\r', said: ['c =.'] },
    { keys: '2', said: [], typed: '2' },
    { keys: '\x1b', said: [], typed: '' },
    { keys: '2\r', said: ['Zwei Lösungen:', 'x1 = 2.00000.', 'x2 = 1.00000.', 'Quadratische Gleichungen: eines von 15 Programmen der Schulmathematik-Suite, C++.'] },
  ] },
  { program: 'square_numbers', label: 'a listing', steps: [
    { keys: '' },
    { keys: '3\r', said: ['Berechnung beendet. Die Zahlen werden nun ausgegeben:',
      '100%.', '1 hoch 2 = 1.', '2 hoch 2 = 4.', '3 hoch 2 = 9.',
      'Dies waren die Quadratzahlen von 1 bis 3. Teil einer Mathe-Suite in C++.'] },
  ] },
  { program: 'guessing_game', settings: { clock }, steps: [
    { keys: '', said: ['Talvek\'s lustiges Zahlenraten!', 'Spieler 1, bitte gib eine gedachte Geheimzahl ein (zwischen 1 und 100):'] },
    { keys: '0\r' }, { keys: '101\r' }, { keys: '42\r' },
    { keys: '42\r', said: ['Du hast gewonnen!', 'DU BIST DER GROSSE SIEGER, MIT 1 VERSUCHEN!'] },
  ] },
  { program: 'alternating_sum', label: 'an unreadable number, 106', steps: [
    { keys: '' },
    { keys: 'abc\r', said: ['Runtime error 106 at read_integer in alternating_sum.'] },
  ] },
];

describe('the screen as a screen reader gets it, in chromium', () => {
  for (const { program, label, settings = {}, steps } of heard_dialogues) {
    test(`${program}${label ? ` (${label})` : ''}`, async () => {
      const { page, problems } = await open_program(chromium.browser, chromium.url, program, settings);
      try {
        let keys = '';
        for (const step of steps) {
          keys += step.keys;
          if (step.keys) await type(page, step.keys);
          const heard = await screen_as_heard(page);
          const where = `after ${JSON.stringify(keys)}`;
          const rows = native_dump(program, keys, settings).dump.rows.map((row) => row.trimEnd()).filter((row) => row !== '');
          assert.deepEqual(heard.rows, rows, `${where}: the screen's rows`);
          // Each row once in the whole page, the live region aside.
          for (const row of rows) {
            assert.equal(heard.other_texts.filter((text) => text === row).length, 1, `${where}: "${row}" once`);
          }
          // One text, its rows on lines of their own, as the screen reader is to say it.
          if (step.said) assert.deepEqual(heard.news.join('\n').split('\n').filter(Boolean), step.said, `${where}: announced`);
          else assert.ok(heard.news.length > 0, `${where}: something announced`);
          assert.equal(heard.value, step.typed ?? '', `${where}: the typed line`);
        }
        // The announcement leaves the live region again, so that the reading order holds the
        // screen's text once.
        await page.waitForFunction(() => document.getElementById('news').textContent === '', { timeout: 8000 });
        assert.deepEqual(problems, []);
      } finally {
        await page.close();
      }
    });
  }
});

// A screen reader busy with a browser just started drops what a live region says before the
// page has loaded: the first screen is announced only a moment after the load, though it is
// drawn at once.
test('the first announcement comes a moment after the page has loaded, in chromium', async () => {
  const page = await new_page(chromium.browser);
  try {
    await page.evaluateOnNewDocument(() => {
      window.addEventListener('load', () => { window.loaded_at = performance.now(); });
      new MutationObserver(() => {
        if (window.announced_at === undefined && document.getElementById('news')?.textContent) {
          window.announced_at = performance.now();
        }
      }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    await page.goto(run_url(chromium.url, 'factorial'));
    await page.waitForFunction(() => window.announced_at !== undefined, { timeout: 10000 });
    const { loaded_at, announced_at, news } = await page.evaluate(() => ({
      loaded_at: window.loaded_at, announced_at: window.announced_at,
      news: document.getElementById('news').textContent,
    }));
    assert.equal(news, 'Bitte n eingeben:');
    assert.ok(announced_at - loaded_at >= 1000, `announced ${announced_at - loaded_at} ms after the load`);
  } finally {
    await page.close();
  }
});

// The middle of a dialogue: all its steps but the last; its end: all of them.
function axe_cases() {
  const seen = new Set();
  const cases = [];
  for (const { program, settings = {}, steps } of dialogues) {
    if (seen.has(program)) continue;
    seen.add(program);
    cases.push({ program, settings, steps: steps.slice(0, -1), at: 'mid-dialogue' });
    cases.push({ program, settings, steps, at: 'at its end' });
  }
  return cases;
}

async function check_axe(session, url_path) {
  const page = await session.browser.newPage();
  try {
    await page.goto(`${session.url}/${url_path}`);
    await page.waitForFunction(() => document.querySelector('#programs li'));
    assert.deepEqual(await axe_violations(page), []);
  } finally {
    await page.close();
  }
}

for (const session of [chromium, firefox]) {
  describe(`axe-core finds nothing, in ${session.kind}`, () => {
    test('the menu', () => check_axe(session, 'index.html'));
    for (const { program, settings, steps, at } of axe_cases()) {
      test(`${program} ${at}`, async () => {
        const { page } = await open_program(session.browser, session.url, program, settings);
        try {
          await type(page, steps.join(''));
          assert.deepEqual(await axe_violations(page), []);
        } finally {
          await page.close();
        }
      });
    }
    test('an unknown program', async () => {
      const page = await session.browser.newPage();
      try {
        await page.goto(`${session.url}/run.html?program=nichts`);
        await page.waitForFunction(() => document.querySelector('#status a'));
        assert.deepEqual(await axe_violations(page), []);
      } finally {
        await page.close();
      }
    });
  });
}
