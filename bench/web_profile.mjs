// Where a program's time goes in the page: its Worker and the page's own thread sampled by
// Chromium's profiler (DevTools protocol, the Profiler domain on each target) from typing the
// keys to the next wait; prints the screens sent meanwhile, and per thread the functions by
// their own time and the time under each of the page's functions. The samples start a moment
// before the keys arrive, which shows as idle time (or as the key ring's wait). A module built
// with names (--profiling-funcs) names its functions; without, they show as wasm-function[N].
// A diagnosis, with no goal: bench/run does not call it.
// Usage: node bench/web_profile.mjs [program [keys [way]]]   (way: jspi or shared)
//   e.g. SUITE_SITE_DIR=build-web-profile/site node bench/web_profile.mjs recursive_sort '1000\r'
import { launch } from '../web/tests/support/browser.mjs';
import { site_dir } from '../web/tests/support/paths.mjs';
import { serve_site } from '../web/tests/support/site_server.mjs';
import { hide_promise_integration, new_page, run_url } from '../web/tests/support/suite_page.mjs';

const [program = 'recursive_sort', keys_argument = '1000\\r', way = 'jspi'] = process.argv.slice(2);
const keys = keys_argument.replaceAll('\\r', '\r');
const clock = '13:45:30.25';
const shown = 25;

// Own time (ms) of each function, and total time under each, from a CPU profile.
function times_of(profile) {
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const parent = new Map();
  for (const node of profile.nodes) for (const child of node.children ?? []) parent.set(child, node.id);
  const name_of = (node) => {
    const { functionName, url, lineNumber } = node.callFrame;
    const file = url ? url.slice(url.lastIndexOf('/') + 1) : '';
    return `${functionName || '(anonymous)'}${file ? ` ${file}:${lineNumber + 1}` : ''}`;
  };
  const own = new Map();
  const total = new Map();
  let all = 0;
  for (let i = 0; i < profile.samples.length; i += 1) {
    const ms = (profile.timeDeltas[i + 1] ?? 0) / 1000;
    all += ms;
    let node = nodes.get(profile.samples[i]);
    const name = name_of(node);
    own.set(name, (own.get(name) ?? 0) + ms);
    const seen = new Set();
    for (; node; node = nodes.get(parent.get(node.id))) {
      const outer = name_of(node);
      if (seen.has(outer)) continue;  // a recursion counts once
      seen.add(outer);
      total.set(outer, (total.get(outer) ?? 0) + ms);
    }
  }
  return { own, total, all };
}

const sorted = (map) => [...map].sort((a, b) => b[1] - a[1]);

const site = await serve_site(site_dir, { isolating: true });
const browser = await launch('chromium');
if (way === 'shared') hide_promise_integration(browser);
try {
  const page = await new_page(browser);
  // The screens that the Worker sends, counted as they arrive.
  await page.evaluateOnNewDocument(() => {
    window.screens_received = 0;
    const PageWorker = window.Worker;
    window.Worker = class extends PageWorker {
      constructor(...parameters) {
        super(...parameters);
        this.addEventListener('message', ({ data }) => {
          if (data.type === 'screen') window.screens_received += 1;
        });
      }
    };
  });
  const worker_ready = new Promise((resolve) => page.once('workercreated', resolve));
  await page.goto(run_url(site.url, program, { clock }));
  const worker = await worker_ready;
  await page.waitForFunction(() => window.suite && window.suite.screen() !== null);
  await page.evaluate(() => window.suite.settled());
  // The Worker (the program) and the page's own thread (screens drawn and turned into text).
  const sessions = [['the Worker', worker.client], ['the page', await page.createCDPSession()]];
  for (const [, session] of sessions) {
    await session.send('Profiler.enable');
    await session.send('Profiler.setSamplingInterval', { interval: 100 });  // microseconds
    await session.send('Profiler.start');
  }
  const before = await page.evaluate(() => window.screens_received);
  const wall_ms = await page.evaluate(async (text) => {
    const started = performance.now();
    window.suite.type(text);
    await window.suite.settled();
    return performance.now() - started;
  }, keys);
  const screens = await page.evaluate(() => window.screens_received) - before;
  console.log(`${program} ${JSON.stringify(keys)} (${way}): ${wall_ms.toFixed(0)} ms in the page, ${screens} screens sent`);
  for (const [thread, session] of sessions) {
    const { profile } = await session.send('Profiler.stop');
    const { own, total, all } = times_of(profile);
    console.log(`${thread}, ${all.toFixed(0)} ms sampled; own time:`);
    for (const [name, t] of sorted(own).slice(0, shown)) {
      console.log(`  ${t.toFixed(1).padStart(8)} ms ${(100 * t / all).toFixed(1).padStart(5)} %  ${name}`);
    }
    console.log(`${thread}, total time under the page's functions and the glue's imports:`);
    for (const [name, t] of sorted(total).filter(([name]) => /\.m?js:/.test(name)).slice(0, shown)) {
      console.log(`  ${t.toFixed(1).padStart(8)} ms ${(100 * t / all).toFixed(1).padStart(5)} %  ${name}`);
    }
  }
} finally {
  await browser.close();
  await site.close();
}
