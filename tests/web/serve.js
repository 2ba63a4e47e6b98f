'use strict';
// A small static server on 127.0.0.1 for the browser test: the site at /, and
// the test's own reference page beside it. It notes every request it answers.

const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// mounts: { '/': folder, '/test/': folder }; resolves to { origin, port,
// requests, close() }. On the given port, or any free one; close() also ends
// the browser's open connections, so that the site is gone at once.
function serveFolders(mounts, port = 0) {
  const requests = [];
  const prefixes = Object.keys(mounts).sort((a, b) => b.length - a.length);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let pathname = decodeURIComponent(url.pathname);
    if (pathname.endsWith('/')) pathname += 'index.html';
    const prefix = prefixes.find((p) => pathname.startsWith(p));
    const root = prefix && mounts[prefix];
    const file = root && path.join(root, pathname.slice(prefix.length));
    const inside = file && path.relative(root, file).split(path.sep)[0] !== '..';
    fs.readFile(inside ? file : '', (error, body) => {
      const status = error ? 404 : 200;
      requests.push({ path: url.pathname, status });
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' });
        response.end('not found');
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-store',
      });
      response.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const bound = server.address().port;
      resolve({
        origin: `http://127.0.0.1:${bound}`,
        port: bound,
        requests,
        close: () =>
          new Promise((done) => {
            server.close(done);
            server.closeAllConnections();
          }),
      });
    });
  });
}

module.exports = { serveFolders };
