// Where the builds are: the native programs (build/bin), the catalogue as the native build
// writes it (build/catalogue.json) and the site (build-web/site), unless the environment says
// otherwise.
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const repository = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

export const native_bin = process.env.SUITE_NATIVE_BIN ?? join(repository, 'build', 'bin');
export const catalogue_file = process.env.SUITE_CATALOGUE ?? join(repository, 'build', 'catalogue.json');
export const site_dir = process.env.SUITE_SITE_DIR ?? join(repository, 'build-web', 'site');
// Screenshots of failing steps, and the benchmark's report.
export const output_dir = process.env.SUITE_WEB_OUTPUT ?? join(repository, 'build', 'web-tests');

// A module of the built site's scripts, such as 'keys.js': the page's own code, with the files
// the build writes beside it.
export function site_module(file) {
  return import(pathToFileURL(join(site_dir, 'js', file)).href);
}
