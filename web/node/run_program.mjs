// Runs one program of the WebAssembly build under node as a scripted run: keys from standard
// input, the dump to standard output, the program's exit code as the process's.
// Usage: node --no-experimental-fetch run_program.mjs <path to suite.mjs> <program> [arguments]
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [module_path, program, ...program_arguments] = process.argv.slice(2);

// The module's node support expects CommonJS's require and __dirname.
globalThis.require = createRequire(import.meta.url);
globalThis.__dirname = dirname(module_path);

const { default: loadSuite } = await import(pathToFileURL(module_path).href);
const suite = await loadSuite({
  wasmBinary: readFileSync(join(dirname(module_path), 'suite.wasm')),
  noInitialRun: true,
  preRun: [(module) => {
    // The program reads its settings from its environment: every CONSOLE_* variable.
    for (const [name, value] of Object.entries(process.env)) {
      if (name.startsWith('CONSOLE_')) module.ENV[name] = value;
    }
  }],
});
process.exitCode = suite.callMain([program, ...program_arguments]);
