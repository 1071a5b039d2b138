// Runs before the game's main in the page: the page's address as options, the data folder
// from IndexedDB, and the profile's lock. main waits for both (run dependencies).
(function () {
  var DATA_FOLDER = "/wordgame";
  var query = new URLSearchParams(location.search);
  var config = (typeof wordgameConfig === "object" && wordgameConfig) || {};
  var args = [];
  var services = query.get("services") || config.services || "";
  if (services) args.push("--services-url", services);
  // The device account the development identity signs in as (two tabs or browsers, one player).
  var account = query.get("account");
  if (account) args.push("--services-account", account);
  ["seed", "scene"].forEach(function (name) {
    var value = query.get(name);
    if (value) args.push("--" + name, value);
  });
  Module.arguments = args;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.WORDGAME_DATA_DIR = DATA_FOLDER;
    // The packed files (the .data download) are mounted at the root.
    ENV.WG_ASSETS_DIR = "/assets";
    ENV.WG_GENERATED_DIR = "/generated";
    // The browser test's page: the game's debug lines too (where the dealt tiles sit).
    if (query.has("test")) ENV.WG_WEB_TEST = "1";
    FS.mkdir(DATA_FOLDER);
    FS.mount(IDBFS, {}, DATA_FOLDER);
    addRunDependency("wordgame-data");
    FS.syncfs(true, function (error) {
      // Without the browser's storage (a private window may refuse it) the game still plays;
      // what it saves lasts as long as the tab.
      if (error) console.error("wordgame: the saved data could not be read from the browser's storage: " + error);
      else console.log("wordgame: the data folder holds " + (FS.readdir(DATA_FOLDER).length - 2) + " saved files");
      removeRunDependency("wordgame-data");
    });

    addRunDependency("wordgame-lock");
    var settle = function (state) {
      Module.wgProfileLock = state;
      removeRunDependency("wordgame-lock");
    };
    if (!(navigator.locks && navigator.locks.request)) {
      console.warn("wordgame: this browser cannot tell other tabs of the game apart; keeping the profile here");
      settle("held");
      return;
    }
    navigator.locks.request("wordgame-profile", { ifAvailable: true }, function (lock) {
      settle(lock ? "held" : "elsewhere");
      // A granted lock is held until the promise settles: never, so until the tab closes.
      if (lock) return new Promise(function () {});
    }).catch(function (error) {
      console.warn("wordgame: the profile's lock could not be asked for (" + error + "); keeping the profile here");
      settle("held");
    });
  });

  // The definitions come in a package of their own, fetched once the game runs: they are read
  // only when a word's meaning is asked for, well after the title.
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    var later = document.createElement("script");
    later.src = "wordgame-later.js";
    later.onerror = function () {
      console.warn("wordgame: the definitions' package could not be loaded; words will show no meaning");
    };
    document.body.appendChild(later);
  });

  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };
})();
