// The page's side of a running program: starts its Worker, passes typed bytes on, receives
// screens, and knows when the program waits with every typed key taken, or has ended.
import { exit_stopped } from './exit_codes.js';
import { glyphs } from './glyphs.js';
import { key_ring_writer, new_key_ring } from './key_ring.js';
import { ways } from './wait_strategy.js';
import { language, words } from './words.js';
import { to_page, to_worker } from './worker_messages.js';

export class program_runner {
  // `way`: how the Worker waits (wait_strategy.js); through shared memory the keys go by a ring.
  constructor(program, settings, handlers, way = ways.promise_integration) {
    this.program = program;
    // screen(frame), idle(), end(exit_code, refused setting's variable or null, failure or null)
    this.handlers = handlers;
    this.keys_sent = 0;  // keys messages posted to the Worker
    // How many of them the Worker had taken when it settled; null when it has not since its
    // last screen.
    this.keys_taken_when_settled = null;
    this.exit_code = null;
    this.refused_variable = null;
    this.settled_waiters = [];
    // Named by the page's language, which its words take.
    this.worker = new Worker(new URL('./program_worker.js', import.meta.url), { type: 'module', name: language });
    this.worker.onmessage = ({ data }) => this.receive(data);
    this.worker.onerror = (event) => this.fail(event.message || words.worker_failed);
    const key_ring = way === ways.shared_memory ? new_key_ring() : null;
    this.key_ring = key_ring && new key_ring_writer(key_ring);
    this.worker.postMessage({ type: to_worker.start, program, settings, way, key_ring });
  }

  receive(data) {
    if (data.type === to_page.screen) {
      this.keys_taken_when_settled = null;
      this.handlers.screen({ ...data, glyphs });
    } else if (data.type === to_page.settled) {
      this.keys_taken_when_settled = data.keys_received;
      if (this.is_settled) this.handlers.idle?.();
      this.settle();
    } else if (data.type === to_page.refused_setting) {
      this.refused_variable = data.variable;
    } else if (data.type === to_page.end) {
      this.end(data.exit_code);
    } else if (data.type === to_page.failure) {
      this.fail(data.text);
    }
  }

  end(exit_code, failure = null) {
    if (this.exit_code !== null) return;
    this.exit_code = exit_code;
    this.worker.terminate();
    this.handlers.end(exit_code, this.refused_variable, failure);
    this.settle();
  }

  // The module or the Worker failed: the run ends as if stopped, reported as the failure.
  fail(text) {
    this.end(exit_stopped, text);
  }

  // Bytes as the keystroke table reads them.
  type(bytes) {
    if (this.exit_code !== null || bytes.length === 0) return;
    if (this.key_ring) {
      if (!this.key_ring.write(bytes)) return;  // more than a ring's worth typed ahead
    } else {
      this.worker.postMessage({ type: to_worker.keys, bytes });
    }
    this.keys_sent += 1;
  }

  // The Stop button ends the program from outside, as a terminal's SIGTERM would.
  stop() {
    this.end(exit_stopped);
  }

  // The program has ended, or it waits for a key with every key typed taken: the Worker
  // settled with every keys message sent, and has sent no screen since.
  get is_settled() {
    return this.exit_code !== null || this.keys_taken_when_settled === this.keys_sent;
  }

  // For the page's scripts and tests: resolves once the program has settled, so that the
  // screen they read is the one it waits on.
  settled() {
    return this.is_settled ? Promise.resolve()
                           : new Promise((resolve) => this.settled_waiters.push(resolve));
  }

  settle() {
    if (!this.is_settled) return;
    const waiters = this.settled_waiters;
    this.settled_waiters = [];
    for (const resolve of waiters) resolve();
  }
}
