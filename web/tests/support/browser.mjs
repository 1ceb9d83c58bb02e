// Headless Chromium or Firefox ESR from the machine's packages, driven by puppeteer-core.
import puppeteer from 'puppeteer-core';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const as_root = typeof process.getuid === 'function' && process.getuid() === 0;

const chromium_flags = [
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
  // Timers of a page in the background are not slowed, so that timings stay honest.
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
  // The page's words in German, the suite's own language, unless a test asks for another.
  '--lang=de-DE', '--accept-lang=de-DE,de',
];

export async function launch(kind = 'chromium') {
  if (kind === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.SUITE_FIREFOX ?? '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: mkdtempSync(join(tmpdir(), 'suite-firefox-')),
      extraPrefsFirefox: { 'intl.accept_languages': 'de-DE, de' },
    });
  }
  return puppeteer.launch({
    executablePath: process.env.SUITE_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [...chromium_flags, ...(as_root ? ['--no-sandbox'] : [])],
    userDataDir: mkdtempSync(join(tmpdir(), 'suite-chromium-')),
  });
}
