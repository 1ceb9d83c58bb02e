// Keys from the page: a hidden text field holds the focus, so that a hardware keyboard's keys
// and a touch device's on-screen keyboard (which a tap on the screen brings up) both arrive.
// Returns what gives the field the focus again.
import { key_text, text_bytes } from './keys.js';

export function listen_for_keys(screen_element, field, type) {
  field.addEventListener('keydown', (event) => {
    if (event.isComposing) return;
    const text = key_text(event);
    if (text === null) return;
    event.preventDefault();
    type(text_bytes(text));
  });
  // On-screen keyboards often send no usable keydown, only the text they put into the field.
  field.addEventListener('input', () => {
    if (field.value !== '') type(text_bytes(field.value));
    field.value = '';
  });
  const focus = () => field.focus({ preventScroll: true });
  screen_element.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    focus();
  });
  window.addEventListener('focus', focus);
  focus();
  return focus;
}
