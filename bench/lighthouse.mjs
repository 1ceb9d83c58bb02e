// The page's audit: Lighthouse against the menu and a run page, in the machine's Chromium, with
// desktop and mobile settings; prints the scores of accessibility, best practices and SEO (and
// performance, without a goal) and the cumulative layout shift of the load, each with its goal.
// Usage: node bench/lighthouse.mjs [folder for the reports] (after the web build; npm ci in bench).
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as chrome_launcher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktop_config from 'lighthouse/core/config/desktop-config.js';
import { site_dir } from '../web/tests/support/paths.mjs';
import { serve_site } from '../web/tests/support/site_server.mjs';

const as_root = typeof process.getuid === 'function' && process.getuid() === 0;
const chromium_flags = [
  '--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', ...(as_root ? ['--no-sandbox'] : []),
];
const pages = [['menu', '/'], ['run page', '/run.html?program=gcd_recursive']];
const settings = [['desktop', desktop_config], ['mobile', undefined]];  // Lighthouse's default is mobile
const goal_categories = ['accessibility', 'best-practices', 'seo'];
const layout_shift_goal = 0.05;
const report_dir = process.argv[2];

// One audit in a browser of its own, with a fresh profile: nothing cached, no service worker.
async function audit_once(url, config) {
  const profile = mkdtempSync(join(tmpdir(), 'suite-lighthouse-'));
  const chrome = await chrome_launcher.launch({
    chromePath: process.env.SUITE_CHROMIUM ?? '/usr/bin/chromium',
    chromeFlags: chromium_flags,
    userDataDir: profile,
  });
  try {
    const result = await lighthouse(url, {
      port: chrome.port, logLevel: 'error', output: 'json',
      onlyCategories: ['performance', ...goal_categories],
    }, config);
    return result.lhr;
  } finally {
    await chrome.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}

// Lighthouse now and then misses the load in its trace (NO_NAVSTART) and asks to be run again:
// up to three tries, each one told.
async function audit(url, config, label) {
  for (let attempt = 1; ; attempt += 1) {
    const lhr = await audit_once(url, config);
    if (!lhr.runtimeError) return lhr;
    if (attempt === 3) throw new Error(`${label}: ${lhr.runtimeError.message}`);
    console.error(`${label}: ${lhr.runtimeError.code}, tried again`);
  }
}

// The audits that cost a category points: each with its score and what it found.
function shortfalls(lhr, category) {
  return lhr.categories[category].auditRefs
    .filter((ref) => ref.weight > 0)
    .map((ref) => lhr.audits[ref.id])
    .filter((audit) => audit.score !== null && audit.score < 1)
    .map((audit) => `${audit.id} (${audit.score})`);
}

const lines = [];
let all_met = true;
const site = await serve_site(site_dir, { isolating: true });
try {
  if (report_dir) mkdirSync(report_dir, { recursive: true });
  for (const [page_name, path] of pages) {
    for (const [setting_name, config] of settings) {
      const label = `lighthouse, ${page_name}, ${setting_name}`;
      const lhr = await audit(`${site.url}${path}`, config, label);
      if (report_dir) {
        writeFileSync(join(report_dir, `${page_name.replace(' ', '_')}-${setting_name}.json`), JSON.stringify(lhr));
      }
      for (const category of goal_categories) {
        const score = Math.round(lhr.categories[category].score * 100);
        const met = score === 100;
        all_met &&= met;
        const missing = met ? '' : `; short: ${shortfalls(lhr, category).join(', ')}`;
        lines.push(`${label}: ${lhr.categories[category].title} ${score}${missing} (goal 100: ${met ? 'met' : 'MISSED'})`);
      }
      const shift = lhr.audits['cumulative-layout-shift'].numericValue;
      const shift_met = shift < layout_shift_goal;
      all_met &&= shift_met;
      lines.push(`${label}: cumulative layout shift ${shift.toFixed(3)} (goal under ${layout_shift_goal}: ${shift_met ? 'met' : 'MISSED'})`);
      lines.push(`${label}: performance ${Math.round(lhr.categories.performance.score * 100)} (no goal)`);
    }
  }
} finally {
  await site.close();
}
for (const line of lines) console.log(`web: ${line}`);
// A missed goal fails the run, as the other benchmarks do.
process.exitCode = all_met ? 0 : 1;
