// Loads the facts module (site_facts.cpp built to WebAssembly) under node, for the build's
// writer of the page's facts and for the tests that read keys with the library's decoder.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

export async function load_facts_module(module_path) {
  const path = resolve(module_path);
  // The module's node support expects CommonJS's require and __dirname.
  globalThis.require = createRequire(import.meta.url);
  globalThis.__dirname = dirname(path);
  const { default: load } = await import(pathToFileURL(path).href);
  return load({ wasmBinary: readFileSync(join(dirname(path), 'site_facts.wasm')) });
}

// Every fact the page shares with the library, as the module gives them.
export function facts_of(facts_module) {
  return JSON.parse(facts_module.UTF8ToString(facts_module._site_facts()));
}

// The keys the library's decoder reads from bytes (a Uint8Array, or a text whose each char is one
// byte), then the input's end: [kind, code] each, kind 'character', 'extended' or 'ctrl_break'.
export function decoded_keys(facts_module, text) {
  const bytes = text instanceof Uint8Array ? text : Uint8Array.from(text, (c) => c.charCodeAt(0));
  const buffer = facts_module._malloc(Math.max(bytes.length, 1));
  facts_module.HEAPU8.set(bytes, buffer);
  const keys = JSON.parse(facts_module.UTF8ToString(facts_module._site_decode(buffer, bytes.length)));
  facts_module._free(buffer);
  return keys;
}
