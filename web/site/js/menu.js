// The menu page: one entry per program, each opening it on the run page.
import { catalogue } from './catalogue.js';
import { chosen_way } from './wait_strategy.js';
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
if (chosen_way() === null) {
  const notice = document.getElementById('browser-notice');
  notice.textContent = words.no_way_to_wait;
  notice.hidden = false;
}
