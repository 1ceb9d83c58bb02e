// The typed bytes in shared memory, from the page to a Worker that waits with Atomics.wait:
// one writer (the page), one reader (the Worker). The header's words count bytes written and
// read (modulo 2^32) and the page's key messages; the Worker waits on the written count.
const written = 0;
const read = 1;
const messages = 2;
const header_words = 4;
export const ring_bytes = 1 << 16;

export function new_key_ring() {
  return new SharedArrayBuffer(header_words * 4 + ring_bytes);
}

export class key_ring_writer {
  constructor(buffer) {
    this.header = new Int32Array(buffer, 0, header_words);
    this.data = new Uint8Array(buffer, header_words * 4, ring_bytes);
  }

  // Puts the bytes in as one message and wakes the Worker; false when there is no room.
  write(bytes) {
    const start = Atomics.load(this.header, written);
    const free = ring_bytes - ((start - Atomics.load(this.header, read)) >>> 0);
    if (bytes.length > free) return false;
    for (let i = 0; i < bytes.length; i += 1) this.data[((start >>> 0) + i) % ring_bytes] = bytes[i];
    // The bytes before their count, the count before the message's: a reader that sees a
    // message counted has its bytes too.
    Atomics.store(this.header, written, (start + bytes.length) | 0);
    Atomics.add(this.header, messages, 1);
    Atomics.notify(this.header, written);
    return true;
  }
}

export class key_ring_reader {
  constructor(buffer) {
    this.header = new Int32Array(buffer, 0, header_words);
    this.data = new Uint8Array(buffer, header_words * 4, ring_bytes);
  }

  waiting() {
    return Atomics.load(this.header, written) !== Atomics.load(this.header, read);
  }

  // The page's key messages whose bytes are all taken, when none wait: read the count before
  // looking at the bytes, as the writer counts after writing them. null while bytes wait.
  messages_taken() {
    const count = Atomics.load(this.header, messages);
    return this.waiting() ? null : count;
  }

  // Copies waiting bytes into the target; the count.
  take(target) {
    const end = Atomics.load(this.header, written);
    const start = Atomics.load(this.header, read);
    const count = Math.min((end - start) >>> 0, target.length);
    for (let i = 0; i < count; i += 1) target[i] = this.data[((start >>> 0) + i) % ring_bytes];
    Atomics.store(this.header, read, (start + count) | 0);
    return count;
  }

  // Waits until bytes wait or the milliseconds have passed (negative: no limit); true when
  // bytes wait.
  wait(timeout_ms) {
    const deadline = timeout_ms >= 0 ? performance.now() + timeout_ms : Infinity;
    for (;;) {
      const end = Atomics.load(this.header, written);
      if (end !== Atomics.load(this.header, read)) return true;
      const left = deadline - performance.now();
      if (left <= 0) return false;
      Atomics.wait(this.header, written, end, left === Infinity ? undefined : left);
    }
  }
}

// Sleeps the thread (a Worker's) for the milliseconds.
const sleeper = typeof SharedArrayBuffer === 'function' ? new Int32Array(new SharedArrayBuffer(4)) : null;
export function sleep_thread(milliseconds) {
  Atomics.wait(sleeper, 0, 0, milliseconds);
}
