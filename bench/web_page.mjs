// The page in headless Chromium against the native build, in one run: two long computations,
// the time to the first screen, the page's answer to a key while a program computes, the CPU
// of a program waiting for a key, the menu's reload offline, and the size of the site gzipped;
// the long computations and the first screen also through shared memory in Chromium (with
// JSPI hidden), in Firefox and in WebKit (WebKitGTK's MiniBrowser, through shared memory).
// Each figure with its goal.
// Usage: node bench/web_page.mjs (after the default and the web builds; npm ci in web/tests).
import { spawnSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch } from '../web/tests/support/browser.mjs';
import { native_bin, site_dir } from '../web/tests/support/paths.mjs';
import { serve_site } from '../web/tests/support/site_server.mjs';
import { hide_promise_integration, new_page, run_url } from '../web/tests/support/suite_page.mjs';
import { webkit_browser } from '../web/tests/support/webkit.mjs';

const clock = '13:45:30.25';
const rounds = 3;

function native_ms(program, keys) {
  const started = process.hrtime.bigint();
  spawnSync(join(native_bin, program), [], {
    input: keys, env: { ...process.env, CONSOLE_CLOCK: clock, CONSOLE_DUMP: 'json' },
  });
  return Number(process.hrtime.bigint() - started) / 1e6;
}

async function open(context, url, program) {
  const page = await new_page(context);
  await page.goto(run_url(url, program, { clock }));
  await page.waitForFunction(() => window.suite && window.suite.screen() !== null);
  await page.evaluate(() => window.suite.settled());
  return page;
}

// From typing the keys to the program's next wait for a key, measured in the page.
async function page_ms(context, url, program, keys) {
  const page = await open(context, url, program);
  const ms = await page.evaluate(async (text) => {
    const started = performance.now();
    window.suite.type(text);
    await window.suite.settled();
    return performance.now() - started;
  }, keys);
  await page.close();
  return ms;
}

async function first_screen_ms(browser, url) {
  const context = await browser.createBrowserContext();  // nothing cached
  const page = await new_page(context);
  await page.goto(run_url(url, 'fibonacci_terms'));
  await page.waitForFunction(() => performance.getEntriesByName('first-screen').length > 0);
  const ms = await page.evaluate(() => performance.getEntriesByName('first-screen')[0].startTime);
  await context.close();
  return ms;
}

// From a key press to the page's next frame, while divisor_list computes.
async function key_reaction_ms(context, url) {
  const page = await open(context, url, 'divisor_list');
  await page.evaluate(() => {
    window.reactions = [];
    window.addEventListener('keydown', (event) => {
      requestAnimationFrame(() => window.reactions.push(performance.now() - event.timeStamp));
    }, true);
    window.suite.type('2147483647\r');
  });
  for (let i = 0; i < 10; i += 1) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    await page.keyboard.press('Shift');
  }
  const reactions = await page.evaluate(() => window.reactions);
  const still_computing = await page.evaluate(() => window.suite.screen().exit_code === null &&
                                                    !window.suite.screen().rows[24].trim());
  await page.close();
  return { worst: Math.max(...reactions), count: reactions.length, still_computing };
}

// CPU ticks of the browser's processes, and of their Worker threads (the program), each by its
// process (pid) or thread (pid/tid), so that one that ended between two looks is left out.
function browser_cpu_ticks(root_pid) {
  const children = new Map();
  const times = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
      times.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch { /* a process that ended meanwhile */ }
  }
  const processes = new Map();
  const workers = new Map();
  const pending = [root_pid];
  while (pending.length > 0) {
    const pid = pending.pop();
    if (times.has(pid)) processes.set(pid, times.get(pid));
    add_worker_thread_ticks(pid, workers);
    pending.push(...(children.get(pid) ?? []));
  }
  return { processes, workers };
}

function add_worker_thread_ticks(pid, workers) {
  try {
    for (const task of readdirSync(`/proc/${pid}/task`)) {
      const stat = readFileSync(`/proc/${pid}/task/${task}/stat`, 'utf8');
      if (!/\(DedicatedWorker/.test(stat)) continue;
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      workers.set(`${pid}/${task}`, Number(fields[11]) + Number(fields[12]));
    }
  } catch { /* a process that ended meanwhile */ }
}

// The ms of CPU between two looks: of those still there at the second, new ones whole.
function cpu_ms_between(before, after) {
  let ticks = 0;
  for (const [key, now] of after) ticks += now - (before.get(key) ?? 0);
  return ticks * 10;  // 100 ticks a second
}

async function waiting_cpu_percent(browser, context, url, program, keys) {
  const page = await open(context, url, program);
  await page.evaluate((text) => { window.suite.type(text); return window.suite.settled(); }, keys);
  const pid = browser.process().pid;
  const before = browser_cpu_ticks(pid);
  const seconds = 5;
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = browser_cpu_ticks(pid);
  await page.close();
  return { all: cpu_ms_between(before.processes, after.processes) / (seconds * 10),
           worker: cpu_ms_between(before.workers, after.workers) / (seconds * 10) };
}

function site_gzipped_bytes(folder) {
  let total = 0;
  for (const entry of readdirSync(folder)) {
    const path = join(folder, entry);
    total += statSync(path).isDirectory() ? site_gzipped_bytes(path) : gzipSync(readFileSync(path), { level: 9 }).length;
  }
  return total;
}

const figures = [];
const best = (values) => Math.min(...values);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The same in WebKit, whose page waits through shared memory.
async function webkit_page_ms(webkit, url, program, keys) {
  await webkit.navigate(run_url(url, program, { clock }));
  await webkit.wait_for(() => window.suite && window.suite.screen() !== null);
  await webkit.evaluate_async(() => window.suite.settled());
  return webkit.evaluate_async(async (text) => {
    const started = performance.now();
    window.suite.type(text);
    await window.suite.settled();
    return performance.now() - started;
  }, keys);
}

async function webkit_first_screen_ms(webkit, url) {
  await webkit.navigate(run_url(url, 'fibonacci_terms'));
  await webkit.wait_for(() => performance.getEntriesByName('first-screen').length > 0);
  return webkit.evaluate(() => performance.getEntriesByName('first-screen')[0].startTime);
}

// The menu reloaded with the network off, after one visit has stored the site.
async function offline_reload_ms(context, url) {
  const page = await context.newPage();
  await page.goto(`${url}/`);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  await page.setOfflineMode(true);
  const times = [];
  for (let i = 0; i < 5; i += 1) {
    const started = Date.now();
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => document.querySelectorAll('#programs a').length > 0);
    times.push(Date.now() - started);
  }
  await page.close();
  return median(times);
}

