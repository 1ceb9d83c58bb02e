// Draws the screen from the program's cells onto a canvas: each cell's background, its glyph
// in the shipped font, blink as blink and the cursor as the text screen's underline. The canvas
// has whole multiples of the 640x400 pixels, so that glyphs and boxes stay sharp and join;
// its size on the page is screen_fit's.
import { cell_height, columns, cursor_height, cursor_top, rows } from './screen_facts.js';
import { screen_fit } from './screen_fit.js';
import { cell_at } from './screen_frame.js';
import {
  blink_visible, cell_style, cell_width, cursor_blink_ms, cursor_visible, glyph_baseline,
  text_blink_ms,
} from './screen_style.js';

export const font_family = 'suite-screen';

export class screen_canvas {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    this.scale = 0;
    this.frame = null;
    this.paint_requested = false;
    // What each cell shows now: glyph, colours, blink, and whether its glyph is drawn.
    this.drawn = new Array(columns * rows).fill(null);
    this.cursor_drawn = null;
    this.tick();
  }

  // The size and pixel scale for a box of the given CSS size (screen_fit.js); returns the size.
  fit(css_width, css_height) {
    const { width, height, scale } = screen_fit(css_width, css_height, window.devicePixelRatio || 1);
    this.canvas.style.width = `${width}px`;
    this.canvas.style.height = `${height}px`;
    if (scale !== this.scale) {
      this.scale = scale;
      this.canvas.width = columns * cell_width * scale;
      this.canvas.height = rows * cell_height * scale;
      this.drawn.fill(null);
      this.cursor_drawn = null;
      this.paint(performance.now());
    }
    return { width, height };
  }

  // Paints the frame with the next animation frame: many frames in between cost one painting.
  show(frame) {
    this.frame = frame;
    if (!this.paint_requested) {
      this.paint_requested = true;
      requestAnimationFrame(() => this.paint(performance.now()));
    }
  }

  // Repaints at the next change of the cursor's or the blinking text's phase, and only then.
  tick() {
    const now = performance.now();
    if (this.frame) this.paint(now);
    const next = (period) => period - (now % period);
    setTimeout(() => this.tick(), Math.min(next(cursor_blink_ms), next(text_blink_ms)) + 1);
  }

  paint(now_ms) {
    this.paint_requested = false;
    if (!this.frame || this.scale === 0) return;
    const show_blinking = blink_visible(now_ms);
    const cursor = {
      index: (this.frame.cursor[1] - 1) * columns + (this.frame.cursor[0] - 1),
      visible: cursor_visible(now_ms),
    };
    const before = this.cursor_drawn;
    if (!before || before.index !== cursor.index || before.visible !== cursor.visible) {
      if (before) this.drawn[before.index] = null;
      this.drawn[cursor.index] = null;
    }
    let cursor_cell_painted = false;
    for (let row = 0; row < rows; row += 1) {
      for (let column = 0; column < columns; column += 1) {
        const painted = this.paint_cell(column, row, show_blinking);
        if (painted && row * columns + column === cursor.index) cursor_cell_painted = true;
      }
    }
    if (cursor.visible && cursor_cell_painted) this.paint_cursor(cursor.index);
    this.cursor_drawn = cursor;
  }

  // Paints a cell unless it already shows what it should; true when it painted.
  paint_cell(column, row, show_blinking) {
    const { glyph, attribute } = cell_at(this.frame, column, row);
    const style = cell_style(attribute);
    const glyph_shown = !style.blink || show_blinking;
    const index = row * columns + column;
    const before = this.drawn[index];
    if (before && before.glyph === glyph && before.foreground === style.foreground &&
        before.background === style.background && before.glyph_shown === glyph_shown) {
      return false;
    }
    const c = this.context;
    const s = this.scale;
    const x = column * cell_width * s;
    const y = row * cell_height * s;
    c.fillStyle = style.background;
    c.fillRect(x, y, cell_width * s, cell_height * s);
    if (glyph_shown && glyph !== ' ') {
      c.save();
      c.beginPath();
      c.rect(x, y, cell_width * s, cell_height * s);
      c.clip();
      c.fillStyle = style.foreground;
      c.font = `${cell_height * s}px ${font_family}`;
      c.textBaseline = 'alphabetic';
      c.fillText(glyph, x, y + glyph_baseline * s);
      c.restore();
    }
    this.drawn[index] = { glyph, ...style, glyph_shown };
    return true;
  }

  // The cursor: a bar over the cell's lowest pixel rows in its text colour.
  paint_cursor(index) {
    const row = Math.floor(index / columns);
    const column = index - row * columns;
    const s = this.scale;
    this.context.fillStyle = this.drawn[index].foreground;
    this.context.fillRect(column * cell_width * s, (row * cell_height + cursor_top) * s,
                          cell_width * s, cursor_height * s);
  }

  // Cell by cell what the canvas shows: glyph, text colour, background and blink of every
  // cell, and where the cursor stands. A painting still waiting for its frame is done first.
  rendered() {
    if (this.paint_requested) this.paint(performance.now());
    return {
      cells: this.drawn.map((cell) => cell && {
        glyph: cell.glyph, foreground: cell.foreground, background: cell.background,
        blink: cell.blink,
      }),
      cursor: this.frame ? [...this.frame.cursor] : null,
    };
  }
}
