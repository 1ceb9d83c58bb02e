// A real screen reader listening to Firefox: a desktop of its own (screen_reader_desktop.sh),
// Firefox on it with a fresh profile, keys typed as a pupil types them (xdotool), and what the
// pupil hears: the screen reader's debug log, its SPEECH OUTPUT lines.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { setTimeout as sleep } from 'node:timers/promises';

const support = dirname(fileURLToPath(import.meta.url));

// The Debian packages the screen reader's desktop takes, each with a file it installs.
const needed = [
  ['orca', '/usr/bin/orca'], ['espeak-ng', '/usr/bin/espeak-ng'],
  ['at-spi2-core', '/usr/libexec/at-spi-bus-launcher'], ['speech-dispatcher', '/usr/bin/speech-dispatcher'],
  ['speech-dispatcher-espeak-ng', '/usr/lib/speech-dispatcher-modules/sd_espeak-ng'],
  ['xdotool', '/usr/bin/xdotool'], ['dbus-x11', '/usr/bin/dbus-launch'],
  ['libglib2.0-bin', '/usr/bin/gsettings'], ['dbus', '/usr/bin/dbus-run-session'],
  ['firefox-esr', '/usr/bin/firefox-esr'], ['xvfb', '/usr/bin/Xvfb'],
];

export function missing_packages() {
  return needed.filter(([, file]) => !existsSync(file)).map(([name]) => name);
}

// A first run of Firefox that goes straight to the page: no welcome, no updates, no reports;
// German first, as a German pupil's browser asks for it.
const firefox_prefs = [
  ['intl.accept_languages', '"de-DE, de"'],
  ['browser.shell.checkDefaultBrowser', false],
  ['browser.startup.homepage_override.mstone', '"ignore"'],
  ['startup.homepage_welcome_url', '""'],
  ['browser.aboutwelcome.enabled', false],
  ['datareporting.policy.dataSubmissionEnabled', false],
  ['datareporting.healthreport.uploadEnabled', false],
  ['toolkit.telemetry.reportingpolicy.firstRun', false],
  ['app.update.disabledForTesting', true],
  ['browser.sessionstore.resume_from_crash', false],
  ['browser.tabs.warnOnClose', false],
  ['extensions.autoDisableScopes', 15],
].map(([name, value]) => `user_pref("${name}", ${value});\n`).join('');

function wait_for(what, check, timeout_ms) {
  const deadline = Date.now() + timeout_ms;
  return (async () => {
    for (;;) {
      const value = check();
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`${what}: not within ${timeout_ms} ms`);
      await sleep(100);
    }
  })();
}

// Kills a process group started detached, if it still runs.
function end_group(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  const ended = new Promise((resolve) => child.once('exit', resolve));
  try { process.kill(-child.pid, 'SIGTERM'); } catch { return Promise.resolve(); }
  const kill_timer = setTimeout(() => { try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ } }, 5000);
  return ended.finally(() => clearTimeout(kill_timer));
}

// The lines the pupil hears, from the log's byte `from` on: [{ at (seconds of the day), text }].
// A line's text may run over several lines of the log.
export function spoken_lines(log_text) {
  const heard = [];
  const pattern = /^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '([\s\S]*?)' ?(?:\{[^\n]*\})?$/gm;
  for (const match of log_text.matchAll(pattern)) {
    heard.push({ at: Number(match[1]) * 3600 + Number(match[2]) * 60 + Number(match[3]), text: match[4].replace(/\n {18}/g, '\n') });
  }
  return heard;
}

