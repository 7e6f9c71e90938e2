// The browser backend's half in the page: what platform/web/Browser.cpp calls (web/start.js
// sets up the Module these reach).
mergeInto(LibraryManager.library, {
  // The windowed loop waits here: the browser shows the frame just drawn and resumes the
  // game at its next animation frame. The first frame of each scene is timed for the page.
  gb_wait_frame: function(scene) {
    // The call is made again when the game resumes; only the first one is a new frame.
    if (Asyncify.state === Asyncify.State.Normal) {
      var name = UTF8ToString(scene);
      Module.gbFrames = (Module.gbFrames || 0) + 1;
      Module.gbScene = name;
      Module.gbSceneShown = Module.gbSceneShown || {};
      if (!(name in Module.gbSceneShown)) Module.gbSceneShown[name] = performance.now();
    }
    return Asyncify.handleSleep(function(wakeUp) {
      requestAnimationFrame(function() { wakeUp(); });
    });
  },
  // A file of the data folder was replaced: the page copies the folder to IndexedDB.
  gb_persist_data: function() {
    if (Module.gbPersist) Module.gbPersist();
  },
  // No opener and no referrer: the new tab has no hold on the game's. A tab opened so gives
  // no handle back, so only a refused call (a page without window.open) reads as none.
  gb_open_tab: function(url) {
    if (typeof window.open !== 'function') return 0;
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    return 1;
  },
});
