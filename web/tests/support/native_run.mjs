// The native build's scripted run of the same keys: its JSON dump, and whether it stopped
// because the keys ran out.
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { native_bin } from './paths.mjs';

export function native_dump(program, keys, settings = {}) {
  // The page gets no CONSOLE_* settings from outside, so the reference run gets none either.
  const environment = Object.fromEntries(
    Object.entries(process.env).filter(([name]) => !name.startsWith('CONSOLE_')));
  environment.CONSOLE_DUMP = 'json';
  if (settings.clock) environment.CONSOLE_CLOCK = settings.clock;
  if (settings.attribute) environment.CONSOLE_ATTRIBUTE = settings.attribute;
  const run = spawnSync(join(native_bin, program), [], {
    input: Buffer.from(keys, 'utf8'), env: environment, maxBuffer: 1 << 24,
  });
  const dump = JSON.parse(run.stdout.toString('utf8'));
  return { dump, keys_ran_out: run.stderr.toString('utf8').includes('input ended') };
}
