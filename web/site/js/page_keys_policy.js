// Which key presses the screen keeps while a program runs, and which stay the browser's.
// The programs need Tab, Esc, Enter, Backspace, the cursor keys, the Ctrl-letters and F1-F10,
// so the screen keeps those (and with them the browser's Tab, Esc, Ctrl-L, Ctrl-R, F5, F6 ...).
// Shift+Tab, which no program reads, is the way out of the screen. Alt with a key (Alt-Left is
// the browser's Back), Meta, F11, F12 and every key once the program has ended are the browser's.
import { key_text } from './keys.js';

// { type: text } for a key the program gets, { way_out: true } for the way out, or null.
export function screen_key(event, program_running) {
  if (!program_running) return null;
  const { key, shiftKey = false, ctrlKey = false, altKey = false, metaKey = false } = event;
  if (key === 'Tab' && shiftKey && !ctrlKey && !altKey && !metaKey) return { way_out: true };
  if (altKey && !ctrlKey) return null;
  const text = key_text(event);
  return text === null ? null : { type: text };
}
