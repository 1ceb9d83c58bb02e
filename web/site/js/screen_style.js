// What a cell of the text screen looks like: pure decisions from its attribute byte and the
// time, which the canvas renderer and the tests both call.

// The standard text-mode palette, colours 0-15.
export const palette = [
  '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
  '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
];

export const columns = 80;
export const rows = 25;
// A cell is 8 by 16 pixels; the cursor covers its two lowest pixel rows.
export const cell_width = 8;
export const cell_height = 16;
export const cursor_top = 14;
// The font's baseline: 14 of its 16 pixel rows above it, 2 below.
export const glyph_baseline = 14;
// The text screen's rhythms: blinking text shows and hides every 16/35 s, the cursor every 8/35 s.
export const text_blink_ms = 457;
export const cursor_blink_ms = 229;

// Text colour, background colour and blink of an attribute: low nibble text, bits 4-6
// background, bit 7 blink.
export function cell_style(attribute) {
  return {
    foreground: palette[attribute & 0x0f],
    background: palette[(attribute >> 4) & 0x07],
    blink: (attribute & 0x80) !== 0,
  };
}

// Whether blinking text shows at this moment (it starts shown).
export function blink_visible(now_ms) {
  return Math.floor(now_ms / text_blink_ms) % 2 === 0;
}

export function cursor_visible(now_ms) {
  return Math.floor(now_ms / cursor_blink_ms) % 2 === 0;
}
