// Runs in the page before the game starts. The data folder lives in the browser's persistent
// storage (IndexedDB): it is mounted and read back before main() reads the preference file, and
// written out again whenever the game saves and when the page is hidden or closed. Without that
// storage, or when it refuses to keep the game, the game still plays, in memory, and is told why
// its progress cannot be kept. The page's scripts drive the game through driveGame().
performance.mark('game: script');

// Why saving cannot work here, once known; the game shows it (web_storage_failed).
var storageProblem = null;
// Only a folder read back from storage is ever written to it: writing one that failed to load
// would put a fresh game in place of the player's.
var storageMounted = false;
var STORAGE_ANSWER_MS = 4000;

function describeStorageError(err) {
  var name = (err && (err.name || (err.target && err.target.error && err.target.error.name))) || String(err);
  if (/Quota/i.test(name)) return "The browser's storage for this site is full";
  if (/timeout/i.test(name)) return "The browser's storage did not answer";
  return 'The browser refused to store it (' + name + ')';
}

// `why` null: the storage took the game again.
function reportStorageProblem(why) {
  if (storageProblem === why) return;
  storageProblem = why;
  if (why) console.error('The game cannot be saved in this browser. ' + why);
  if (Module.calledRun) Module.ccall('web_storage_status', null, ['string'], [why || '']);
}

// FS.syncfs with an answer guaranteed: some failures of the storage never call back.
function syncStorage(populate, done) {
  var answered = false;
  var timer = setTimeout(function () { answer({ name: 'timeout' }); }, STORAGE_ANSWER_MS);
  function answer(err) {
    if (answered) return;
    answered = true;
    clearTimeout(timer);
    done(err);
  }
  try {
    FS.syncfs(populate, answer);
  } catch (e) {
    answer(e);
  }
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  var storage = null;
  try { storage = typeof indexedDB === 'undefined' ? null : indexedDB; } catch (e) {}
  if (!storage) {
    reportStorageProblem('This browser keeps no site data (IndexedDB is off)');
    return;
  }
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('saved-game');
  syncStorage(true, function (err) {
    if (err) reportStorageProblem('The saved game could not be read. ' + describeStorageError(err));
    else storageMounted = true;
    removeRunDependency('saved-game');
  });
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
});
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  performance.mark('game: running');
  if (storageProblem) Module.ccall('web_storage_status', null, ['string'], [storageProblem]);
});

// Writes are serialised: a save made while one is on its way goes out right after it.
var persisting = false;
var persistAgain = false;
var persistStarted = 0;
Module.persistFiles = function () {
  if (!storageMounted) return;
  if (persisting) {
    persistAgain = true;
    return;
  }
  persisting = true;
  persistStarted = performance.now();
  syncStorage(false, function (err) {
    persisting = false;
    reportStorageProblem(err ? describeStorageError(err) : null);
    if (persistAgain) {
      persistAgain = false;
      Module.persistFiles();
    }
  });
};
Module.savingNow = function () { return persisting || persistAgain; };
// The game's frames wait while a save is on its way (never longer than the storage may take
// to answer).
Module.holdFrames = function () { return persisting && performance.now() - persistStarted < STORAGE_ANSWER_MS; };

// The player leaves: the game saves and sleeps, the sound stops; back, it wakes (and an order
// in play waits under the pause dialog).
function setAsleep(asleep) {
  if (Module.calledRun) Module.ccall('web_set_asleep', null, ['number'], [asleep ? 1 : 0]);
  var sound = Module.SDL2 && Module.SDL2.audioContext;
  if (sound) {
    if (asleep && sound.state === 'running') sound.suspend();
    else if (!asleep && sound.state === 'suspended') sound.resume();
  }
  if (asleep) Module.persistFiles();
}
document.addEventListener('visibilitychange', function () { setAsleep(document.visibilityState === 'hidden'); });
window.addEventListener('pagehide', function () { setAsleep(true); });
window.addEventListener('pageshow', function (e) { if (e.persisted) setAsleep(document.visibilityState === 'hidden'); });

// A touch screen on its side shows "turn your phone" over the game (the page's style does);
// the game sleeps under it.
var sideways = window.matchMedia('(orientation: landscape) and (pointer: coarse)');
function onTurn() { if (document.visibilityState !== 'hidden') setAsleep(sideways.matches); }
if (sideways.addEventListener) sideways.addEventListener('change', onTurn);
Module.postRun.push(onTurn);

// One driver line in, its JSON answer out (a promise): the driver answers in order, one line
// each, so the answers meet the waiting calls first come, first served.
var waitingForAnswers = [];
Module.driveGame = function (line) {
  return new Promise(function (resolve, reject) {
    if (!Module.calledRun || !Module.ccall('web_driver_send', 'number', ['string'], [line]))
      reject(new Error('the game is not running'));
    else
      waitingForAnswers.push(resolve);
  });
};
Module.driverAnswer = function (text) {
  var resolve = waitingForAnswers.shift();
  if (resolve) resolve(JSON.parse(text));
};
