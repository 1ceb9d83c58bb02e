// Keys from the keyboard as the bytes of the keystroke table that every device decodes:
// characters as UTF-8, Enter CR, Backspace BS, Ctrl-letters their control codes, the cursor
// and function keys their escape sequences, Ctrl-C and Pause/Break 0x03.

const named_keys = {
  Enter: '\r',
  Backspace: '\x08',
  Escape: '\x1b',
  Tab: '\t',
  Pause: '\x03',
  Cancel: '\x03',  // Ctrl with Pause/Break
  ArrowUp: '\x1b[A',
  ArrowDown: '\x1b[B',
  ArrowRight: '\x1b[C',
  ArrowLeft: '\x1b[D',
  Home: '\x1b[H',
  End: '\x1b[F',
  Insert: '\x1b[2~',
  Delete: '\x1b[3~',
  PageUp: '\x1b[5~',
  PageDown: '\x1b[6~',
  F1: '\x1bOP',
  F2: '\x1bOQ',
  F3: '\x1bOR',
  F4: '\x1bOS',
  F5: '\x1b[15~',
  F6: '\x1b[17~',
  F7: '\x1b[18~',
  F8: '\x1b[19~',
  F9: '\x1b[20~',
  F10: '\x1b[21~',
};

const encoder = new TextEncoder();

// The text of a key press (a KeyboardEvent's key, code and modifiers), or null for a key that
// the page leaves to the browser.
export function key_text({ key, code = '', ctrlKey = false, altKey = false, metaKey = false }) {
  if (metaKey) return null;
  const control_letter = /^Key([A-Z])$/.exec(code);
  if (ctrlKey && !altKey) {
    // By the key's place, so that every layout's Ctrl-C is 0x03.
    const letter = control_letter ? control_letter[1] : (/^[a-zA-Z]$/.test(key) ? key.toUpperCase() : null);
    if (letter) return String.fromCharCode(letter.charCodeAt(0) - 64);
    return named_keys[key] ?? null;
  }
  if (key in named_keys) return named_keys[key];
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
