// The menu page: one entry per program, each opening it on the run page.
import { catalogue } from './catalogue.js';
import { missing_way } from './wait_strategy.js';
import { words } from './words.js';

const list = document.getElementById('programs');
for (const { name, description } of catalogue) {
  const item = document.createElement('li');
  const link = document.createElement('a');
  link.href = `run.html?program=${encodeURIComponent(name)}`;
  link.className = 'program';
  const title = document.createElement('span');
  title.className = 'name';
  title.textContent = name;
  const text = document.createElement('span');
  text.className = 'description';
  text.textContent = description;
  link.append(title, text);
  item.append(link);
  list.append(item);
}

// A browser that can run none of them is told so here, before a program is chosen.
const lacking = missing_way();
if (lacking !== null) {
  const notice = document.getElementById('browser-notice');
  notice.textContent = words.no_way_to_wait(lacking);
  notice.hidden = false;
}

// Coming back from a program (run.js links to index.html#<name>), its entry has the focus.
const left = [...list.querySelectorAll('a.program')]
  .find((link) => link.querySelector('.name').textContent === decodeURIComponent(location.hash.slice(1)));
left?.focus();
