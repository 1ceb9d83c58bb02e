// Runs one program of the suite inside this Worker, waiting in one of two ways (the page chooses,
// wait_strategy.js). Through JavaScript Promise Integration the program's waits (for a key, a
// delay, a frame's pause) return promises that suspend it, so that this Worker's event loop takes
// the page's keys meanwhile. Through shared memory the keys arrive in a ring (key_ring.js) and
// the waits block this Worker with Atomics.wait; a frame's pause is then needed for nothing.
import loadSuite from '../suite.mjs';
import { key_ring_reader, sleep_thread } from './key_ring.js';
import { ways } from './wait_strategy.js';
import { to_page, to_worker } from './worker_messages.js';
import { setting_variables } from './setting_variables.js';
import { words } from './words.js';

// The imports that may suspend the program (console/src/device/web/web_imports.js).
const suspending_imports = ['web_wait_for_input', 'web_sleep', 'web_yield'];

const typed = [];  // Uint8Arrays typed and not yet taken, oldest first
let wake_waiter = null;
let ended = false;

const yield_channel = new MessageChannel();
let yield_resolvers = [];
yield_channel.port1.onmessage = () => {
  const resolvers = yield_resolvers;
  yield_resolvers = [];
  for (const resolve of resolvers) resolve();
};

// Settled, for the page's scripts and tests (program_runner.settled()): the program waits for
// a key (read_key, a line, a key_pressed poll) and has taken every key typed, none held back as
// the start of an escape sequence. The device says so when it waits (web_wait_for_input's
// `settled`); with no typed bytes left here either, the Worker posts
// to_page.settled once, its keys_received counting the to_worker.keys messages it has received, so that the page can tell whether keys
// it sent since are still on their way. A screen sent or keys received end the settled state
// until the program says so again.
let keys_received = 0;
let settled_reported = false;

// `count`: the keys messages received so far (as the shared-memory ring counts them there).
function report_settled(count = keys_received) {
  if (!settled_reported) {
    settled_reported = true;
    postMessage({ type: to_page.settled, keys_received: count });
  }
}

const bridge = {
  show(cells, column, row, text_attribute, beeps, elapsed_ms, scroll_count, line_start, scrolled_cells) {
    settled_reported = false;
    postMessage({ type: to_page.screen, cells, cursor: [column, row], text_attribute, beeps,
                  elapsed_ms, scroll_count, line_start, scrolled_cells },
                [cells.buffer, scrolled_cells.buffer]);
  },
  finish(exit_code) {
    ended = true;
    postMessage({ type: to_page.end, exit_code });
  },
  refused_setting(variable) {
    postMessage({ type: to_page.refused_setting, variable });
  },
  take_input(target) {
    let count = 0;
    while (typed.length > 0 && count < target.length) {
      const chunk = typed[0];
      const part = Math.min(chunk.length, target.length - count);
      target.set(chunk.subarray(0, part), count);
      count += part;
      if (part === chunk.length) typed.shift();
      else typed[0] = chunk.subarray(part);
    }
    return count;
  },
  wait_for_input(timeout_ms, settled) {
    if (typed.length > 0) return 1;
    if (settled) report_settled();
    return new Promise((resolve) => {
      let timer = null;
      wake_waiter = () => {
        clearTimeout(timer);
        resolve(1);
      };
      if (timeout_ms >= 0) {
        timer = setTimeout(() => {
          wake_waiter = null;
          resolve(0);
        }, timeout_ms);
      }
    });
  },
  sleep(milliseconds) {
    return new Promise((resolve) => setTimeout(resolve, milliseconds));
  },
  yield_to_page() {
    return new Promise((resolve) => {
      yield_resolvers.push(resolve);
      yield_channel.port2.postMessage(null);
    });
  },
};

// The bridge's waits and key taking through shared memory: the ring in place of messages.
function shared_memory_bridge(ring) {
  return {
    ...bridge,
    take_input(target) {
      const count = ring.take(target);
      if (count > 0) settled_reported = false;
      return count;
    },
    wait_for_input(timeout_ms, settled) {
      if (ring.waiting()) return 1;
      if (settled) {
        const taken = ring.messages_taken();
        if (taken !== null) report_settled(taken);
      }
      return ring.wait(timeout_ms) ? 1 : 0;
    },
    sleep(milliseconds) {
      sleep_thread(milliseconds);
    },
    yield_to_page() {},
  };
}

function receive_keys(bytes) {
  typed.push(bytes);
  keys_received += 1;
  settled_reported = false;
  if (wake_waiter) {
    const wake = wake_waiter;
    wake_waiter = null;
    wake();
  }
}

function environment_from(settings) {
  const environment = {};
  if (settings.clock !== null) environment[setting_variables.clock] = settings.clock;
  if (settings.attribute !== null) environment[setting_variables.attribute] = settings.attribute;
  return environment;
}

async function run(program, settings, way, key_ring) {
  const shared = way === ways.shared_memory;
  let raw_exports = null;
  const suite = await loadSuite({
    web_bridge: shared ? shared_memory_bridge(new key_ring_reader(key_ring)) : bridge,
    noInitialRun: true,
    print: () => {},
    printErr: () => {},  // a refusal's message comes as to_page.refused_setting
    preRun: [(module) => Object.assign(module.ENV, environment_from(settings))],
    instantiateWasm(imports, receive_instance) {
      // The glue may give one object of functions under several module names.
      for (const functions of shared ? [] : new Set(Object.values(imports))) {
        for (const name of suspending_imports) {
          if (name in functions) functions[name] = new WebAssembly.Suspending(functions[name]);
        }
      }
      WebAssembly.instantiateStreaming(fetch(new URL('../suite.wasm', import.meta.url)), imports)
        .then(({ instance, module }) => {
          raw_exports = instance.exports;
          receive_instance(instance, module);
        })
        .catch((error) => postMessage({ type: to_page.failure, text: String(error) }));
      return {};
    },
  });
  let index = -1;
  for (let i = 0; i < suite._suite_program_count(); i += 1) {
    if (suite.UTF8ToString(suite._suite_program_name(i)) === program) index = i;
  }
  if (index < 0) {
    postMessage({ type: to_page.failure, text: words.not_in_module(program) });
    return;
  }
  const exit_code = shared ? raw_exports.suite_run(index)
                           : await WebAssembly.promising(raw_exports.suite_run)(index);
  if (!ended) bridge.finish(exit_code);  // a refused setting ends before the device starts
}

onmessage = ({ data }) => {
  if (data.type === to_worker.keys) {
    receive_keys(data.bytes);
  } else if (data.type === to_worker.start) {
    run(data.program, data.settings, data.way, data.key_ring).catch((error) => {
      postMessage({ type: to_page.failure, text: String(error && error.message ? error.message : error) });
    });
  }
};
