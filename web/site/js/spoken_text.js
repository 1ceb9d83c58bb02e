// The screen's rows as a screen reader should say them: box, shade and block glyphs, which
// draw frames, bars and fills, say nothing and are left out; a superscript is a power
// ("5² = 25" is "5 hoch 2 = 25"). Only what is spoken changes: the screen's text keeps every
// glyph.

// Box drawing (─ │ ┌ ╔ …) and block elements (▀ ▄ █ ░ ▒ ▓ …) of the screen's glyphs.
const drawing_glyphs = /[\u2500-\u259f]+/g;
const superscripts = '⁰¹²³⁴⁵⁶⁷⁸⁹ⁿ';
const superscript_run = /[⁰¹²³⁴⁵⁶⁷⁸⁹ⁿ]+/g;
const plain_of_superscript = '0123456789n';

export function spoken_row(text) {
  return text
    .replace(drawing_glyphs, ' ')
    .replace(superscript_run, (run) => ` hoch ${[...run].map((glyph) => plain_of_superscript[superscripts.indexOf(glyph)]).join('')} `)
    .replace(/ {2,}/g, ' ')
    .trim();
}

// Rows that end without a mark of their own end in a full stop, so that the speech pauses
// between them.
const ends_a_clause = /[.!?:;,]$/;

// The rows of one announcement as one text, in order, a pause after each; rows with nothing
// left to say are left out.
export function spoken_announcement(lines) {
  return lines
    .map(spoken_row)
    .filter((line) => line !== '')
    .map((line) => (ends_a_clause.test(line) ? line : `${line}.`))
    .join('\n');
}
