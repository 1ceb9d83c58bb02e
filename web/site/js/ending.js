// How a run ended, in the page's plain German: what the exit code means, with the code apart
// for the small print. The programs' own lines (a fatal error's report) stay on their screen.
import { stopped_exit_code } from './program_runner.js';
import { words } from './words.js';

const ctrl_break_exit_code = 255;
const refused_exit_code = 2;

// A refused setting's message on standard error names it: "<program>: CONSOLE_X must be ...".
function refused_setting(messages) {
  for (const message of messages) {
    const named = /\b(CONSOLE_[A-Z]+)\b/.exec(message);
    if (named && named[1] in words.settings) return words.settings[named[1]];
  }
  return null;
}

// { text, exit_code }: the words for the status line, and the code for its small print.
export function ending_of(exit_code, messages, failure) {
  let text = words.ended;
  if (failure !== null) text = words.failed(failure);
  else if (exit_code === stopped_exit_code) text = words.stopped;
  else if (exit_code === ctrl_break_exit_code) text = words.broken_off;
  else if (exit_code in words.fatal) text = words.ended_by_error(words.fatal[exit_code]);
  else if (exit_code === refused_exit_code) {
    const setting = refused_setting(messages);
    text = setting ? words.refused(setting) : words.refused_unknown;
  }
  return { text, exit_code };
}
