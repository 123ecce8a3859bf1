// A static server for the site on 127.0.0.1 only, as any static host would serve it (the
// program's own types: a .wasm file must go out as application/wasm), and beside it a
// test's own folder under /test/ (scripts, fixture files) on the same origin.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.htm': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.xwf': 'application/octet-stream',
  '.sf': 'application/octet-stream',
  '.zip': 'application/zip',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

// The file below root that the URL path names, or null (outside it, or no such file).
function fileBelow(root, urlPath) {
  let relative;
  try {
    relative = decodeURIComponent(urlPath);
  } catch (error) {
    return null;
  }
  if (relative.includes('\0')) return null;
  let file = path.resolve(root, '.' + path.posix.normalize('/' + relative));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  try {
    if (fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    return fs.statSync(file).isFile() ? file : null;
  } catch (error) {
    return null;
  }
}

// Serves `site` at / and `testFolder` (when given) at /test/. Resolves to
// { origin, close(), requests, requestTimes, serve(folder) } once it listens; `requests` counts what was
// asked for, serve() puts another site in its place (a new version deployed). Options:
// cacheControl, the header every file goes out with (a static host's default may let
// browsers keep files for a while); missing, the site's paths it answers 404 for; holdBack,
// a function of the path that may return a promise, which the answer waits for (a slow link
// for some files); `requests` also gets the time each was asked for (requestTimes); answer,
// (path, response) => true where a test sends the answer itself (a damaged file, a
// connection that drops).
export async function serveSite(site, testFolder = null,
  { cacheControl = 'no-cache', missing = [], holdBack = null, answer = () => false } = {}) {
  let siteRoot = path.resolve(site);
  const testRoot = testFolder === null ? null : path.resolve(testFolder);
  const requests = [];
  const requestTimes = [];
  const server = http.createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    requestTimes.push(Date.now());
    if (answer(url.pathname, response)) return;
    const held = holdBack !== null ? holdBack(url.pathname) : null;
    if (held) await held;
    let file = null;
    if (url.pathname.startsWith('/test/')) {
      if (testRoot !== null) file = fileBelow(testRoot, url.pathname.slice('/test'.length));
    } else if (!missing.includes(url.pathname)) {
      file = fileBelow(siteRoot, url.pathname);
    }
    if (file === null || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    const type = TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
    response.writeHead(200, {
      'Content-Type': type,
      'Content-Length': fs.statSync(file).size,
      'Cache-Control': cacheControl,
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    origin: `http://127.0.0.1:${port}`,
    requests,
    requestTimes,
    serve: (folder) => { siteRoot = path.resolve(folder); },
    // Connections a closed browser or a held-back answer left open do not keep it waiting.
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}
