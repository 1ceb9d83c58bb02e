// The run page's controls for teachers: the link with the keys typed so far, the screen as the native dump's SVG and as PNG, the whole dialogue as text,
// and the printed page.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { native_dump } from './support/native_run.mjs';
import { native_bin, output_dir, site_module } from './support/paths.mjs';
import { in_browsers } from './support/run_page.mjs';
import { screen_differences } from './support/screen_compare.mjs';
import { open_program, run_url, settled } from './support/suite_page.mjs';

const { words } = await site_module('words.js');

// The native scripted run of the keys with more settings: its standard output as text, and
// the rows that scrolled off the top (each line's 80 characters, trailing blanks removed).
function native_run(program, keys, environment = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'suite-native-'));
  const scrolled_file = join(folder, 'scrolled');
  const clean = Object.fromEntries(Object.entries(process.env).filter(([name]) => !name.startsWith('CONSOLE_')));
  const run = spawnSync(join(native_bin, program), [], {
    input: Buffer.from(keys, 'utf8'), maxBuffer: 1 << 24,
    env: { ...clean, CONSOLE_SCROLLED_ROWS: scrolled_file, ...environment },
  });
  const scrolled = readFileSync(scrolled_file, 'utf8').split('\n').filter((line) => line !== '')
    .map((line) => line.split('\t')[0].trimEnd());
  return { output: run.stdout.toString('utf8'), scrolled };
}

async function with_program(session, program, keys, body) {
  const { page, problems } = await open_program(session.browser, session.url, program, { keys });
  try {
    await body(page);
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
}

// A page of its own browser context whose clipboard writes go to window.copied, whether or not
// a headless window has the focus.
async function page_with_clipboard(context) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    Clipboard.prototype.writeText = async function (text) { window.copied = text; };
  });
  return page;
}

