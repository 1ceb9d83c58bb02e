// The page's words: the status lines, messages and titles that its scripts write, in German.
// The scripts take them from here, and the tests match the page's texts by them. The static
// texts of the HTML stay in the HTML, where they are markup.
import { setting_variables } from './setting_variables.js';

export const words = {
  site: 'Schulmathematik',
  // The run page's title.
  title: (program) => `${program} — ${words.site}`,

  // The run page's heading: the program's German line with its name.
  heading: (description, program) => `${description} (${program})`,

  // The status line while the program runs: loading, computing, waiting for the pupil.
  loading: 'Das Programm wird geladen …',
  computing: 'Das Programm rechnet …',
  waiting: 'Das Programm wartet auf eine Eingabe.',

  // How a run ended, by its exit code, and the code in small print after it.
  ended: 'Das Programm ist beendet.',
  stopped: 'Das Programm wurde angehalten.',
  broken_off: 'Das Programm wurde abgebrochen (Strg+C).',
  // The fatal errors (error_code of exit_codes.js) in the pupil's words.
  fatal: {
    number_not_readable: 'Eine Eingabe war keine lesbare Zahl.',
    division_by_zero: 'Eine Division durch null.',
    stack_overflow: 'Die Rekursion ging zu tief: zu viele Aufrufe ineinander.',
    real_overflow: 'Eine reelle Zahl wurde zu groß.',
    invalid_real_operation: 'Eine ungültige Rechnung mit reellen Zahlen, etwa die Wurzel einer negativen Zahl.',
  },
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
  way_out: 'Umschalt+Tab verlässt den Bildschirm. Solange das Programm läuft, gehören ihm Tab, Esc, Strg mit Buchstaben und F1 bis F10.',
  keys_label: 'Eingabe für das Programm',
  // The copy button's word for a moment after it copied.
  copied: 'Kopiert',
  // On a phone held upright.
  turn_phone: 'Tipp: Quer gehalten zeigt das Telefon den Bildschirm größer.',

  // The run page cannot run a program: the link names none of the suite, or the browser lacks
  // what the programs need.
  no_such_program: (name) => name ? `Das Programm „${name}“ gibt es nicht.` : 'Der Link nennt kein Programm.',
  no_such_program_heading: 'Unbekanntes Programm',
  back_to_menu: 'Zum Menü mit allen Programmen',
  // What the run page and the menu say to a browser that has neither way of waiting.
  no_way_to_wait:
    'Dieser Browser kann die Programme nicht ausführen. Sie laufen in Chromium und Chrome ab Version 137, ' +
    'Edge, Firefox ab Version 153 und Safari ab Version 27, in älteren Safari-Versionen ab 15.2, ' +
    'sobald die Seite einmal neu geladen ist.',

  // Failures of the Worker that runs the program: its own, or a program its module lacks.
  worker_failed: 'Fehler im Worker',
  not_in_module: (program) => `Unbekanntes Programm: ${program}`,
};