// The long computations, each with its goal by engine: a recursion's calls cost WebKit more than
// the others, however small the procedure; divisor_list calls nothing in its loop.
const long_runs = [
  ['divisor_list', '2147483647\r', { chromium: 1.1, firefox: 1.1, webkit: 1.1 }],
  ['recursive_sort', '1000\r', { chromium: 1.5, firefox: 1.5, webkit: 1.75 }],
];
const first_screen_goal_ms = 150;

// The long computations and the first screen in one engine and way.
async function way_figures(engine, way, run_ms, first_ms) {
  const label = `${engine}, ${way}`;
  for (const [program, keys, goals] of long_runs) {
    const native = [];
    const page = [];
    for (let i = 0; i < rounds; i += 1) {
      native.push(native_ms(program, keys));
      page.push(await run_ms(program, keys));
    }
    const ratio = best(page) / best(native);
    const goal = goals[engine];
    figures.push([`${label}: ${program} ${JSON.stringify(keys)}`, `page ${best(page).toFixed(0)} ms, native ${best(native).toFixed(0)} ms: ${ratio.toFixed(2)}x`, `at most ${goal}x`, ratio <= goal]);
  }
  const first = [];
  for (let i = 0; i < 5; i += 1) first.push(await first_ms());
  figures.push([`${label}: navigation to the first screen`, `${median(first).toFixed(0)} ms (median of 5)`, `under ${first_screen_goal_ms} ms`, median(first) < first_screen_goal_ms]);
}

const site = await serve_site(site_dir, { isolating: true });
const browser = await launch('chromium');
const context = browser.defaultBrowserContext();
try {
  await way_figures('chromium', 'JSPI', (program, keys) => page_ms(context, site.url, program, keys),
                    () => first_screen_ms(browser, site.url));
  const reaction = await key_reaction_ms(context, site.url);
  figures.push(['a key while divisor_list computes', `${reaction.worst.toFixed(1)} ms to the next frame (worst of ${reaction.count}${reaction.still_computing ? ', all during the computation' : ''})`, 'under 50 ms', reaction.worst < 50]);
  for (const [what, program, keys] of [['in a key_pressed loop (divisor_list)', 'divisor_list', '12\r'],
                                       ['waiting for a line (gcd_recursive)', 'gcd_recursive', '']]) {
    const cpu = await waiting_cpu_percent(browser, context, site.url, program, keys);
    figures.push([`CPU ${what}`, `program's Worker ${cpu.worker.toFixed(1)} % of a core (whole headless browser ${cpu.all.toFixed(1)} %)`, 'under 5 %', cpu.worker < 5]);
  }
  const offline = await offline_reload_ms(context, site.url);
  figures.push(['the menu reloaded offline', `${offline} ms (median of 5)`, 'under 300 ms', offline < 300]);

  const shared = await launch('chromium');
  try {
    hide_promise_integration(shared);
    await way_figures('chromium', 'shared memory',
                      (program, keys) => page_ms(shared.defaultBrowserContext(), site.url, program, keys),
                      () => first_screen_ms(shared, site.url));
  } finally {
    await shared.close();
  }
  const firefox = await launch('firefox');
  try {
    await way_figures('firefox', 'JSPI', (program, keys) => page_ms(firefox.defaultBrowserContext(), site.url, program, keys),
                      () => first_screen_ms(firefox, site.url));
  } finally {
    await firefox.close();
  }
  const webkit = await webkit_browser.launch();
  try {
    await way_figures('webkit', 'shared memory', (program, keys) => webkit_page_ms(webkit, site.url, program, keys),
                      () => webkit_first_screen_ms(webkit, site.url));
  } finally {
    await webkit.close();
  }
  const size = site_gzipped_bytes(site_dir);
  figures.push(['the whole site, gzipped', `${(size / 1024).toFixed(0)} KB`, 'under 600 KB', size < 600 * 1024]);
} finally {
  await browser.close();
  await site.close();
}
for (const [what, figure, goal, met] of figures) {
  console.log(`web: ${what}: ${figure} (goal ${goal}: ${met ? 'met' : 'MISSED'})`);
}
// A missed goal fails the run, as the native benchmarks do.
process.exitCode = figures.every(([, , , met]) => met) ? 0 : 1;
