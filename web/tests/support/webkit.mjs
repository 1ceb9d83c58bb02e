// WebKitGTK's MiniBrowser driven through WebKitWebDriver under a virtual X display (Xvfb), by a
// small WebDriver client. Its environment turns on SharedArrayBuffer, which WebKit's GLib
// builds leave off (Safari has it under cross-origin isolation).
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:net';

export const minibrowser = process.env.SUITE_MINIBROWSER ??
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function free_port() {
  return new Promise((resolve) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Every process below the pid, by /proc's parent links.
function descendants(pid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const parent = Number(readFileSync(`/proc/${entry}/stat`, 'utf8').replace(/^.*\) \S+ /, '').split(' ')[0]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // ended meanwhile
    }
  }
  const found = [];
  const pending = [pid];
  while (pending.length > 0) {
    for (const child of children.get(pending.pop()) ?? []) {
      found.push(child);
      pending.push(child);
    }
  }
  return found;
}

function end_process(pid) {
  try {
    process.kill(pid, 'SIGKILL');
  } catch {
    // already gone
  }
}

// A virtual X display of Xvfb's own choosing, so that runs side by side never share one, nor
// trip over another's lock file: the server and its display once it is ready.
function start_xvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    let written = '';
    const timer = setTimeout(() => { end_process(xvfb.pid); reject(new Error('Xvfb gave no display')); }, 20000);
    xvfb.stdout.on('data', (bytes) => {
      written += bytes;
      if (!written.includes('\n')) return;
      clearTimeout(timer);
      resolve({ xvfb, display: `:${written.trim()}` });
    });
    xvfb.once('exit', () => { clearTimeout(timer); reject(new Error('Xvfb ended')); });
  });
}

// How long the driver may take to open the browser for a session.
const session_start_ms = 30000;

export class webkit_browser {
  // The browser on a display of its own; tried afresh a second time where it does not come up.
  static async launch() {
    try {
      return await webkit_browser.launch_once();
    } catch {
      return webkit_browser.launch_once();
    }
  }

  static async launch_once() {
    const { xvfb, display } = await start_xvfb();
    const port = await free_port();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
      stdio: 'ignore', env: { ...process.env, DISPLAY: display, JSC_useSharedArrayBuffer: '1', LANGUAGE: 'de' },
    });
    const browser = new webkit_browser(xvfb, driver, `http://127.0.0.1:${port}`);
    for (let attempt = 0; ; attempt += 1) {
      try {
        await browser.start_session();
        return browser;
      } catch (error) {
        if (attempt > 40 || error.name === 'TimeoutError') {
          await browser.close();
          throw error;
        }
        await wait(250);
      }
    }
  }

  constructor(xvfb, driver, url) {
    this.xvfb = xvfb;
    this.driver = driver;
    this.url = url;
    this.session = null;
  }

  async command(method, path, body, signal = undefined) {
    const response = await fetch(`${this.url}${path}`, {
      method, headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body), signal,
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${value?.error} ${value?.message}`);
    return value;
  }

  async start_session() {
    const { sessionId } = await this.command('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: minibrowser, args: ['--automation'] },
        },
      },
    }, AbortSignal.timeout(session_start_ms));
    this.session = `/session/${sessionId}`;
    await this.command('POST', `${this.session}/timeouts`, { script: 120000 });
  }

  navigate(url) {
    return this.command('POST', `${this.session}/url`, { url });
  }

  // Runs the function's source with the arguments in the page; its result.
  evaluate(fn, ...args) {
    return this.command('POST', `${this.session}/execute/sync`, { script: `return (${fn}).apply(null, arguments);`, args });
  }

  // Awaits the function's promise in the page (which must not reload meanwhile).
  evaluate_async(fn, ...args) {
    return this.command('POST', `${this.session}/execute/async`, {
      script: `const done = arguments[arguments.length - 1];
               Promise.resolve((${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
                 .then(done, (error) => done({ failed: String(error) }));`,
      args,
    });
  }

  async wait_for(fn, timeout_ms = 20000, ...args) {
    const deadline = Date.now() + timeout_ms;
    for (;;) {
      try {
        if (await this.evaluate(fn, ...args)) return;
      } catch {
        // the page is still loading
      }
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${fn}`);
      await wait(50);
    }
  }

  async screenshot() {
    return Buffer.from(await this.command('GET', `${this.session}/screenshot`), 'base64');
  }

  async close() {
    const left = [...descendants(this.driver.pid), ...descendants(this.xvfb.pid)];
    if (this.session) {
      await this.command('DELETE', this.session).catch(() => {});
    }
    for (const pid of [...left, this.driver.pid, this.xvfb.pid]) end_process(pid);
  }
}
