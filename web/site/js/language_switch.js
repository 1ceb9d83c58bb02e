// The page's words in its language: every element marked data-words="<word>" gets the word as
// its text, data-words-label="<word>" as its aria-label; the switch (#language) offers the
// other language, in that language, and remembers the choice for the site's next pages.
import { language, languages, use_language, words } from './words.js';

export function show_page_words(root = document) {
  for (const element of root.querySelectorAll('[data-words]')) {
    element.textContent = words[element.dataset.words];
  }
  for (const element of root.querySelectorAll('[data-words-label]')) {
    element.setAttribute('aria-label', words[element.dataset.wordsLabel]);
  }
  const description = root.querySelector('meta[name="description"][data-words-content]');
  if (description) description.content = words[description.dataset.wordsContent];
  const toggle = root.getElementById?.('language');
  if (toggle) {
    const other = languages.find((name) => name !== language);
    toggle.lang = other;
    toggle.textContent = words.switch_to;
  }
}

// Shows the page's words now and after each switch; `changed` runs after a switch, for the
// words the page's scripts write.
export function offer_language_switch(changed = () => {}) {
  show_page_words();
  const toggle = document.getElementById('language');
  toggle?.addEventListener('click', () => {
    use_language(languages.find((name) => name !== language), true);
    show_page_words();
    changed();
  });
}
