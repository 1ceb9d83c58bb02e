// The menu page: one entry per program, numbered as the terminal's menu numbers them, its
// German line the link that opens it on the run page, its file name after it.
import { catalogue } from './catalogue.js';
import { offer_language_switch } from './language_switch.js';
import { missing_way } from './wait_strategy.js';
import { words } from './words.js';

const list = document.getElementById('programs');
catalogue.forEach(({ name, description }, index) => {
  const item = document.createElement('li');
  const number = document.createElement('span');
  number.className = 'number';
  number.textContent = `${index + 1}`;
  const link = document.createElement('a');
  link.href = `run.html?program=${encodeURIComponent(name)}`;
  link.className = 'program';
  link.lang = 'de';
  link.textContent = description;
  const file_name = document.createElement('span');
  file_name.className = 'name';
  file_name.textContent = name;
  item.append(number, link, file_name);
  list.append(item);
});

// A browser that can run none of them is told so here, before a program is chosen.
const notice = document.getElementById('browser-notice');
function show_notice() {
  const lacking = missing_way();
  if (lacking === null) return;
  notice.textContent = words.no_way_to_wait(lacking);
  notice.hidden = false;
}
offer_language_switch(show_notice);
show_notice();

// Coming back from a program (run.js links to index.html#<name>), its entry has the focus.
const left = decodeURIComponent(location.hash.slice(1));
[...list.querySelectorAll('a.program')]
  .find((link) => new URL(link.href).searchParams.get('program') === left)?.focus();