in_browsers(['chromium'], 'the teachers\' controls', (session) => {
  test('Link kopieren copies the link with every key typed so far, and says so; the link opens the same screen', async () => {
    const context = await session.browser.createBrowserContext();
    const page = await page_with_clipboard(context);
    await page.goto(run_url(session.url, 'fraction_adder', { keys: '1\r' }));
    await page.waitForFunction(() => window.suite && window.suite.screen() !== null);
    await settled(page);
    try {
      await page.evaluate((keys) => window.suite.type(keys), '2 ä\r');
      await settled(page);
      await page.click('#more summary');
      await page.click('#copy-link');
      await page.waitForFunction(() => document.getElementById('done').textContent !== '');
      assert.equal(await page.$eval('#done', (e) => e.textContent), words.link_copied(true));
      const link = await page.evaluate(() => window.copied);
      assert.equal(link, run_url(session.url, 'fraction_adder').replace(/^.*\?/, `${session.url}/run.html?`) + '&keys=1%0D2%20%C3%A4%0D');
      const first = await page.evaluate(() => window.suite.screen());
      const again = await context.newPage();
      await again.goto(link);
      await again.waitForFunction(() => window.suite && window.suite.screen() !== null);
      await settled(again);
      assert.deepEqual((await again.evaluate(() => window.suite.screen())).rows, first.rows);
    } finally {
      await context.close();
    }
  });

  test('Link kopieren before any key says the link has none, and it carries none', async () => {
    const context = await session.browser.createBrowserContext();
    const page = await page_with_clipboard(context);
    await page.goto(run_url(session.url, 'fraction_adder'));
    await page.waitForFunction(() => window.suite && window.suite.screen() !== null);
    await settled(page);
    try {
      await page.click('#more summary');
      await page.click('#copy-link');
      await page.waitForFunction(() => document.getElementById('done').textContent !== '');
      assert.equal(await page.$eval('#done', (e) => e.textContent), words.link_copied(false));
      assert.equal(await page.evaluate(() => window.copied), `${session.url}/run.html?program=fraction_adder`);
    } finally {
      await context.close();
    }
  });

  test('the saved picture is the native dump\'s SVG of the same keys, and its PNG that picture drawn', async () => {
    const keys = '7\r3\r1\r2\r';
    await with_program(session, 'fraction_adder', keys, async (page) => {
      const svg = await page.evaluate(() => window.suite.svg());
      assert.equal(svg, native_run('fraction_adder', keys, { CONSOLE_DUMP: 'svg' }).output);
      const png = await page.evaluate(async () => {
        const blob = await window.suite.png();
        const image = await createImageBitmap(blob);
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        // The middle of the first blank cell in the picture, twice the SVG's 9 by 16 units a
        // cell, has the colour the page's screen gives that cell.
        const { cells } = window.suite.rendered();
        const blank = cells.findIndex((cell) => cell.glyph === ' ');
        const [x, y] = [(blank % 80) * 18 + 9, Math.floor(blank / 80) * 32 + 16];
        const [red, green, blue] = context.getImageData(x, y, 1, 1).data;
        const hex = (value) => value.toString(16).padStart(2, '0');
        return { type: blob.type, width: image.width, height: image.height,
                 colour: `#${hex(red)}${hex(green)}${hex(blue)}`, background: cells[blank].background };
      });
      const { background, ...drawn } = png;
      assert.deepEqual(drawn, { type: 'image/png', width: 1440, height: 800, colour: background });
      mkdirSync(output_dir, { recursive: true });
      writeFileSync(join(output_dir, 'teacher-picture.svg'), svg);
    });
  });

  test('the transcript holds every row the scripted run shows, the scrolled ones too, and what was typed', async () => {
    mkdirSync(output_dir, { recursive: true });
    const keys = '30000\r';
    await with_program(session, 'prime_count', keys, async (page) => {
      const text = await page.evaluate(() => window.suite.transcript());
      const native = native_run('prime_count', keys, { CONSOLE_DUMP: 'text' });
      const native_rows = [...native.scrolled, ...native.output.replace(/\n+$/, '').split('\n')];
      assert.ok(native.scrolled.length > 103, `only ${native.scrolled.length} rows scrolled`);
      const head = `${words.transcript_head('Primzahlen bis zu einer Grenze (Sieb)', 'prime_count')}\n`;
      assert.equal(text.slice(0, head.length), head);
      const rest = text.slice(head.length);
      writeFileSync(join(output_dir, 'teacher-transcript.txt'), text);
      const typed_at = rest.lastIndexOf(`\n\n${words.typed_heading}\n`);
      assert.deepEqual(rest.slice(0, typed_at).split('\n'), native_rows);
      assert.equal(rest.slice(typed_at), `\n\n${words.typed_heading}\n30000⏎\n`);
      writeFileSync(join(output_dir, 'teacher-transcript.txt'), text);
    });
  });

  test('printed, the page is the program\'s name and its screen in colour on white, without the controls', async () => {
    mkdirSync(output_dir, { recursive: true });
    await with_program(session, 'gcd_recursive', '12\r18\r', async (page) => {
      const pdf = join(output_dir, 'teacher-print.pdf');
      await page.pdf({ path: pdf, format: 'A4', printBackground: true });
      await page.emulateMediaType('print');
      const shown = await page.evaluate(() => {
        const seen = (id) => getComputedStyle(document.getElementById(id)).display !== 'none';
        return {
          heading: document.getElementById('heading').textContent,
          background: getComputedStyle(document.body).backgroundColor,
          controls: ['controls', 'language', 'way-out'].filter(seen),
          screen: seen('screen'),
        };
      });
      assert.deepEqual(shown, { heading: 'Größter gemeinsamer Teiler, rekursiv (gcd_recursive)',
        background: 'rgb(255, 255, 255)', controls: [], screen: true });
      // The PDF as a picture to look at, where poppler's pdftoppm is installed.
      const picture = spawnSync('pdftoppm', ['-png', '-r', '60', '-singlefile', pdf, join(output_dir, 'teacher-print')]);
      if (picture.error) return;
      assert.equal(picture.status, 0, picture.stderr.toString());
      assert.ok(readdirSync(output_dir).includes('teacher-print.png'));
    });
  });
});
