// Runs in the page before the game starts. The data folder lives in the browser's persistent
// storage: it is mounted and read back before main() reads the preference file, and written
// out again whenever the game saves. The page's scripts drive the game through driveGame().
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('saved-game');
  FS.syncfs(true, function (err) {
    if (err) console.warn('The saved game could not be read from the browser storage: ' + err);
    removeRunDependency('saved-game');
  });
});

// Writes are serialised: a save made while one is on its way goes out right after it.
var persisting = false;
var persistAgain = false;
Module.persistFiles = function () {
  if (persisting) {
    persistAgain = true;
    return;
  }
  persisting = true;
  FS.syncfs(false, function (err) {
    persisting = false;
    if (err) console.error('The game could not be saved in the browser storage: ' + err);
    if (persistAgain) {
      persistAgain = false;
      Module.persistFiles();
    }
  });
};
Module.savingNow = function () { return persisting || persistAgain; };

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
