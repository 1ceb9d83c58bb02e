// Keys from the keyboard as the bytes of the keystroke table that every device decodes:
// characters as UTF-8, Enter CR, Backspace BS, Ctrl-letters their control codes, the cursor
// and function keys their escape sequences, Ctrl-C and Pause/Break 0x03. The bytes come from
// the console library (key_table.js, made by the build).
import { control_bytes, key_bytes } from './key_table.js';

// KeyboardEvent.key -> the key it is, by the name of its bytes in the key table.
export const named_keys = {
  Enter: 'enter',
  Backspace: 'backspace',
  Escape: 'escape',
  Tab: 'tab',
  Pause: 'ctrl_break',
  Cancel: 'ctrl_break',  // Ctrl with Pause/Break
  ArrowUp: 'up',
  ArrowDown: 'down',
  ArrowRight: 'right',
  ArrowLeft: 'left',
  Home: 'home',
  End: 'end',
  Insert: 'insert',
  Delete: 'delete',
  PageUp: 'page_up',
  PageDown: 'page_down',
  F1: 'f1',
  F2: 'f2',
  F3: 'f3',
  F4: 'f4',
  F5: 'f5',
  F6: 'f6',
  F7: 'f7',
  F8: 'f8',
  F9: 'f9',
  F10: 'f10',
};

const named_key_bytes = (key) => (key in named_keys ? key_bytes[named_keys[key]] : null);

const encoder = new TextEncoder();

// The text of a key press (a KeyboardEvent's key, code and modifiers), or null for a key that
// the page leaves to the browser.
export function key_text({ key, code = '', ctrlKey = false, altKey = false, metaKey = false }) {
  if (metaKey) return null;
  const control_letter = /^Key([A-Z])$/.exec(code);
  if (ctrlKey && !altKey) {
    // By the key's place, so that every layout's Ctrl-C is 0x03.
    const letter = control_letter ? control_letter[1] : (/^[a-zA-Z]$/.test(key) ? key.toUpperCase() : null);
    if (letter) return control_bytes[letter];
    return named_key_bytes(key);
  }
  if (key in named_keys) return named_key_bytes(key);
  // One character (AltGr reports Ctrl and Alt with the character it makes).
  if ([...key].length === 1 && (!altKey || ctrlKey)) return key;
  return null;
}

// The bytes of a text typed by the page or a script.
export function text_bytes(text) {
  return encoder.encode(text);
}

// The bytes of a query's `keys=` value as it stands in the URL: '+' a space, %XX that byte,
// other characters their UTF-8.
export function query_key_bytes(search) {
  const query = search.startsWith('?') ? search.slice(1) : search;
  for (const pair of query.split('&')) {
    const equals = pair.indexOf('=');
    const name = equals < 0 ? pair : pair.slice(0, equals);
    if (name === 'keys') return percent_decoded(equals < 0 ? '' : pair.slice(equals + 1));
  }
  return new Uint8Array(0);
}

function percent_decoded(value) {
  const bytes = [];
  for (let i = 0; i < value.length; i += 1) {
    const c = value[i];
    if (c === '%' && /^[0-9a-fA-F]{2}$/.test(value.substr(i + 1, 2))) {
      bytes.push(parseInt(value.substr(i + 1, 2), 16));
      i += 2;
    } else if (c === '+') {
      bytes.push(0x20);
    } else {
      const code_point = value.codePointAt(i);
      if (code_point > 0xffff) i += 1;
      bytes.push(...encoder.encode(String.fromCodePoint(code_point)));
    }
  }
  return new Uint8Array(bytes);
}
