// Keeps the page's files for use without a network. The program's files are
// named by their content and kept as they are; the page itself and its
// manifest are asked of the network first, so that a new build replaces the
// old one, and taken from the cache when the network does not answer.
const kCache = 'anatomy-@VERSION@';
const kFiles = @FILES@;
const kFixed = ['./', 'index.html', 'manifest.webmanifest'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(kCache).then((c) => c.addAll(kFixed.concat(kFiles))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
                  .then((keys) => Promise.all(keys.filter((k) => k.startsWith('anatomy-') && k !== kCache)
                                                  .map((k) => caches.delete(k))))
                  .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== location.origin) return;
  const name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  if (kFiles.includes(name)) {
    e.respondWith(caches.match(e.request).then((hit) => hit || fetch(e.request)));
    return;
  }
  e.respondWith(fetch(e.request).then((response) => {
    if (response.ok && kFixed.includes(name || './')) {
      const copy = response.clone();
      caches.open(kCache).then((c) => c.put(e.request, copy));
    }
    return response;
  }).catch(() => caches.match(e.request, {ignoreSearch: true})));
});
