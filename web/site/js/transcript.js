// The whole dialogue of a run as text: every row that left the top of the screen, in order,
// then the screen as it stands, and the keys typed, Enter by Enter.
import { columns, rows } from './screen_facts.js';

const decoder = new TextDecoder();
// Keys that show nothing, by their byte, as the transcript writes them.
const key_marks = { 0x08: '⌫', 0x09: '⇥', 0x1b: '⎋', 0x7f: '⌦' };

// The text of typed bytes: characters as they are, Enter as ⏎ and a line's end, other control
// keys by a mark (Ctrl with a letter as ^ and the letter).
export function typed_text(bytes) {
  let text = '';
  let run = [];
  const flush = () => {
    text += decoder.decode(new Uint8Array(run));
    run = [];
  };
  for (const byte of bytes) {
    if (byte >= 0x20 && byte !== 0x7f) {
      run.push(byte);
      continue;
    }
    flush();
    if (byte === 0x0d) text += '⏎\n';
    else text += key_marks[byte] ?? `^${String.fromCharCode(byte + 0x40)}`;
  }
  flush();
  return text;
}

export class transcript {
  constructor(glyphs) {
    this.glyphs = glyphs;
    this.reset();
  }

  // The rows that left the top, every byte typed, and the screen's rows as they stand.
  reset() {
    this.scrolled = [];
    this.keys = [];
    this.screen_rows = [];
  }

  // A frame of the program: the rows that left the top since the last, and the screen's rows.
  add_frame(frame) {
    const row_bytes = 2 * columns;
    for (let at = 0; at + row_bytes <= frame.scrolled_cells.length; at += row_bytes) {
      this.scrolled.push(this.row_text(frame.scrolled_cells, at));
    }
    this.screen_rows = [];
    for (let row = 0; row < rows; row += 1) this.screen_rows.push(this.row_text(frame.cells, row * row_bytes));
  }

  typed(bytes) {
    for (const byte of bytes) this.keys.push(byte);
  }

  row_text(cells, at) {
    let text = '';
    for (let column = 0; column < columns; column += 1) text += this.glyphs[cells[at + 2 * column]];
    return text.trimEnd();
  }

  // Every row the program showed, blank rows at the end of the screen left out.
  all_rows() {
    const shown = [...this.screen_rows];
    while (shown.length > 0 && shown[shown.length - 1] === '') shown.pop();
    return [...this.scrolled, ...shown];
  }

  // The file's text: the head, the rows, and after a line of its own the keys typed.
  text(head, typed_heading) {
    const keys = typed_text(this.keys);
    return `${head}\n${this.all_rows().join('\n')}\n\n${typed_heading}\n${keys}${keys.endsWith('\n') || keys === '' ? '' : '\n'}`;
  }
}
