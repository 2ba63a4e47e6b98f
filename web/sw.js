'use strict';
// The site's offline worker. At its first visit it stores the site's files, all
// of one build, in a cache named after a hash of their contents. The build
// writes that hash and the list of files into this script, so every changed
// build is a new worker, which the browser fetches at the next visit, installs
// and lets replace the old one and its cache at once.
//
// The files come from the network while it answers, so a page shows the
// server's build as soon as there is one; the cache answers only when the
// network fails. The cache is written only when a worker is installed, with
// every file of its build at once, so offline the page and its program are
// always of one build.

const site = '@SITE@';

const prefix = 'zeltoraquimbavest-';
const cacheName = prefix + site.version;
const scope = self.registration.scope;
// Both of the program's builds: the page chooses one each time it starts
// (index.html), and a browser updated while offline may choose the other.
const kept = new Set(site.files.map((name) => new URL(name, scope).href));
const page = new URL('index.html', scope).href;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      // Asked of the server again, past any copy the browser holds.
      .then((cache) => cache.addAll([...kept].map((url) => new Request(url, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names.filter((n) => n.startsWith(prefix) && n !== cacheName).map((n) => caches.delete(n)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// Which kept file answers a request, if any: the page also for the site's
// folder; a query string (a platform's link may add one) is no other file.
function keptFile(request) {
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  if (url.href === scope && request.mode === 'navigate') return page;
  return kept.has(url.href) ? url.href : null;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const file = request.method === 'GET' ? keptFile(request) : null;
  if (!file) return;
  event.respondWith(
    fetch(request).catch((error) =>
      caches
        .open(cacheName)
        .then((cache) => cache.match(file))
        .then((copy) => copy || Promise.reject(error)),
    ),
  );
});
