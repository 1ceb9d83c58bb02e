// Keys from the page: a text field holds the focus, so that a hardware keyboard's keys and a
// touch device's on-screen keyboard (which a tap on the screen brings up) both arrive. What
// the program is shown to have typed is the field's value (screen_text.js sets it), so that a
// screen reader hears it. page_keys_policy.js decides which keys the program gets.
// Returns what gives the field the focus again.
import { key_text, text_bytes } from './keys.js';
import { screen_key } from './page_keys_policy.js';

export function listen_for_keys(screen_element, field, { running, type, way_out, shown }) {
  field.addEventListener('keydown', (event) => {
    if (event.isComposing) return;
    const kept = screen_key(event, running());
    if (kept === null) return;
    event.preventDefault();
    if (kept.way_out) way_out();
    else type(text_bytes(kept.type));
  });
  // On-screen keyboards often send no usable keydown, only the text they change in the field:
  // what they added is typed, what they took away is Backspace. The field then shows again what
  // the screen shows.
  field.addEventListener('input', (event) => {
    const before = shown();
    const value = field.value;
    field.value = before;
    if (!running()) return;
    if (event.inputType === 'deleteContentBackward' || value.length < before.length) {
      type(text_bytes(key_text({ key: 'Backspace' })));
    } else {
      type(text_bytes(value.startsWith(before) ? value.slice(before.length) : value));
    }
  });
  const focus = () => field.focus({ preventScroll: true });
  // A tap or a click on the screen gives it the keys, unless it selected text to copy.
  screen_element.addEventListener('pointerup', () => {
    if (document.getSelection().isCollapsed) focus();
  });
  focus();
  return focus;
}
