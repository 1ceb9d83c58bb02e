// The messages between the page (program_runner.js) and the Worker that runs its program
// (program_worker.js), by their `type`, named once for both sides.
export const to_worker = {
  start: 'start',  // { program, settings, way, key_ring }: run the program
  keys: 'keys',  // { bytes }: keys typed, as the keystroke table's bytes
};

export const to_page = {
  screen: 'screen',  // { cells, cursor, text_attribute, beeps, elapsed_ms, scroll_count, line_start, scrolled_cells }
  settled: 'settled',  // { keys_received }: the program waits with every key taken
  refused_setting: 'refused_setting',  // { variable }: a setting refused before the start
  end: 'end',  // { exit_code }
  failure: 'failure',  // { text }: the module or the Worker failed
};
