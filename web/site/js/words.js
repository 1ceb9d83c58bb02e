// The page's words in German and in English: the status lines, messages, titles, controls and
// labels that its scripts write. The scripts take them from `words`, the chosen language's,
// and the tests match the page's texts by them. The programs' screens stay German.
import { program_count_words } from './catalogue.js';
import { ending_words } from './ending_words.js';
import { setting_variables } from './setting_variables.js';

const site = 'Schulmathematik';

// What both languages say alike: the site's name and the words made of other words.
const alike = {
  site,
  // The run page's title.
  title: (program) => `${program} — ${site}`,
  // The run page's heading: the program's German line with its name.
  heading: (description, program) => `${description} (${program})`,
  // The transcript's head.
  transcript_head: (description, program) => `${site}: ${description} (${program})\n`,
  // What the run page and the menu say to a browser that has neither way of waiting, by what
  // it lacks (missing_way of wait_strategy.js); while the page is about to be reloaded it only
  // says so.
  no_way_to_wait: (lacking) => (lacking === 'isolating' ? words.cannot_wait.isolating
                                                        : `${words.cannot_wait[lacking]} ${words.browsers_that_run}`),
};

const german = {
  ...alike,
  language_name: 'Deutsch',

  // The status line while the program runs: loading, computing, waiting for the pupil.
  loading: 'Das Programm wird geladen …',
  computing: 'Das Programm rechnet …',
  waiting: 'Das Programm wartet auf eine Eingabe.',

  // How a run ended, by its exit code, and the code in small print after it: the words the
  // menu says too (ending_words.js).
  ended: `Das Programm ${ending_words.ended}`,
  stopped: `Das Programm ${ending_words.stopped}`,
  broken_off: `Das Programm ${ending_words.broken_off}`,
  // The fatal errors (error_code of exit_codes.js) in the pupil's words.
  fatal: ending_words.fatal,
  ended_by_error: (what) => `Das Programm wurde mit einem Fehler beendet: ${what}`,
  // A setting of the link that the program refused (exit code 2): which one, and why.
  refused: (setting) => `Das Programm startet nicht: Die Einstellung „${setting.parameter}“ im Link ist ungültig. ${setting.reason}`,
  // By the setting's variable (setting_variables.js).
  settings: {
    [setting_variables.clock]: { parameter: 'clock',
      reason: 'Die Uhrzeit muss die Form HH:MM:SS.hh haben (Stunden 0 bis 23, Minuten und Sekunden 0 bis 59, Hundertstel 0 bis 99).' },
    [setting_variables.attribute]: { parameter: 'attribute',
      reason: 'Die Farben müssen eine Zahl von 0 bis 255 sein, dezimal oder hexadezimal mit 0x.' },
  },
  refused_unknown: 'Das Programm startet nicht: Eine Einstellung im Link ist ungültig.',
  failed: (failure) => `Fehler beim Ausführen: ${failure}`,
  exit_code: (exit_code) => `Exit-Code ${exit_code}`,

  // The screen's way out, told beside it and when it takes the focus.
  // On a touch screen: how to type.
  tap_to_type: 'Zum Eintippen auf den Bildschirm tippen: Dann erscheint die Tastatur.',
  way_out: 'Umschalt+Tab verlässt den Bildschirm. Solange das Programm läuft, gehören ihm Tab, Esc, Strg mit Buchstaben und F1 bis F10.',
  keys_label: 'Eingabe für das Programm',
  screen_label: 'Bildschirm des Programms',
  // On a phone held upright.
  turn_phone: 'Tipp: Quer gehalten zeigt das Telefon den Bildschirm größer.',

  // The run page's controls, and what a control says for a moment after it acted.
  stop: 'Stopp',
  restart: 'Neu starten',
  copy: 'Bildschirm kopieren',
  copied: 'Kopiert',
  to_menu: 'Zum Menü',
  more: 'Für Lehrkräfte',
  copy_link: 'Link kopieren',
  link_copied: (keys) => keys
    ? 'Der Link ist kopiert: Er öffnet das Programm mit den bisher getippten Tasten.'
    : 'Der Link ist kopiert: Er öffnet das Programm, noch ohne Tasten.',
  copy_failed: 'Der Browser ließ nicht kopieren.',
  save_svg: 'Bild speichern (SVG)',
  save_png: 'Bild speichern (PNG)',
  save_transcript: 'Verlauf speichern',
  saved: (file) => `Gespeichert: ${file}`,
  // The heading of the keys typed, after the transcript's rows.
  typed_heading: 'Getippt (⏎ ist Enter, ⌫ die Rücktaste, ⎋ Esc, ^C Strg+C):',

  // The language switch, in the language it switches to.
  switch_to: 'English',

  // The menu page.
  menu_intro: `${program_count_words.de} kleine Programme für die Schulmathematik. Ein Klick startet eines.`,
  menu_description: `${program_count_words.de} kleine Programme für die Schulmathematik, im Browser: ggT, Primzahlen, Brüche, quadratische Gleichungen und mehr.`,
  run_description: 'Ein Programm der Schulmathematik im Browser: ein Textbildschirm mit 80 mal 25 Zeichen, bedient mit der Tastatur.',
  programs_label: 'Programme',

  // The run page cannot run a program: the link names none of the suite, or the browser lacks
  // what the programs need.
  no_such_program: (name) => name ? `Das Programm „${name}“ gibt es nicht.` : 'Der Link nennt kein Programm.',
  no_such_program_heading: 'Unbekanntes Programm',
  back_to_menu: 'Zum Menü mit allen Programmen',
  // Why a browser has neither way of waiting, and which browsers run the programs.
  cannot_wait: {
    webassembly: 'Dieser Browser kann kein WebAssembly ausführen, das die Programme brauchen.',
    isolating: 'Die Seite wird gleich einmal neu geladen, damit die Programme in diesem Browser laufen.',
    isolation: 'Dieser Browser führt die Programme nur auf einer abgeschirmten Seite aus (cross-origin isolated), ' +
      'und diese Seite ist es nicht: Ihr Service Worker konnte sie nicht abschirmen (er braucht https und ' +
      'arbeitet nicht in jedem privaten Fenster).',
    shared_memory: 'Diesem Browser fehlt der gemeinsame Speicher (SharedArrayBuffer), den die Programme hier brauchen.',
  },
  browsers_that_run:
    'Die Programme laufen in Chromium und Chrome ab Version 137, Edge, Firefox ab Version 153 und Safari ' +
    'ab Version 15.2.',

  // Failures of the Worker that runs the program: its own, or a program its module lacks.
  worker_failed: 'Fehler im Worker',
  not_in_module: (program) => `Unbekanntes Programm: ${program}`,
};

