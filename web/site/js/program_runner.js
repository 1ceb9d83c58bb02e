// The page's side of a running program: starts its Worker, passes typed bytes on, receives
// screens, and knows when the program waits with every typed key taken, or has ended.
import { words } from './words.js';

// A Worker ended by the Stop button counts as a program ended from outside, as a terminal's
// SIGTERM would end it: 128 + 15.
export const stopped_exit_code = 143;

export class program_runner {
  constructor(program, settings, handlers) {
    this.program = program;
    this.handlers = handlers;  // screen(frame), idle(), end(exit_code, messages, failure or null)
    this.glyphs = null;  // code page 437 as Unicode, from the program's module
    this.chunks_sent = 0;
    this.chunks_taken_when_waiting = -1;
    this.exit_code = null;
    this.messages = [];
    this.idle_waiters = [];
    this.worker = new Worker(new URL('./program_worker.js', import.meta.url), { type: 'module' });
    this.worker.onmessage = ({ data }) => this.receive(data);
    this.worker.onerror = (event) => this.fail(event.message || words.worker_failed);
    this.worker.postMessage({ type: 'start', program, settings });
  }

  receive(data) {
    if (data.type === 'screen') {
      this.chunks_taken_when_waiting = -1;
      this.handlers.screen({ ...data, glyphs: this.glyphs });
    } else if (data.type === 'glyphs') {
      this.glyphs = data.glyphs;
    } else if (data.type === 'waiting') {
      this.chunks_taken_when_waiting = data.chunks_received;
      if (this.idle) this.handlers.idle?.();
      this.settle();
    } else if (data.type === 'message') {
      this.messages.push(data.text);
    } else if (data.type === 'end') {
      this.end(data.exit_code);
    } else if (data.type === 'failure') {
      this.fail(data.text);
    }
  }

  end(exit_code, failure = null) {
    if (this.exit_code !== null) return;
    this.exit_code = exit_code;
    this.worker.terminate();
    this.handlers.end(exit_code, this.messages, failure);
    this.settle();
  }

  // The module or the Worker failed: the run ends as if stopped, reported as the failure.
  fail(text) {
    this.end(stopped_exit_code, text);
  }

  // Bytes as the keystroke table reads them.
  type(bytes) {
    if (this.exit_code !== null || bytes.length === 0) return;
    this.chunks_sent += 1;
    this.worker.postMessage({ type: 'keys', bytes });
  }

  stop() {
    this.end(stopped_exit_code);
  }

  get idle() {
    return this.exit_code !== null || this.chunks_taken_when_waiting === this.chunks_sent;
  }

  // Resolves once the program waits for a key with every typed byte taken, or has ended.
  settled() {
    return this.idle ? Promise.resolve() : new Promise((resolve) => this.idle_waiters.push(resolve));
  }

  settle() {
    if (!this.idle) return;
    const waiters = this.idle_waiters;
    this.idle_waiters = [];
    for (const resolve of waiters) resolve();
  }
}
