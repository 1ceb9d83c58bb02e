// What is new on the screen since the program last waited, as a screen reader should hear it:
// the rows written meanwhile (a question, a result), found past a scroll; and the line the
// pupil is typing, which the line editor echoes from where its line starts. Screens are
// { rows, cursor, scroll_count, line_start } as the program's frames tell them (cursor and
// line_start 1-based [column, row]; line_start null while no line input runs).
import { columns, rows } from './screen_facts.js';

export const blank_screen = {
  rows: new Array(rows).fill(' '.repeat(columns)), cursor: [1, 1], scroll_count: 0, line_start: null,
};

// The row of a line input's start counted from the screen's first row ever, which stays the
// same while the screen scrolls; null without a line input.
function line_start_row(screen) {
  return screen.line_start === null ? null : screen.scroll_count + screen.line_start[1];
}

// True when the line input of the last wait still runs: what changed is the pupil typing,
// erasing or clearing that line (or nothing at all).
function same_line_input(before, now) {
  return before.line_start !== null && now.line_start !== null &&
         before.line_start[0] === now.line_start[0] &&
         line_start_row(before) === line_start_row(now);
}

// The line being typed: what the line editor shows from the line's start to the cursor, over
// the rows it has wrapped onto.
function typed_line(now) {
  const [start_column, start_row] = now.line_start;
  const [column, row] = now.cursor;
  let text = '';
  for (let r = start_row; r <= row; r += 1) {
    const from = r === start_row ? start_column - 1 : 0;
    const to = r === row ? column - 1 : columns;
    text += now.rows[r - 1].slice(from, Math.max(from, to));
  }
  return text.trimEnd();
}

// { lines, typed, edited }: the rows new since `before` (each trimmed, empty ones left out),
// and, while the line input of the last wait still runs (edited), the text typed there. When
// the old cursor stood after a prompt, its row is new only where it changed before the cursor:
// from the cursor on it holds the line the pupil entered, which the pupil heard as typed.
// After an Enter (entered) something is always said: if nothing else, the row the cursor
// waits on, as when a program clears the screen and asks the same again; but not once the
// program has ended, when it asks nothing.
export function screen_news(before, now, entered = false, ended = false) {
  if (!entered && same_line_input(before, now)) {
    return { lines: [], typed: typed_line(now), edited: true };
  }
  const lines = new_rows(before, now);
  if (lines.length === 0 && entered && !ended) {
    const cursor_row = now.rows[now.cursor[1] - 1].trim();
    if (cursor_row !== '') lines.push(cursor_row);
  }
  return { lines, typed: '', edited: false };
}

// Whether a row above the old cursor's changed, past the scroll: the screen was cleared or
// written anew, and every row of it is new.
function rewritten(before, now, shift) {
  for (let row = 0; row + shift < before.cursor[1] - 1; row += 1) {
    if (now.rows[row] !== before.rows[row + shift]) return true;
  }
  return false;
}

function new_rows(before, now) {
  const shift = now.scroll_count - before.scroll_count;
  const all_new = rewritten(before, now, shift);
  const lines = [];
  for (let row = 0; row < rows; row += 1) {
    const text = now.rows[row];
    const old_row = row + shift;
    let is_new;
    if (all_new || old_row >= rows) {
      is_new = true;
    } else if (old_row === before.cursor[1] - 1 && before.cursor[0] > 1) {
      const start = before.cursor[0] - 1;
      is_new = text.slice(0, start) !== before.rows[old_row].slice(0, start);
    } else {
      is_new = text !== before.rows[old_row];
    }
    if (is_new && text.trim() !== '') lines.push(text.trim());
  }
  return lines;
}
