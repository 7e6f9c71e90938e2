// Starts the game in the page: the address's options become its command line, the data
// folder lives in IndexedDB, and the canvas follows the page's size.
'use strict';
(function() {
  const kDataDir = '/data';
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');

  // ?level=N, ?task=N, ?autopilot, ?controls=Steering|Button, ?seed=N, ?platform=desktop|android.
  function commandLine() {
    const query = new URLSearchParams(location.search);
    const args = ['--assets', '/assets', '--data-dir', kDataDir,
                  '--width', String(Math.max(320, window.innerWidth)),
                  '--height', String(Math.max(240, window.innerHeight))];
    const number = /^[0-9]{1,20}$/;
    for (const name of ['level', 'task', 'seed']) {
      const value = query.get(name);
      if (value !== null && number.test(value)) args.push('--' + name, value);
    }
    const controls = query.get('controls');
    if (controls === 'Steering' || controls === 'Button') args.push('--controls', controls);
    if (query.has('autopilot')) args.push('--autopilot');
    if (query.has('verbose')) args.push('--verbose');
    const touch = navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
    const platform = query.get('platform');
    const mobile = platform === 'android' || (platform !== 'desktop' && touch);
    // A device with touch plays by the touch rules.
    if (mobile) args.push('--platform', 'android');
    return args;
  }

  // Saves are copied to IndexedDB one at a time; a save during a copy is copied after it.
  let copying = false, again = false;
  function persist() {
    if (copying) { again = true; return; }
    copying = true;
    Module.gbStorageBusy = true;
    FS.syncfs(false, function(err) {
      copying = false;
      if (err) console.error('groundbreak: the saved data did not reach the browser storage: ' + err);
      if (again) { again = false; persist(); return; }
      Module.gbStorageBusy = false;
    });
  }

  window.Module = {
    canvas: canvas,
    gbStorageBusy: false,
    gbPersist: persist,
    preRun: [function() {
      // The game yields to the browser once a frame itself; SDL's own yield at each swap
      // would come from a call the yield cannot pass.
      ENV.SDL_EMSCRIPTEN_ASYNCIFY = '0';
      FS.mkdir(kDataDir);
      FS.mount(IDBFS, {}, kDataDir);
      addRunDependency('storage');
      FS.syncfs(true, function(err) {
        if (err) console.error('groundbreak: the browser storage could not be read: ' + err);
        removeRunDependency('storage');
      });
    }],
    onRuntimeInitialized: function() {
      status.style.display = 'none';
      Module.gbStarted = performance.now();
      Module.callMain(commandLine());
    },
    onExit: function(code) {
      Module.gbExitCode = code;
      console.log('groundbreak: exited with code ' + code);
    },
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
    setStatus: function(text) { if (text) status.textContent = text; },
  };
  canvas.addEventListener('webglcontextlost', function(e) {
    status.textContent = 'The graphics context was lost; reload the page.';
    status.style.display = 'block';
    e.preventDefault();
  });
})();
