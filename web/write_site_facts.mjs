// Writes the page's modules of the console library's facts from the facts module
// (facts/site_facts.cpp, built to WebAssembly), so that the page and the programs share one
// source: the screen, the exit codes, the ending words, the settings' variables, the keys'
// bytes, the glyphs.
//   node write_site_facts.mjs <site_facts.mjs> <the site's js folder>
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { facts_of, load_facts_module } from './facts/facts_module.mjs';

const [module_path, js_dir] = process.argv.slice(2);
const facts = facts_of(await load_facts_module(module_path));

const made_by = '// Made by the build from the console library (web/facts/site_facts.cpp):\n//';
const text = (bytes) => String.fromCharCode(...bytes);
const exports_of = (values) => Object.entries(values)
  .map(([name, value]) => `export const ${name} = ${JSON.stringify(value)};\n`).join('');

function write(file, heading, values) {
  writeFileSync(join(js_dir, file), `${made_by} ${heading}\n${exports_of(values)}`);
}

const screen = facts.screen_facts;
write('screen_facts.js', 'the screen in cells, the text-mode palette (colours by number),\n' +
      '// the attribute byte\'s parts, a cell\'s pixel rows and the cursor\'s bar from cursor_top on.', {
  ...screen,
  palette: screen.palette.map((colour) => `#${colour.toString(16).padStart(6, '0')}`),
});
write('exit_codes.js', 'the exit codes the page tells apart, and the fatal errors by name.',
      facts.exit_codes);
write('ending_words.js', 'how a run ended, in the words the menu says too: what follows\n' +
      '// "Das Programm", and each fatal error\'s words by its name.', { ending_words: facts.ending_words });
write('setting_variables.js', 'the environment variables of a run\'s settings.',
      { setting_variables: facts.setting_variables });
const { control, ...keys } = facts.key_bytes;
write('key_table.js', 'the bytes the page types for each key, as every device decodes them;\n' +
      '// control_bytes has Ctrl with each letter.', {
  key_bytes: Object.fromEntries(Object.entries(keys).map(([name, bytes]) => [name, text(bytes)])),
  control_bytes: Object.fromEntries(Object.entries(control).map(([letter, code]) => [letter, text([code])])),
});
write('glyphs.js', 'code page 437 as Unicode, the glyph of each character code.',
      { glyphs: facts.glyphs.map((code_point) => String.fromCodePoint(code_point)) });
