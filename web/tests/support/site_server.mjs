// A static file server for the site on 127.0.0.1, as any plain web server would serve it, or
// (isolating) as one that sends the headers of cross-origin isolation itself.
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

export const isolation_headers = {
  'cross-origin-opener-policy': 'same-origin',
  'cross-origin-embedder-policy': 'require-corp',
  'cross-origin-resource-policy': 'same-origin',
};

// Serves the folder on an ephemeral port, under the path `base` ('/sub/' or '/'); resolves with
// { url, close(), requests } (url without the trailing slash; requests: the paths asked for).
// `slow` holds the milliseconds that the files it names (by their path in the site) wait.
export async function serve_site(folder, { isolating = false, base = '/', slow = {} } = {}) {
  const requests = [];
  const root = normalize(folder);
  const server = createServer(async (request, response) => {
    const full_path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    requests.push(full_path);
    const path = full_path.startsWith(base) ? `/${full_path.slice(base.length)}` : '/\0';
    const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
    try {
      if (!file.startsWith(root + sep) || !(await stat(file)).isFile()) throw new Error('no file');
      const wait = slow[path.slice(1)];
      if (wait) await new Promise((resolve) => setTimeout(resolve, wait));
      response.writeHead(200, {
        'content-type': types[extname(file)] ?? 'application/octet-stream',
        ...(isolating ? isolation_headers : {}),
      });
      createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}${base.replace(/\/$/, '')}`,
    requests,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}
