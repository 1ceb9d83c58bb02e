// The run page: one program on the screen and as text, its keys, Stop, and at its end how it
// ended in plain words, with the offer to start it again or go back to the menu.
// window.suite lets scripts read the screen and type.
import { listen_for_keys } from './keyboard_input.js';
import { catalogue } from './catalogue.js';
import { ending_of } from './ending.js';
import { program_runner } from './program_runner.js';
import { query_key_bytes, text_bytes } from './keys.js';
import { font_family, screen_canvas } from './screen_canvas.js';
import { dump_of } from './screen_frame.js';
import { rows } from './screen_facts.js';
import { screen_text } from './screen_text.js';
import { chosen_way } from './wait_strategy.js';
import { words } from './words.js';

// A program that has not waited for this long after a key or a screen is computing.
const computing_after_ms = 300;

const parameters = new URLSearchParams(location.search);
const program = catalogue.find(({ name }) => name === parameters.get('program')) ?? null;
const settings = { clock: parameters.get('clock'), attribute: parameters.get('attribute') };

const element = (id) => document.getElementById(id);
const canvas = element('screen');
const frame_element = element('screen-frame');
const field = element('keys');
const status = element('status');
const stop_button = element('stop');
const restart_button = element('restart');
const copy_button = element('copy');
const view = new screen_canvas(canvas);
const text = new screen_text(element('screen-text'), element('news'), field);

// The screen as large as its box allows; its text laid over it cell on cell.
const fit = () => {
  const box = element('screen-box');
  const { width, height } = view.fit(box.clientWidth, box.clientHeight);
  frame_element.style.width = `${width}px`;
  frame_element.style.height = `${height}px`;
  frame_element.style.setProperty('--cell-height', `${height / rows}px`);
  document.body.classList.add('fitted');
};
window.addEventListener('resize', fit);
fit();

const way = chosen_way();
let runner = null;
// The last screen as the dumps have it (rows, cursor, attributes), for the text and for scripts;
// and as the text reads it, with how far the screen has scrolled and where the typed line starts.
let last_screen = null;
let text_screen = null;
let computing_timer = null;

// The status line: the words, and in small print after them the exit code.
function say(words_text, exit_code = null) {
  if (exit_code === null) {
    if (status.textContent !== words_text) status.textContent = words_text;
    return;
  }
  const code = document.createElement('small');
  code.textContent = `(${words.exit_code(exit_code)})`;
  status.replaceChildren(words_text, ' ', code);
}

const running = () => runner !== null && runner.exit_code === null;

// Busy since a key or a screen: "rechnet" once that lasts, "wartet" at the next wait.
function busy() {
  if (computing_timer === null) {
    computing_timer = setTimeout(() => {
      computing_timer = null;
      if (running() && !runner.is_settled) say(words.computing);
    }, computing_after_ms);
  }
}

function waiting() {
  clearTimeout(computing_timer);
  computing_timer = null;
  if (!running()) return;
  say(words.waiting);
  if (text_screen) text.waited(text_screen);
}

function type(bytes) {
  if (!running() || bytes.length === 0) return;
  text.typed_keys(bytes);
  runner.type(bytes);
  busy();
}

function start(first_keys) {
  if (runner) runner.stop();
  last_screen = null;
  text_screen = null;
  text.reset();
  stop_button.hidden = false;
  restart_button.hidden = true;
  say(words.loading);
  runner = new program_runner(program.name, settings, {
    screen(frame) {
      if (!last_screen) performance.mark('first-screen');
      last_screen = dump_of(frame);
      text_screen = { ...last_screen, scroll_count: frame.scroll_count, line_start: frame.line_start };
      view.show(frame);
      text.show(text_screen);
      busy();
    },
    idle: waiting,
    end(exit_code, refused_variable, failure) {
      clearTimeout(computing_timer);
      computing_timer = null;
      stop_button.hidden = true;
      restart_button.hidden = false;
      if (text_screen) text.waited(text_screen);
      text.set_typed('');
      const ending = ending_of(exit_code, refused_variable, failure);
      say(ending.text, ending.exit_code);
    },
  }, way);
  type(first_keys);
}

function screen_now() {
  if (!last_screen) return null;
  return { ...last_screen, exit_code: runner.exit_code };
}

window.suite = {
  screen: screen_now,
  type: (keys) => type(text_bytes(keys)),
  // Resolves once the program waits for a key with every typed key taken, or has ended.
  settled: () => (runner ? runner.settled() : Promise.resolve()),
  // What the canvas shows, cell by cell.
  rendered: () => view.rendered(),
  // How the program waits: 'jspi' or 'shared' (wait_strategy.js), null when it cannot run.
  way,
};

element('way-out').textContent = words.way_out;
element('turn').textContent = words.turn_phone;
field.setAttribute('aria-label', words.keys_label);
const copy_label = copy_button.textContent;
copy_button.addEventListener('click', async () => {
  await navigator.clipboard.writeText(text.text());
  copy_button.textContent = words.copied;
  setTimeout(() => { copy_button.textContent = copy_label; }, 2000);
});

// The page cannot run a program: it says why, and the menu is one link away.
function cannot_run(heading, reason) {
  element('heading').textContent = heading;
  element('screen-box').hidden = true;
  for (const id of ['stop', 'restart', 'copy', 'way-out', 'turn']) element(id).hidden = true;
  const link = document.createElement('a');
  link.href = 'index.html';
  link.textContent = words.back_to_menu;
  status.replaceChildren(reason, ' ', link);
}

if (!program) {
  cannot_run(words.no_such_program_heading, words.no_such_program(parameters.get('program')));
} else if (way === null) {
  cannot_run(words.site, words.no_way_to_wait);
} else {
  document.title = words.title(program.name);
  element('heading').textContent = words.heading(program.description, program.name);
  const focus_keys = listen_for_keys(frame_element, field, {
    running, type, shown: () => text.typed, way_out: () => stop_button.focus(),
  });
  // After Stop, the keys go to Neu starten, which takes its place; after Neu starten, to the
  // program again.
  // Stop before the program has started (the font still loading) has nothing to stop.
  stop_button.addEventListener('click', () => {
    if (!running()) return;
    runner.stop();
    restart_button.focus();
  });
  restart_button.addEventListener('click', () => { start(new Uint8Array(0)); focus_keys(); });
  await document.fonts.load(`16px ${font_family}`);
  fit();
  start(query_key_bytes(location.search));
}
