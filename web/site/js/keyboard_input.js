// Keys from the page: a text field holds the focus, so that a hardware keyboard's keys and a
// touch device's on-screen keyboard (which a tap on the screen brings up) both arrive. What
// the program is shown to have typed is the field's value (screen_text.js sets it), so that a
// screen reader hears it. page_keys_policy.js decides which keys the program gets.
// Returns what gives the field the focus again.
import { field_edit } from './field_edit.js';
import { key_text, text_bytes } from './keys.js';
import { screen_key } from './page_keys_policy.js';

export function listen_for_keys(screen_element, field, { running, type, way_out, shown }) {
  // While an input method composes, and the moment after, until its word is read.
  let composing = false;
  let pending = null;
  field.addEventListener('keydown', (event) => {
    if (event.isComposing || composing) return;
    // A word just composed goes before the key that follows it.
    if (pending !== null) take_field();
    const kept = screen_key(event, running());
    if (kept === null) return;
    event.preventDefault();
    if (kept.way_out) way_out();
    else type(text_bytes(kept.type));
  });

  // On-screen keyboards often send no usable keydown, only the text they change in the field,
  // and an input method changes it many times while it composes a word. Once the change is
  // done (at once, or when the composition ends) its difference to what the screen shows is
  // typed, and the field shows the screen's line again.
  const take_field = () => {
    clearTimeout(pending);
    pending = null;
    const value = field.value;
    const before = shown();
    field.value = before;
    if (running()) type(text_bytes(field_edit(before, value)));
  };
  field.addEventListener('compositionstart', () => { composing = true; });
  // Some browsers put the composed text in only after the composition ends: it is read a
  // moment later.
  field.addEventListener('compositionend', () => {
    composing = false;
    pending ??= setTimeout(take_field, 0);
  });
  field.addEventListener('input', (event) => {
    if (composing || event.isComposing || pending !== null) return;
    take_field();
  });
  // A Backspace in an empty field changes nothing there, so only its beforeinput tells of it.
  field.addEventListener('beforeinput', (event) => {
    if (composing || event.isComposing || event.inputType !== 'deleteContentBackward') return;
    if (field.value !== '' || !running()) return;
    event.preventDefault();
    type(text_bytes(key_text({ key: 'Backspace' })));
  });

  const focus = () => field.focus({ preventScroll: true });
  // A tap or a click on the screen gives it the keys, unless it selected text to copy. After a
  // tap the browser sends a mousedown too, which would take the focus away again to the body:
  // that one is refused, so that the field keeps it and the phone's keyboard comes up.
  let touched = false;
  screen_element.addEventListener('pointerdown', (event) => { touched = event.pointerType !== 'mouse'; });
  screen_element.addEventListener('mousedown', (event) => {
    if (touched) event.preventDefault();
  });
  screen_element.addEventListener('pointerup', () => {
    if (document.getSelection().isCollapsed) focus();
  });
  focus();
  return focus;
}
