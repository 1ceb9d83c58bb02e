// The screen as text in the document, kept in step with the canvas: one element per row, laid
// over the canvas cell on cell so that it can be selected and copied, and read by a screen
// reader row by row (the canvas is hidden from it). At each wait the rows new since the last
// are announced once through a polite live region, which empties again afterwards, so that the
// reading order holds the screen's text once; the line being typed is the keys field's value.
import { rows } from './screen_facts.js';
import { blank_screen, screen_news } from './screen_news.js';
import { spoken_announcement } from './spoken_text.js';

// How long an announcement stays in the live region before it empties.
const announcement_ms = 5000;
// A screen reader takes up a page only once it has loaded, and what a live region says while it
// is still busy with a browser just started is dropped: the page's first announcement waits
// this long after the load.
const first_announcement_after_load_ms = 1500;

// Resolves once a screen reader can be expected to hear the page's live region.
function page_taken_up() {
  return new Promise((resolve) => {
    const wait = () => setTimeout(resolve, first_announcement_after_load_ms);
    if (document.readyState === 'complete') wait();
    else window.addEventListener('load', wait, { once: true });
  });
}

export class screen_text {
  constructor(text_element, news_element, field) {
    this.news_element = news_element;
    this.field = field;
    this.row_elements = [];
    for (let row = 0; row < rows; row += 1) {
      const element = document.createElement('div');
      element.className = 'row';
      text_element.append(element);
      this.row_elements.push(element);
    }
    this.shown = new Array(rows).fill(null);
    this.since = blank_screen;
    this.clear_timer = null;
    this.typed = '';
    this.entered = false;
    // The rows of announcements made before the page was taken up, said once it is.
    this.held = [];
    this.is_taken_up = false;
    this.taken_up = page_taken_up().then(() => {
      this.is_taken_up = true;
      if (this.held.length > 0) this.announce(this.held);
      this.held = [];
    });
  }

  // Resolves once what the page has to announce so far has reached the live region.
  announced() {
    return this.taken_up;
  }

  // A new run starts from an empty screen.
  reset() {
    this.since = blank_screen;
    this.entered = false;
    this.set_typed('');
    this.quiet();
  }

  // The rows as the program shows them now; trailing blanks are left out of the text.
  show(screen) {
    for (let row = 0; row < rows; row += 1) {
      const text = screen.rows[row].trimEnd();
      if (this.shown[row] !== text) {
        this.shown[row] = text;
        this.row_elements[row].textContent = text;
      }
    }
  }

  // The program waits for a key: announce what is new, or show the line being typed.
  waited(screen, ended = false) {
    this.show(screen);
    const news = screen_news(this.since, screen, this.entered, ended);
    if (news.edited) {
      this.set_typed(news.typed);
      return;
    }
    this.since = screen;
    this.entered = false;
    this.set_typed('');
    if (news.lines.length > 0) this.announce(news.lines);
  }

  // The program has ended: what it wrote since its last wait is new, and nothing else is said
  // again, as it would be after an Enter.
  ended(screen) {
    this.waited(screen, true);
  }

  // The line being typed as the keys field's value, its caret at the end.
  set_typed(text) {
    this.typed = text;
    if (this.field.value === text) return;
    this.field.value = text;
    this.field.setSelectionRange(text.length, text.length);
  }

  // The new rows as one text, which a screen reader speaks whole: as rows in elements of their
  // own, each arriving as a change of its own, only the last was heard.
  announce(lines) {
    if (!this.is_taken_up) {
      this.held.push(...lines);
      return;
    }
    const text = spoken_announcement(lines);
    if (text === '') return;
    clearTimeout(this.clear_timer);
    const element = document.createElement('div');
    element.textContent = text;
    this.news_element.replaceChildren(element);
    this.clear_timer = setTimeout(() => this.quiet(), announcement_ms);
  }

  // Keys typed: an Enter among them ends the line, and the next wait says what follows.
  typed_keys(bytes) {
    if (bytes.includes(0x0d)) this.entered = true;
    this.quiet();
  }

  // Empties the live region, as the next key does too; what was held is no news any more.
  quiet() {
    this.held = [];
    clearTimeout(this.clear_timer);
    this.news_element.replaceChildren();
  }

  // The screen's text, row by row, as the copy button copies it.
  text() {
    return this.shown.map((row) => row ?? '').join('\n').replace(/\n+$/, '') + '\n';
  }
}
