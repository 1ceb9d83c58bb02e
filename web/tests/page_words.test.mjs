// The page's words in German and English: the language from the browser's preferences, the
// switch that changes it and is remembered, the programs' screens German in both, and the
// accessibility checks holding in both.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { axe_violations } from './support/accessibility.mjs';
import { site_module } from './support/paths.mjs';
import { in_browsers } from './support/run_page.mjs';
import { run_url, settled } from './support/suite_page.mjs';

const { word_tables } = await site_module('words.js');
const { de, en } = word_tables;

test('every word of the page has its English', () => {
  const keys = (table) => Object.keys(table).sort();
  assert.deepEqual(keys(en), keys(de));
  assert.deepEqual(keys(en.fatal), keys(de.fatal));
  assert.deepEqual(keys(en.settings), keys(de.settings));
  for (const name of Object.keys(de)) {
    if (typeof de[name] === 'string' && !['site'].includes(name)) assert.notEqual(en[name], de[name], name);
  }
});

in_browsers(['chromium'], 'the page\'s words', (session) => {
  // A page of a browser that prefers the language.
  async function page_in(language, url) {
    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument((preferred) => {
      Object.defineProperty(navigator, 'languages', { get: () => [preferred, 'fr'] });
    }, language);
    await page.goto(url);
    return { page, context };
  }

  const run_page_words = (page) => page.evaluate(() => ({
    lang: document.documentElement.lang,
    stop: document.getElementById('stop').textContent,
    more: document.querySelector('#more summary').textContent,
    save: document.getElementById('save-transcript').textContent,
    status: document.getElementById('status').textContent,
    way_out: document.getElementById('way-out').textContent,
    switch: document.getElementById('language').textContent,
    heading_lang: document.querySelector('#heading span').lang,
    screen_lang: document.getElementById('screen-text').lang,
    row: window.suite.screen().rows[3].trimEnd(),
  }));

  test('an English browser gets the English page with the German screen; the switch turns it German and is remembered', async () => {
    const { page, context } = await page_in('en-GB', run_url(session.url, 'gcd_recursive', { keys: '12\r' }));
    try {
      await page.waitForFunction(() => window.suite && window.suite.screen() !== null);
      await settled(page);
      assert.deepEqual(await run_page_words(page), {
        lang: 'en', stop: en.stop, more: en.more, save: en.save_transcript, status: en.waiting,
        way_out: en.way_out, switch: 'Deutsch', heading_lang: 'de', screen_lang: 'de',
        row: 'Bitte a eingeben: 12',
      });
      assert.deepEqual(await axe_violations(page), []);
      // Only a switch is remembered: the browser's preference holds until one.
      assert.equal(await page.evaluate(() => localStorage.length), 0);
      await page.click('#language');
      const german = await run_page_words(page);
      assert.deepEqual(german, {
        lang: 'de', stop: de.stop, more: de.more, save: de.save_transcript, status: de.waiting,
        way_out: de.way_out, switch: 'English', heading_lang: 'de', screen_lang: 'de',
        row: 'Bitte a eingeben: 12',
      });
      assert.deepEqual(await axe_violations(page), []);
      // The next page of the site keeps the choice over the browser's preference.
      await page.goto(`${session.url}/index.html`);
      await page.waitForFunction(() => document.querySelector('#programs li'));
      assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.querySelector('main p').textContent]),
                       ['de', de.menu_intro]);
    } finally {
      await context.close();
    }
  });

  test('the menu in English and German: its words, the programs\' German lines, no accessibility violation', async () => {
    for (const [language, table] of [['en-US', en], ['de-AT', de], ['fr', de]]) {
      const { page, context } = await page_in(language, `${session.url}/index.html`);
      try {
        await page.waitForFunction(() => document.querySelector('#programs li'));
        const shown = await page.evaluate(() => ({
          lang: document.documentElement.lang,
          intro: document.querySelector('main p').textContent,
          list: document.getElementById('programs').getAttribute('aria-label'),
          line_lang: document.querySelector('#programs a').lang,
        }));
        assert.deepEqual(shown, { lang: table === en ? 'en' : 'de', intro: table.menu_intro,
                                  list: table.programs_label, line_lang: 'de' }, language);
        assert.deepEqual(await axe_violations(page), [], language);
      } finally {
        await context.close();
      }
    }
  });
});
