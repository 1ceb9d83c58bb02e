// The run page: one program on the screen and as text, its keys, Stop, and at its end how it
// ended in plain words, with the offer to start it again or go back to the menu.
// For teachers: a link with the keys typed so far, the screen as a picture, the whole dialogue
// as text. window.suite lets scripts read the screen and type.
import { listen_for_keys } from './keyboard_input.js';
import { catalogue } from './catalogue.js';
import { take_early_worker } from './early_start.js';
import { ending_of } from './ending.js';
import { glyphs } from './glyphs.js';
import { offer_language_switch } from './language_switch.js';
import { link_with_keys } from './page_link.js';
import { png_of, save_file, svg_of } from './screen_picture.js';
import { transcript } from './transcript.js';
import { program_runner } from './program_runner.js';
import { query_key_bytes, text_bytes } from './keys.js';
import { font_family, screen_canvas } from './screen_canvas.js';
import { dump_of } from './screen_frame.js';
import { rows } from './screen_facts.js';
import { screen_text } from './screen_text.js';
import { chosen_way, missing_way } from './wait_strategy.js';
import { language, words } from './words.js';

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
const done = element('done');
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
let last_frame = null;
let computing_timer = null;
// The dialogue so far, with every key typed in this run, the link's own first.
const dialogue = new transcript(glyphs);
// How the status line stands, so that a switch of language can say it again.
let said = { words: () => '', exit_code: null };

// The status line: the words, and in small print after them the exit code.
// `words_text`: the text, or a function that gives it in the page's language.
function say(words_text, exit_code = null) {
  said = { words: typeof words_text === 'function' ? words_text : () => words_text, exit_code };
  words_text = said.words();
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
      if (running() && !runner.is_settled) say(() => words.computing);
    }, computing_after_ms);
  }
}

function waiting() {
  clearTimeout(computing_timer);
  computing_timer = null;
  if (!running()) return;
  say(() => words.waiting);
  if (text_screen) text.waited(text_screen);
}

function type(bytes) {
  if (!running() || bytes.length === 0) return;
  text.typed_keys(bytes);
  dialogue.typed(bytes);
  runner.type(bytes);
  busy();
}

function start(first_keys) {
  if (runner) runner.stop();
  last_screen = null;
  text_screen = null;
  last_frame = null;
  dialogue.reset();
  text.reset();
  stop_button.hidden = false;
  restart_button.hidden = true;
  say(() => words.loading);
  runner = new program_runner(program.name, settings, {
    screen(frame) {
      if (!last_screen) performance.mark('first-screen');
      last_frame = frame;
      dialogue.add_frame(frame);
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
      if (text_screen) text.ended(text_screen);
      text.set_typed('');
      say(() => ending_of(exit_code, refused_variable, failure).text, exit_code);
    },
  }, way, take_early_worker(language));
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
  // Resolves once the page's first announcement has reached the live region.
  announced: () => text.announced(),
  // What the canvas shows, cell by cell.
  rendered: () => view.rendered(),
  // How the program waits: 'jspi' or 'shared' (wait_strategy.js), null when it cannot run.
  way,
  // The teachers' controls' results: the link, the SVG's text, the PNG's blob, the transcript.
  link: () => link_with_keys(location.href, dialogue.keys),
  svg: () => (last_frame ? svg_of(last_frame, program.name) : Promise.resolve(null)),
  png: async () => (last_frame ? png_of(await svg_of(last_frame, program.name)) : null),
  transcript: () => transcript_text(),
};

// The words the page's scripts write, in the page's language, again after a switch.
let heading_words = () => [words.site];
// The status line again, in the words of the language now.
let say_status = () => {
  if (status.textContent !== '') say(said.words, said.exit_code);
};
// Beside the screen: on a touch screen how to type, else the keyboard's way out of it.
const coarse_pointer = window.matchMedia('(pointer: coarse)');
const tell_the_way = () => {
  element('way-out').textContent = coarse_pointer.matches ? words.tap_to_type : words.way_out;
};
coarse_pointer.addEventListener('change', tell_the_way);
function show_script_words() {
  tell_the_way();
  element('turn').textContent = words.turn_phone;
  field.setAttribute('aria-label', words.keys_label);
  element('heading').replaceChildren(...heading_words());
  if (program) document.title = words.title(program.name);
  say_status();
  done.textContent = '';
}
offer_language_switch(show_script_words);

copy_button.addEventListener('click', async () => {
  await navigator.clipboard.writeText(text.text());
  copy_button.textContent = words.copied;
  setTimeout(() => { copy_button.textContent = words.copy; }, 2000);
});

// What a teacher's control did, said in a status line of its own.
function tell(words_text) {
  done.textContent = words_text;
}

// Offers the file, named after the program, and says so.
function save_as(blob, extension) {
  const file_name = `${program.name}.${extension}`;
  save_file(blob, file_name);
  tell(words.saved(file_name));
}

async function copy_link() {
  const link = link_with_keys(location.href, dialogue.keys);
  try {
    await navigator.clipboard.writeText(link);
    tell(words.link_copied(dialogue.keys.length > 0));
  } catch {
    tell(words.copy_failed);
  }
  return link;
}

async function save_svg() {
  if (!last_frame) return null;
  const svg = await svg_of(last_frame, program.name);
  save_as(new Blob([svg], { type: 'image/svg+xml' }), 'svg');
  return svg;
}

async function save_png() {
  if (!last_frame) return null;
  const png = await png_of(await svg_of(last_frame, program.name));
  save_as(png, 'png');
  return png;
}

function transcript_text() {
  return dialogue.text(words.transcript_head(program.description, program.name), words.typed_heading);
}

function save_transcript() {
  const text_of_run = transcript_text();
  save_as(new Blob([text_of_run], { type: 'text/plain;charset=utf-8' }), 'txt');
  return text_of_run;
}

// The page cannot run a program: it says why, and the menu is one link away.
function cannot_run(heading, reason) {
  take_early_worker(language)?.terminate();
  heading_words = () => [heading()];
  element('screen-box').hidden = true;
  for (const id of ['stop', 'restart', 'copy', 'more', 'way-out', 'turn']) element(id).hidden = true;
  say_status = () => {
    const link = document.createElement('a');
    link.href = 'index.html';
    link.textContent = words.back_to_menu;
    status.replaceChildren(reason(), ' ', link);
  };
  show_script_words();
}

if (!program) {
  cannot_run(() => words.no_such_program_heading, () => words.no_such_program(parameters.get('program')));
} else if (way === null) {
  cannot_run(() => words.site, () => words.no_way_to_wait(missing_way()));
} else {
  // Back in the menu, the program just left has the focus.
  element('menu').href = `index.html#${encodeURIComponent(program.name)}`;
  // A page left for good ends its program at once, so that no Worker outlives it.
  window.addEventListener('pagehide', (event) => {
    if (!event.persisted) runner?.worker.terminate();
  });
  // The program's German line in German, also on an English page.
  heading_words = () => {
    const line = document.createElement('span');
    line.lang = 'de';
    line.textContent = program.description;
    return [line, ` (${program.name})`];
  };
  show_script_words();
  element('copy-link').addEventListener('click', copy_link);
  element('save-svg').addEventListener('click', save_svg);
  element('save-png').addEventListener('click', save_png);
  element('save-transcript').addEventListener('click', save_transcript);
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
  // Neu starten types the link's keys again.
  restart_button.addEventListener('click', () => { start(query_key_bytes(location.search)); focus_keys(); });
  await document.fonts.load(`16px ${font_family}`);
  fit();
  start(query_key_bytes(location.search));
}