export class screen_reader_desktop {
  static async start() {
    const folder = mkdtempSync(join(tmpdir(), 'suite-screen-reader-'));
    const child = spawn('dbus-run-session', ['--', 'sh', join(support, 'screen_reader_desktop.sh'), folder,
      join(support, 'screen_reader_launcher.py')], { detached: true, stdio: ['pipe', 'ignore', 'inherit'] });
    const desktop = new screen_reader_desktop(folder, child);
    try {
      await wait_for('the screen reader\'s desktop', () => existsSync(join(folder, 'environment')), 60000);
    } catch (error) {
      await desktop.close();
      throw error;
    }
    const lines = readFileSync(join(folder, 'environment'), 'utf8').split('\n').filter(Boolean);
    desktop.environment = Object.fromEntries(lines.map((line) => [line.slice(0, line.indexOf('=')), line.slice(line.indexOf('=') + 1)]));
    return desktop;
  }

  constructor(folder, child) {
    this.folder = folder;
    this.child = child;
    this.log_file = join(folder, 'orca.log');
    this.firefox = null;
    this.profiles = 0;
  }

  log() {
    return existsSync(this.log_file) ? readFileSync(this.log_file, 'utf8') : '';
  }

  // Where the log stands now; what is heard from here on is spoken_since(mark).
  mark() {
    return this.log().length;
  }

  spoken_since(mark) {
    return spoken_lines(this.log().slice(mark));
  }

  // Waits until something matching `wanted` has been said since `mark` and then nothing more
  // for `quiet_ms`; or, without `wanted`, for the quiet alone. Returns what was said.
  async listen(mark, { wanted = null, quiet_ms = 2500, timeout_ms = 30000 } = {}) {
    const deadline = Date.now() + timeout_ms;
    let count = -1;
    let since = Date.now();
    for (;;) {
      const heard = this.spoken_since(mark);
      if (heard.length !== count) {
        count = heard.length;
        since = Date.now();
      }
      const found = wanted === null || heard.some(({ text }) => wanted(text));
      if (found && Date.now() - since >= quiet_ms) return heard;
      if (Date.now() > deadline) return heard;
      await sleep(100);
    }
  }

  run(command, args) {
    const result = spawnSync(command, args, { env: { ...process.env, ...this.environment }, encoding: 'utf8', timeout: 30000 });
    if (result.status !== 0) throw new Error(`${command} ${args.join(' ')}: ${result.stderr}`);
    return result.stdout;
  }

  // Firefox on this desktop with a fresh profile, showing `url`, its window focused.
  async open(url) {
    await this.close_firefox();
    this.profiles += 1;
    const profile = join(this.folder, `profile-${this.profiles}`);
    mkdirSync(profile);
    writeFileSync(join(profile, 'user.js'), firefox_prefs);
    this.firefox = spawn('firefox-esr', ['--no-remote', '--profile', profile, url], {
      detached: true, stdio: 'ignore',
      env: { ...process.env, ...this.environment, GNOME_ACCESSIBILITY: '1', MOZ_CRASHREPORTER_DISABLE: '1' },
    });
    const window = await wait_for('Firefox\'s window', () => {
      const found = spawnSync('xdotool', ['search', '--onlyvisible', '--pid', String(this.firefox.pid)],
                              { env: { ...process.env, ...this.environment }, encoding: 'utf8' });
      return found.stdout.trim().split('\n').filter(Boolean).pop();
    }, 60000);
    this.run('xdotool', ['windowfocus', '--sync', window]);
    return window;
  }

  // Types text as keys, a tenth of a second apart, as a pupil would.
  type(text) {
    this.run('xdotool', ['type', '--delay', '100', text]);
  }

  press(...keys) {
    this.run('xdotool', ['key', '--delay', '150', ...keys]);
  }

  async close_firefox() {
    if (this.firefox) await end_group(this.firefox);
    this.firefox = null;
  }

  async close() {
    await this.close_firefox();
    this.child.stdin.end();
    const ended = new Promise((resolve) => { if (this.child.exitCode !== null) resolve(); else this.child.once('exit', resolve); });
    await Promise.race([ended, sleep(10000)]);
    await end_group(this.child);
    if (!process.env.SUITE_KEEP_SCREEN_READER_LOG) rmSync(this.folder, { recursive: true, force: true });
  }
}
