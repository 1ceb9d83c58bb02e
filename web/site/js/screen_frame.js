// A screen as the program sends it (a frame: every cell's character and attribute, row by row,
// the cursor, text_attribute, beeps, elapsed_ms, scroll_count, line_start, and the glyph of
// each character), read as the page needs it.
import { columns, rows } from './screen_facts.js';

export function cell_at(frame, column, row) {
  const index = 2 * (row * columns + column);
  return { glyph: frame.glyphs[frame.cells[index]], attribute: frame.cells[index + 1] };
}

// The screen in the JSON dump's form: each row's glyphs, and its attributes in hex digits.
export function dump_of(frame) {
  const text_rows = [];
  const attribute_rows = [];
  for (let row = 0; row < rows; row += 1) {
    let text = '';
    let attributes = '';
    for (let column = 0; column < columns; column += 1) {
      const { glyph, attribute } = cell_at(frame, column, row);
      text += glyph;
      attributes += attribute.toString(16).padStart(2, '0');
    }
    text_rows.push(text);
    attribute_rows.push(attributes);
  }
  return {
    rows: text_rows, attributes: attribute_rows, cursor: [...frame.cursor],
    text_attribute: frame.text_attribute, elapsed_ms: frame.elapsed_ms, beeps: frame.beeps,
  };
}
