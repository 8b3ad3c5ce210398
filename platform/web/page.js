// The page around the game: its options from the address, the asset
// download's progress bar, the data folder in the browser's persistent
// storage (IndexedDB), the sound unlock, full screen and the turn notice.
'use strict';

(function () {
  const DATA = '/data';
  const page = {
    // What tests and the benchmark read: log lines, the first frame's time
    // (ms since navigation), how many stores of the data folder finished.
    log: [],
    firstFrameMs: null,
    saves: 0,
    saving: false,
    error: null,
  };
  window.quarvoPage = page;

  const statusText = document.getElementById('status');
  const progress = document.getElementById('progress');

  function fail(message) {
    page.error = message;
    statusText.textContent = message;
    console.error(message);
  }

  // Address options: ?land=L&level=N&seed=S, ?replay=NAME&speed=X, ?offline.
  // Only known names with well-formed values become game options.
  function gameArguments(query) {
    const args = [];
    const number = (name) => {
      const v = query.get(name);
      if (v === null) return null;
      if (!/^[0-9]{1,9}$/.test(v)) throw new Error(name + ' takes a number, not "' + v + '"');
      return v;
    };
    const land = number('land');
    const level = number('level');
    const seed = number('seed');
    if (land !== null || level !== null) args.push('--land', land ?? '', '--level', level ?? '');
    if (seed !== null) args.push('--seed', seed);
    const replay = query.get('replay');
    if (replay !== null) {
      if (!/^[A-Za-z0-9_]{1,64}$/.test(replay)) throw new Error('replay takes a recording name, not "' + replay + '"');
      args.push('--replay', '/replay/' + replay + '.txt');
      const speed = query.get('speed');
      if (speed !== null) args.push('--speed', speed);
    }
    if (query.has('offline')) args.push('--offline');
    return args;
  }

  // A recording to play back: the player's own (the data folder's
  // recordings/) first, else one served beside the page.
  function loadRecording(name) {
    Module.addRunDependency('replay');
    FS.mkdir('/replay');
    const own = DATA + '/quarvo/recordings/' + name + '.txt';
    const target = '/replay/' + name + '.txt';
    if (FS.analyzePath(own).exists) {
      FS.writeFile(target, FS.readFile(own));
      Module.removeRunDependency('replay');
      return;
    }
    fetch('recordings/' + name + '.txt')
      .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error('no recording ' + name))))
      .then((bytes) => FS.writeFile(target, new Uint8Array(bytes)))
      .catch((e) => fail(e.message))
      .finally(() => Module.removeRunDependency('replay'));
  }

  // Stores the data folder in IndexedDB; one store at a time, and a store
  // asked for meanwhile follows it. IDBFS writes each store in one
  // transaction, so the stored folder is always one the game left.
  let again = false;
  function persistData() {
    if (page.saving) {
      again = true;
      return;
    }
    page.saving = true;
    FS.syncfs(false, function done(err) {
      if (err) console.error('saved data: ' + err);
      if (again) {
        again = false;
        FS.syncfs(false, done);
        return;
      }
      page.saving = false;
      page.saves += 1;
    });
  }

  let query;
  let args;
  try {
    query = new URLSearchParams(window.location.search);
    args = gameArguments(query);
  } catch (e) {
    fail(e.message);
    return;
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    preRun: [function () {
      // The data folder lives in IndexedDB: read in before the game starts.
      ENV.XDG_DATA_HOME = DATA;
      FS.mkdir(DATA);
      FS.mount(FS.filesystems.IDBFS, {}, DATA);
      Module.addRunDependency('data');
      FS.syncfs(true, (err) => {
        if (err) console.error('saved data can\'t be read: ' + err);
        if (query.has('replay')) loadRecording(query.get('replay'));
        Module.removeRunDependency('data');
      });
    }],
    print: (text) => {
      page.log.push(text);
      console.log(text);
    },
    printErr: (text) => {
      page.log.push(text);
      if (text.startsWith('error: ')) console.error(text);
      else console.log(text);
    },
    // The asset package reports "Downloading data... (done/total)".
    setStatus: (text) => {
      const m = text.match(/\(([0-9.]+)\/([0-9.]+)\)/);
      if (m) {
        progress.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
        statusText.textContent = 'Loading ' + Math.round(Number(m[2]) / 1048576) + ' MB';
      } else if (text) {
        statusText.textContent = text;
      }
    },
    firstFrame: () => {
      page.firstFrameMs = performance.now();
      progress.style.width = '100%';
      document.getElementById('loading').classList.add('done');
      cover();
    },
    persistData: persistData,
    onAbort: (what) => fail('the game stopped: ' + what),
  };

  // Browsers start sound only from a gesture; touchstart is not one.
  const unlock = () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  };
  for (const type of ['pointerup', 'touchend', 'keydown', 'click'])
    document.addEventListener(type, unlock, { capture: true, passive: true });

  // The page, hidden or closed, keeps what the game saved.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden && Module.calledRun) persistData();
  });

  // Full screen: the canvas is laid out again through the resize that follows.
  const button = document.getElementById('fullscreen');
  const root = document.documentElement;
  const requestFull = root.requestFullscreen || root.webkitRequestFullscreen;
  if (!requestFull) button.classList.add('hidden');
  button.addEventListener('click', () => {
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      const asked = requestFull.call(root);
      if (asked && asked.then) asked.then(() => screen.orientation && screen.orientation.lock &&
                                                  screen.orientation.lock('landscape').catch(() => {}));
    }
    document.getElementById('canvas').focus();
  });
  // The notice to turn an upright phone (page.css) covers the game: it waits meanwhile.
  const upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  const cover = () => {
    if (Module._quarvo_covered) Module._quarvo_covered(upright.matches ? 1 : 0);
  };
  upright.addEventListener('change', cover);
  // Some phones change orientation without a resize event on the page.
  if (screen.orientation) screen.orientation.addEventListener('change', () => window.dispatchEvent(new Event('resize')));
})();
