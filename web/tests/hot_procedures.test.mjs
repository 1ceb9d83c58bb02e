// The programs' deepest recursions as the web build compiles them: each procedure small enough
// for an engine to inline it into itself (JavaScriptCore inlines callees of at most 200 bytes),
// and without a landing pad, whose unwinding code would make it a real call at every level.
// The sizes come from wasm-objdump (WASM_OBJDUMP), the names from the build's symbol map.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { site_dir } from './support/paths.mjs';

const inlining_limit_bytes = 200;
const wasm = join(site_dir, 'suite.wasm');
const objdump = (flags) => execFileSync(process.env.WASM_OBJDUMP ?? 'wasm-objdump', [...flags, wasm],
                                        { encoding: 'utf8', maxBuffer: 256 * 1024 * 1024 });

// Function index by its (demangled) name; the map escapes some characters as \XX.
const index_of = new Map();
for (const line of readFileSync(join(site_dir, '..', 'suite.wasm.symbols'), 'utf8').split('\n')) {
  const colon = line.indexOf(':');
  if (colon < 0) continue;
  const name = line.slice(colon + 1).replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
  index_of.set(name, Number(line.slice(0, colon)));
}
const sizes = new Map(
  [...objdump(['-x', '-j', 'Code']).matchAll(/- func\[(\d+)\] size=(\d+)/g)].map(([, i, size]) => [Number(i), Number(size)]));
const listing = objdump(['-d']);

// The body's lines in the disassembly, up to the next function's heading.
function body_of(index) {
  const heading = new RegExp(`^[0-9a-f]+ func\\[${index}\\]`, 'm').exec(listing);
  assert.ok(heading, `func[${index}] is in the disassembly`);
  const rest = listing.slice(heading.index + heading[0].length);
  const next = /^[0-9a-f]+ func\[/m.exec(rest);
  return rest.slice(0, next ? next.index : undefined);
}

const unwinding = /\|\s*(try|try_table|catch|catch_all|delegate|throw|throw_ref|rethrow)\b|<env\.invoke_/;

for (const [program, procedure] of [['recursive_sort', '(anonymous namespace)::sort_prefix(short)'],
                                    ['gcd_recursive', '(anonymous namespace)::ggt(short, short)']]) {
  test(`${program}: ${procedure} is small and has no landing pad`, () => {
    const index = index_of.get(procedure);
    assert.ok(index !== undefined, `${procedure} is named in the symbol map`);
    const body = body_of(index);
    assert.ok(body.includes(`call ${index}\n`), `${procedure} is still recursive`);
    assert.ok(sizes.get(index) < inlining_limit_bytes,
              `${procedure} takes ${sizes.get(index)} bytes, at least ${inlining_limit_bytes}`);
    assert.doesNotMatch(body, unwinding);
  });
}
