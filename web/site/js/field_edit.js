// What a change of the keys field's value means to the program: the field shows the line the
// program has typed, and an on-screen keyboard or an input method changes it as a whole. The
// characters taken away from the end become Backspaces, those put in become typed text, so
// that a word corrected or composed reaches the program once, as it now reads.
import { key_text } from './keys.js';

const backspace = key_text({ key: 'Backspace' });

export function field_edit(before, after) {
  const old_chars = [...before];
  const new_chars = [...after];
  let kept = 0;
  while (kept < old_chars.length && kept < new_chars.length && old_chars[kept] === new_chars[kept]) kept += 1;
  return backspace.repeat(old_chars.length - kept) + new_chars.slice(kept).join('');
}
