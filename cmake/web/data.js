// The data folder (SDL's per-user folder, under /libsdl) lives in the browser's IndexedDB:
// it is read in before the program starts, and written back after every change the program
// makes (Storage calls Module.saveData) and, once the program has kept what is in progress,
// when the page is hidden or closed.
var root = '/libsdl';
Module.preRun = [].concat(Module.preRun || [], function () {
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  addRunDependency('saved data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Data: the saved files could not be read (' + error + '); starting from the defaults');
    removeRunDependency('saved data');
  });
});
(function () {
  var busy = false, again = false, hiding = false;
  // One copy at a time; changes made meanwhile go in one more copy after it.
  Module.saveData = function () {
    if (hiding) return; // keepNow copies everything
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) console.warn('Data: the files could not be kept (' + error + ')');
      if (again) { again = false; Module.saveData(); }
    });
  };
  // Every file and folder put in one transaction begun at once: a page being closed gets
  // no more turns, so the copy cannot wait for the database to answer first, as syncfs does
  // (files removed since the last copy stay removed at the next one).
  function keepNow() {
    var db = IDBFS.dbs[root];
    if (!db) return Module.saveData(); // not opened yet: nothing was read, so nothing was changed
    var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    IDBFS.getLocalSet(FS.lookupPath(root).node.mount, function (error, local) {
      if (error) return console.warn('Data: the files could not be kept (' + error + ')');
      Object.keys(local.entries).forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (e, entry) { if (!e) store.put(entry, path); });
      });
      if (transaction.commit) transaction.commit(); // now, not when this turn ends: there may be none

    });
  }
  // Out of sight the page may never run again: what is in progress is kept first.
  function hidden() {
    if (!Module.calledRun) return;
    // The saves made now are copied by keepNow alone: a copy of syncfs's begun first would hold
    // keepNow's transaction back until the page is gone.
    hiding = true;
    try {
      if (Module._zintaro_page_hidden) Module._zintaro_page_hidden();
    } finally {
      hiding = false;
    }
    keepNow();
  }
  addEventListener('visibilitychange', function () { if (document.hidden) hidden(); });
  addEventListener('pagehide', hidden);
})();
