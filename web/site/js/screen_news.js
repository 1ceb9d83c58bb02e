// What is new on the screen since the program last waited, as a screen reader should hear it:
// the rows written meanwhile (a question, a result), found past a scroll; and the line the
// pupil is typing, which the line editor echoes at the cursor. Screens are { rows, cursor }
// as the dump has them (cursor 1-based).
import { columns, rows } from './screen_facts.js';

export const blank_screen = { rows: new Array(rows).fill(' '.repeat(columns)), cursor: [1, 1] };

// How many rows the screen scrolled: the fewest that keep every row above the old cursor's as
// it was, with one such row at least to show it; null when none does (the screen was cleared
// or rewritten).
function scrolled_rows(before, now) {
  const cursor_row = before.cursor[1] - 1;
  for (let shift = 0; shift === 0 || shift < cursor_row; shift += 1) {
    let kept = true;
    for (let row = 0; row + shift < cursor_row && kept; row += 1) {
      kept = now.rows[row] === before.rows[row + shift];
    }
    if (kept) return shift;
  }
  return null;
}

// True when the only change is on the old cursor's row from the old cursor on, and the cursor
// is still on that row: the pupil typing, erasing or clearing a line (or nothing at all).
function only_line_edited(before, now) {
  const [column, row] = before.cursor;
  if (now.cursor[1] !== row) return false;
  for (let r = 0; r < rows; r += 1) {
    if (r === row - 1) {
      if (now.rows[r].slice(0, column - 1) !== before.rows[r].slice(0, column - 1)) return false;
    } else if (now.rows[r] !== before.rows[r]) {
      return false;
    }
  }
  return true;
}

// The line being typed: what the line editor shows from where the wait began to the cursor.
function typed_line(before, now) {
  return now.rows[now.cursor[1] - 1].slice(before.cursor[0] - 1, now.cursor[0] - 1).trimEnd();
}

// { lines, typed, edited }: the rows new since `before` (each trimmed, empty ones left out),
// and, while only the line at the cursor changed (edited), the text typed there. When the old
// cursor stood after a prompt, its row is new only where it changed before the cursor: from
// the cursor on it holds the line the pupil entered, which the pupil heard as typed. After an
// Enter (entered) something is always said: if nothing else, the row the cursor waits on, as
// when a program clears the screen and asks the same again.
export function screen_news(before, now, entered = false) {
  if (!entered && only_line_edited(before, now)) {
    return { lines: [], typed: typed_line(before, now), edited: true };
  }
  const lines = new_rows(before, now);
  if (lines.length === 0 && entered) {
    const cursor_row = now.rows[now.cursor[1] - 1].trim();
    if (cursor_row !== '') lines.push(cursor_row);
  }
  return { lines, typed: '', edited: false };
}

function new_rows(before, now) {
  const shift = scrolled_rows(before, now);
  const lines = [];
  for (let row = 0; row < rows; row += 1) {
    const text = now.rows[row];
    let is_new;
    if (shift === null) {
      is_new = true;
    } else {
      const old_row = row + shift;
      const old_text = old_row < rows ? before.rows[old_row] : null;
      if (old_row === before.cursor[1] - 1 && before.cursor[0] > 1) {
        const start = before.cursor[0] - 1;
        is_new = text.slice(0, start) !== old_text.slice(0, start);
      } else {
        is_new = text !== old_text;
      }
    }
    if (is_new && text.trim() !== '') lines.push(text.trim());
  }
  return lines;
}
