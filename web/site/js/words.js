// The page's words: the status lines, messages and titles that its scripts write, in German.
// The scripts take them from here, and the tests match the page's texts by them. The static
// texts of the HTML stay in the HTML, where they are markup.
export const words = {
  site: 'Schulmathematik',
  // The run page's title.
  title: (program) => `${program} — ${words.site}`,

  // The status line while the program runs, and how a run ended.
  running: 'Das Programm läuft.',
  ended: 'Das Programm ist beendet',
  stopped: 'Das Programm wurde angehalten',
  failed: (failure) => `Fehler: ${failure}`,
  // How a run ended, with its exit code: what the status line at the end starts with.
  with_exit_code: (ending, exit_code) => `${ending} (Exit-Code ${exit_code})`,
  // The status line at the end: how the run ended, its exit code, and what the program wrote
  // to standard error (a refused setting's message, say).
  at_end: (ending, exit_code, messages) => {
    const said = messages.length > 0 ? ` — ${messages.join(' ')}` : '';
    return `${words.with_exit_code(ending, exit_code)}${said}.`;
  },

  // The run page cannot run a program: the link names none of the suite, or the browser lacks
  // what the programs need.
  no_such_program: 'Unbekanntes Programm. Zurück zum Menü: ',
  // What the run page and the menu say to a browser that has neither way of waiting.
  no_way_to_wait:
    'Dieser Browser kann die Programme nicht ausführen. Sie laufen in Chromium und Chrome ab Version 137, ' +
    'Edge, Firefox ab Version 153 und Safari ab Version 27, in älteren Safari-Versionen ab 15.2, ' +
    'sobald die Seite einmal neu geladen ist.',

  // Failures of the Worker that runs the program: its own, or a program its module lacks.
  worker_failed: 'Fehler im Worker',
  not_in_module: (program) => `Unbekanntes Programm: ${program}`,
};
