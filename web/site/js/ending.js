// How a run ended, in the page's plain German: what the exit code means, with the code apart
// for the small print. The programs' own lines (a fatal error's report) stay on their screen.
import { error_code, exit_ctrl_break, exit_refused, exit_stopped } from './exit_codes.js';
import { words } from './words.js';

// The fatal error of an exit code, by its name; undefined for any other code.
const fatal_error_name = Object.fromEntries(
  Object.entries(error_code).map(([name, code]) => [code, name]));

// { text, exit_code }: the words for the status line, and the code for its small print.
// `refused_variable`: the setting the program refused, by its variable (null: none).
export function ending_of(exit_code, refused_variable, failure) {
  let text = words.ended;
  if (failure !== null) text = words.failed(failure);
  else if (exit_code === exit_stopped) text = words.stopped;
  else if (exit_code === exit_ctrl_break) text = words.broken_off;
  else if (fatal_error_name[exit_code] in words.fatal) {
    text = words.ended_by_error(words.fatal[fatal_error_name[exit_code]]);
  } else if (exit_code === exit_refused) {
    const setting = words.settings[refused_variable];
    text = setting ? words.refused(setting) : words.refused_unknown;
  }
  return { text, exit_code };
}
