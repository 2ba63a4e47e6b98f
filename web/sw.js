'use strict';
// The site's offline worker. At its first visit it stores the site's files, all
// of one build, in a cache named after the site's folder (the worker's scope)
// and a hash of their contents. The build writes that hash and the list of
// files into this script, so every changed build is a new worker, which the
// browser fetches at the next visit, installs and lets replace the old one and
// its cache at once.
//
// The files come from the network while it answers, so a page shows the
// server's build as soon as there is one; the cache answers when the network
// fails, says it is offline, or has not answered within a few seconds (a
// captive portal or a dead proxy accepts and never answers). A page that the
// cache answered takes all its files from that cache, even once the network
// is back, so it never runs the program of another build. The cache is written
// only when a worker is installed, with every file of its build at once.
//
// Two copies of the site in two folders of one host share the host's caches:
// each worker keeps to the caches named after its own scope.

const site = '@SITE@';

const scope = self.registration.scope;
// A space never stands in a URL, so one scope's names never begin another's.
const prefix = `zeltoraquimbavest ${scope} `;
const cacheName = prefix + site.version;
// The pages that the cache answered, by client id: the worker may be stopped
// between a page's requests (the report's code is asked for only later), so
// they are noted in a cache of their own too.
const pagesName = `${prefix}pages`;
// Both of the program's builds: the page chooses one each time it starts
// (index.html), and a browser updated while offline may choose the other.
const kept = new Set(site.files.map((name) => new URL(name, scope).href));
const page = new URL('index.html', scope).href;
// How long the network has to begin its answer before the cache gives it.
const patience = 3000;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      // Asked of the server again, past any copy the browser holds.
      .then((cache) => cache.addAll([...kept].map((url) => new Request(url, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

// Whether an older worker's cache, named without its scope, holds this
// site's files rather than those of a copy in another folder.
const legacyOfScope = (name) =>
  name.startsWith('zeltoraquimbavest-') &&
  caches.open(name).then((cache) => cache.match(page)).then((copy) => copy !== undefined);

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names.map(async (name) => {
            // The pages noted are those of the build that goes.
            const old = name.startsWith(prefix) && name !== cacheName;
            if (old || (await legacyOfScope(name))) await caches.delete(name);
          }),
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

const cachedFile = (file) => caches.open(cacheName).then((cache) => cache.match(file));

const pageMark = (client) => new URL(`?zq-page=${encodeURIComponent(client)}`, scope).href;
const fromCache = new Set();
// The pages this worker saw the network answer, which need no look-up.
const fromNetwork = new Set();

// Notes that the cache gave the client's page.
async function noteFromCache(client) {
  if (!client) return;
  fromCache.add(client);
  const pages = await caches.open(pagesName);
  await pages.put(pageMark(client), new Response(''));
  // The marks of pages since closed go.
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true })).map((c) => pageMark(c.id)));
  open.add(pageMark(client));
  const marks = await pages.keys();
  await Promise.all(marks.filter((r) => !open.has(r.url)).map((r) => pages.delete(r)));
}

// Whether the page of the client making a request came from the cache.
async function cameFromCache(client) {
  if (!client || fromNetwork.has(client)) return false;
  if (fromCache.has(client)) return true;
  if (!(await caches.has(pagesName))) return false;
  const pages = await caches.open(pagesName);
  const marked = (await pages.match(pageMark(client))) !== undefined;
  if (marked) fromCache.add(client);
  return marked;
}

// The network's answer if it begins within the patience and is not an
// error; else the cache's copy, if there is one. `served` is told which.
function networkOrCache(request, file, served) {
  const askNetwork = () => {
    served(false);
    return fetch(request);
  };
  if (self.navigator.onLine === false) {
    return cachedFile(file).then((copy) => (copy ? (served(true), copy) : askNetwork()));
  }
  return new Promise((resolve, reject) => {
    let settled = false;
    const settle = (answer, cached) => {
      if (settled) return;
      settled = true;
      served(cached);
      resolve(answer);
    };
    // The cache's copy, or the network's answer if there is no copy.
    const fallBack = (answer, error) =>
      cachedFile(file).then((copy) => {
        if (copy) settle(copy, true);
        else if (answer) settle(answer, false);
        else if (error && !settled) {
          settled = true;
          reject(error);
        }
      });
    const timer = setTimeout(() => fallBack(null, null), patience);
    fetch(request).then(
      (response) => {
        clearTimeout(timer);
        if (response.ok || response.type === 'opaqueredirect') settle(response, false);
        else fallBack(response, null);
      },
      (error) => {
        clearTimeout(timer);
        fallBack(null, error);
      },
    );
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const file = request.method === 'GET' ? keptFile(request) : null;
  if (!file) return;
  if (request.mode === 'navigate') {
    const client = event.resultingClientId;
    let cached = false;
    const answer = networkOrCache(request, file, (c) => {
      cached = c;
      if (!c && client) fromNetwork.add(client);
    });
    event.respondWith(answer);
    event.waitUntil(answer.then(() => (cached ? noteFromCache(client) : undefined), () => undefined));
    return;
  }
  event.respondWith(
    cameFromCache(event.clientId).then((pinned) =>
      pinned
        ? cachedFile(file).then((copy) => copy || Promise.reject(new Error(`${file} is not kept`)))
        : networkOrCache(request, file, () => {}),
    ),
  );
});
