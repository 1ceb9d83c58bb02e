// The service worker lists the files the build names, and a file that an earlier build left in
// the site's folder is neither listed nor part of the version.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const web_dir = join(dirname(fileURLToPath(import.meta.url)), '..');

// Writes sw.js for a folder of the given files, listing `listed`; its list and version.
function service_worker_of(files, listed) {
  const folder = mkdtempSync(join(tmpdir(), 'suite-list-'));
  for (const [file, content] of Object.entries(files)) {
    mkdirSync(dirname(join(folder, file)), { recursive: true });
    writeFileSync(join(folder, file), content);
  }
  const list = join(folder, '..', `${folder.split('/').pop()}.txt`);
  writeFileSync(list, listed.map((file) => `${file}\n`).join(''));
  const written = spawnSync('cmake', [`-DSITE_DIR=${folder}`, `-DFILE_LIST=${list}`,
                                      `-DTEMPLATE=${join(web_dir, 'service_worker.js.in')}`,
                                      '-P', join(web_dir, 'write_service_worker.cmake')]);
  assert.equal(written.status, 0, written.stderr.toString());
  const worker = readFileSync(join(folder, 'sw.js'), 'utf8');
  return {
    files: [...worker.match(/const file_hashes = \{([^}]*)\}/)[1].matchAll(/'([^']*)': '[0-9a-f]{64}'/g)].map((m) => m[1]),
    version: /const version = '([0-9a-f]+)'/.exec(worker)[1],
  };
}

test('only the listed files are cached, and only they make the version', () => {
  const listed = ['index.html', 'js/run.js'];
  const clean = service_worker_of({ 'index.html': 'a', 'js/run.js': 'b' }, listed);
  assert.deepEqual(clean.files, ['./', './index.html', './js/run.js']);
  const stale = service_worker_of({ 'index.html': 'a', 'js/run.js': 'b', 'js/old.js': 'c' }, listed);
  assert.deepEqual(stale, clean);
  const changed = service_worker_of({ 'index.html': 'a', 'js/run.js': 'changed' }, listed);
  assert.notEqual(changed.version, clean.version);
});
