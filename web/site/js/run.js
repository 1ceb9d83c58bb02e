// The run page: one program on the screen, its keys, Stop, and at its end its exit code with
// the offer to start again or go back to the menu. window.suite lets scripts read the screen
// and type.
import { listen_for_keys } from './keyboard_input.js';
import { catalogue } from './catalogue.js';
import { exit_stopped } from './exit_codes.js';
import { program_runner } from './program_runner.js';
import { query_key_bytes, text_bytes } from './keys.js';
import { font_family, screen_canvas } from './screen_canvas.js';
import { dump_of } from './screen_frame.js';
import { chosen_way } from './wait_strategy.js';
import { words } from './words.js';

const parameters = new URLSearchParams(location.search);
const program = catalogue.find(({ name }) => name === parameters.get('program')) ?? null;
const settings = { clock: parameters.get('clock'), attribute: parameters.get('attribute') };

const canvas = document.getElementById('screen');
const status = document.getElementById('status');
const stop_button = document.getElementById('stop');
const restart_button = document.getElementById('restart');
const view = new screen_canvas(canvas);
const fit = () => {
  const box = document.getElementById('screen-box');
  view.fit(box.clientWidth, box.clientHeight);
};
window.addEventListener('resize', fit);

const way = chosen_way();
let runner = null;
let last_frame = null;

function say(text) {
  status.textContent = text;
}

function start(first_keys) {
  if (runner) runner.stop();
  last_frame = null;
  stop_button.hidden = false;
  restart_button.hidden = true;
  say(words.running);
  runner = new program_runner(program.name, settings, {
    screen(frame) {
      if (!last_frame) performance.mark('first-screen');
      last_frame = frame;
      view.show(frame);
    },
    end(exit_code, messages, failure) {
      stop_button.hidden = true;
      restart_button.hidden = false;
      let ending = words.ended;
      if (failure !== null) ending = words.failed(failure);
      else if (exit_code === exit_stopped) ending = words.stopped;
      say(words.at_end(ending, exit_code, messages));
    },
  }, way);
  runner.type(first_keys);
}

function screen_now() {
  if (!last_frame) return null;
  return { ...dump_of(last_frame), exit_code: runner.exit_code };
}

window.suite = {
  screen: screen_now,
  type: (text) => runner && runner.type(text_bytes(text)),
  // Resolves once the program waits for a key with every typed key taken, or has ended.
  settled: () => (runner ? runner.settled() : Promise.resolve()),
  // What the canvas shows, cell by cell.
  rendered: () => view.rendered(),
  // How the program waits: 'jspi' or 'shared' (wait_strategy.js), null when it cannot run.
  way,
};

if (!program) {
  say(words.no_such_program);
  stop_button.hidden = true;
} else if (way === null) {
  say(words.no_way_to_wait);
  stop_button.hidden = true;
} else {
  document.title = words.title(program.name);
  document.getElementById('program-name').textContent = program.name;
  const focus_keys = listen_for_keys(canvas, document.getElementById('keys'),
                                     (bytes) => runner && runner.type(bytes));
  // After a button the keys go to the program again, not to the button.
  // Stop before the program has started (the font still loading) has nothing to stop.
  stop_button.addEventListener('click', () => { runner?.stop(); focus_keys(); });
  restart_button.addEventListener('click', () => { start(new Uint8Array(0)); focus_keys(); });
  await document.fonts.load(`16px ${font_family}`);
  fit();
  start(query_key_bytes(location.search));
}
