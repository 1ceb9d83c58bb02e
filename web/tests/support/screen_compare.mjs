// The page's screen against a native dump, cell by cell: glyph, text colour, background,
// blink, the cursor, and the dump's other figures. Returns the differences as lines.

// The text-mode palette as the page must show it, written down apart from the page's own.
export const expected_palette = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
].map((rgb) => `#${rgb.toString(16).padStart(6, '0')}`);

function attribute(dump, column, row) {
  return parseInt(dump.attributes[row].substr(column * 2, 2), 16);
}

export function screen_differences(page, rendered, native) {
  const differences = [];
  if (!page) return ['the page shows no screen'];
  for (const field of ['rows', 'attributes', 'cursor', 'text_attribute', 'elapsed_ms', 'beeps']) {
    if (JSON.stringify(page[field]) !== JSON.stringify(native.dump[field])) {
      differences.push(`${field}: page ${JSON.stringify(page[field])}, native ${JSON.stringify(native.dump[field])}`);
    }
  }
  const expected_exit = native.keys_ran_out ? null : native.dump.exit_code;
  if (page.exit_code !== expected_exit) {
    differences.push(`exit_code: page ${page.exit_code}, native ${expected_exit}`);
  }
  for (let row = 0; row < 25 && differences.length < 20; row += 1) {
    const glyphs = Array.from(native.dump.rows[row]);
    for (let column = 0; column < 80; column += 1) {
      const a = attribute(native.dump, column, row);
      const want = {
        glyph: glyphs[column],
        foreground: expected_palette[a & 0x0f],
        background: expected_palette[(a >> 4) & 0x07],
        blink: (a & 0x80) !== 0,
      };
      // In the fields' own order: a WebDriver's answer may come with its keys reordered.
      const cell = rendered.cells[row * 80 + column];
      const drawn = cell && { glyph: cell.glyph, foreground: cell.foreground, background: cell.background, blink: cell.blink };
      if (JSON.stringify(drawn) !== JSON.stringify(want)) {
        differences.push(`cell ${column + 1},${row + 1}: drawn ${JSON.stringify(drawn)}, wanted ${JSON.stringify(want)}`);
      }
    }
  }
  if (JSON.stringify(rendered.cursor) !== JSON.stringify(native.dump.cursor)) {
    differences.push(`cursor drawn at ${rendered.cursor}, native ${native.dump.cursor}`);
  }
  return differences;
}