const english = {
  ...alike,
  language_name: 'English',

  loading: 'The program is loading …',
  computing: 'The program is computing …',
  waiting: 'The program waits for input.',

  ended: 'The program has ended.',
  stopped: 'The program was stopped.',
  broken_off: 'The program was broken off (Ctrl+C).',
  fatal: {
    number_not_readable: 'An input was no readable number.',
    division_by_zero: 'A division by zero.',
    stack_overflow: 'The recursion went too deep: too many calls within each other.',
    real_overflow: 'A real number grew too large.',
    invalid_real_operation: 'An invalid calculation with real numbers, such as the square root of a negative number.',
  },
  ended_by_error: (what) => `The program ended with an error: ${what}`,
  refused: (setting) => `The program does not start: the setting “${setting.parameter}” in the link is invalid. ${setting.reason}`,
  settings: {
    [setting_variables.clock]: { parameter: 'clock',
      reason: 'The time of day must have the form HH:MM:SS.hh (hours 0 to 23, minutes and seconds 0 to 59, hundredths 0 to 99).' },
    [setting_variables.attribute]: { parameter: 'attribute',
      reason: 'The colours must be a number from 0 to 255, decimal or hexadecimal with 0x.' },
  },
  refused_unknown: 'The program does not start: a setting in the link is invalid.',
  failed: (failure) => `Error while running: ${failure}`,
  exit_code: (exit_code) => `exit code ${exit_code}`,

  tap_to_type: 'Tap the screen to type: the keyboard then comes up.',
  way_out: 'Shift+Tab leaves the screen. While the program runs, Tab, Esc, Ctrl with letters and F1 to F10 are its keys.',
  keys_label: 'Input for the program',
  screen_label: 'The program\'s screen',
  turn_phone: 'Tip: held sideways, the phone shows the screen larger.',

  stop: 'Stop',
  restart: 'Start again',
  copy: 'Copy the screen',
  copied: 'Copied',
  to_menu: 'To the menu',
  more: 'For teachers',
  copy_link: 'Copy link',
  link_copied: (keys) => keys
    ? 'The link is copied: it opens the program with the keys typed so far.'
    : 'The link is copied: it opens the program, with no keys yet.',
  copy_failed: 'The browser did not allow copying.',
  save_svg: 'Save picture (SVG)',
  save_png: 'Save picture (PNG)',
  save_transcript: 'Save transcript',
  saved: (file) => `Saved: ${file}`,
  typed_heading: 'Typed (⏎ is Enter, ⌫ Backspace, ⎋ Esc, ^C Ctrl+C):',

  switch_to: 'Deutsch',

  menu_intro: `${program_count_words.en} small programs for school mathematics, in German. One click starts one.`,
  menu_description: `${program_count_words.en} small programs for school mathematics in the browser, in German: greatest common divisor, primes, fractions, quadratic equations and more.`,
  run_description: 'A school mathematics program in the browser: a text screen of 80 by 25 characters, used with the keyboard.',
  programs_label: 'Programs',

  no_such_program: (name) => name ? `There is no program “${name}”.` : 'The link names no program.',
  no_such_program_heading: 'Unknown program',
  back_to_menu: 'To the menu of all programs',
  cannot_wait: {
    webassembly: 'This browser cannot run WebAssembly, which the programs need.',
    isolating: 'The page will be reloaded once in a moment, so that the programs run in this browser.',
    isolation: 'This browser runs the programs only on an isolated page (cross-origin isolated), ' +
      'and this page is not: its service worker could not isolate it (it needs https and does not ' +
      'work in every private window).',
    shared_memory: 'This browser lacks the shared memory (SharedArrayBuffer) that the programs need here.',
  },
  browsers_that_run:
    'The programs run in Chromium and Chrome from version 137, Edge, Firefox from version 153 and ' +
    'Safari from version 15.2.',

  worker_failed: 'Error in the Worker',
  not_in_module: (program) => `Unknown program: ${program}`,
};

