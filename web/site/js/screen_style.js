// What a cell of the text screen looks like: pure decisions from its attribute byte and the
// time, which the canvas renderer and the tests both call.
import {
  background_mask, background_shift, blink_bit, foreground_mask, palette,
} from './screen_facts.js';

// A cell is 8 pixels wide in the page's font (its height and the cursor's rows are screen facts).
export const cell_width = 8;
// The font's baseline: 14 of its 16 pixel rows above it, 2 below.
export const glyph_baseline = 14;
// The text screen's rhythms: blinking text shows and hides every 16/35 s, the cursor every 8/35 s.
export const text_blink_ms = 457;
export const cursor_blink_ms = 229;

// Text colour, background colour and blink of an attribute.
export function cell_style(attribute) {
  return {
    foreground: palette[attribute & foreground_mask],
    background: palette[(attribute & background_mask) >> background_shift],
    blink: (attribute & blink_bit) !== 0,
  };
}

// Whether blinking text shows at this moment (it starts shown).
export function blink_visible(now_ms) {
  return Math.floor(now_ms / text_blink_ms) % 2 === 0;
}

export function cursor_visible(now_ms) {
  return Math.floor(now_ms / cursor_blink_ms) % 2 === 0;
}
