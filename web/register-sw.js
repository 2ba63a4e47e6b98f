// Registers the worker that keeps the site for use offline (sw.js). Only a
// served site has one: a page opened from the disk cannot register it, and a
// frame that its page sandboxes may not.
(function () {
  if (location.protocol === 'file:') return;
  var workers;
  try {
    workers = navigator.serviceWorker;
  } catch (error) {
    return;
  }
  // None on a plain http:// address other than this machine's.
  if (!workers) return;
  addEventListener('load', function () {
    workers.register('sw.js').catch(function (error) {
      console.warn('No offline copy of the program: ' + error.message);
    });
  });
})();