export const word_tables = { de: german, en: english };
export const languages = Object.keys(word_tables);

// Where the page remembers the language switched to.
export const language_key = 'schulmathematik.language';

// The language switched to on this site, else the first of the browser's preferences that the
// page speaks, else German. A Worker is given the page's language as its name; node speaks
// German.
export function chosen_language() {
  const in_worker = typeof WorkerGlobalScope !== 'undefined' && globalThis instanceof WorkerGlobalScope;
  if (in_worker) return globalThis.name in word_tables ? globalThis.name : 'de';
  if (typeof document === 'undefined') return 'de';  // node: the tests' and the runner's words
  let remembered = null;
  try {
    remembered = globalThis.localStorage?.getItem(language_key) ?? null;
  } catch {
    // Storage refused (a private window's policy): the browser's preference decides.
  }
  if (remembered in word_tables) return remembered;
  for (const tag of globalThis.navigator?.languages ?? []) {
    const language = tag.toLowerCase().split('-')[0];
    if (language in word_tables) return language;
  }
  return 'de';
}

export let language = 'de';
export const words = { ...german };

// The words of the language from here on; `remember`: kept for the site's next pages.
export function use_language(chosen, remember = false) {
  language = chosen in word_tables ? chosen : 'de';
  Object.assign(words, word_tables[language]);
  if (remember) {
    try {
      globalThis.localStorage?.setItem(language_key, language);
    } catch {
      // Not kept: the switch holds for this page.
    }
  }
  if (typeof document !== 'undefined') document.documentElement.lang = language;
}

use_language(chosen_language());
