// The browser build in Debian's headless Chromium, driven by playwright-core: served with and
// without cross-origin isolation (the threaded build and the one without threads), the page
// reaches the title, plays a round by taps and keys, keeps its coins over a reload, tells a
// second tab that the profile is kept elsewhere, and draws the screens the desktop draws.
//
// Environment (tests/web/run sets it): WG_PAGE_ISOLATED and WG_PAGE_PLAIN, the two servers'
// addresses; WG_DESKTOP_GAME, the desktop program for the reference screens; WG_OUT, a folder
// for screenshots; WG_SOURCE_DIR, the checkout (for the word lists).
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const require = createRequire(path.join(process.env.WG_NPM_DIR, "node_modules") + "/");
const { chromium } = require("playwright-core");

const OUT = process.env.WG_OUT;
mkdirSync(OUT, { recursive: true });
const SEED = 7;
const PAGES = [
  { name: "isolated", url: process.env.WG_PAGE_ISOLATED, script: "wordgame.js" },
  { name: "plain", url: process.env.WG_PAGE_PLAIN, script: "wordgame-single.js" },
];
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const TABLET = { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

async function launch() {
  return chromium.launch({
    executablePath: process.env.WG_CHROMIUM || "/usr/bin/chromium",
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
  });
}

// A page whose console lines are kept, so a test can wait for one that came at any time.
async function open(context, url) {
  const page = await context.newPage();
  const lines = [];
  const waiters = [];
  page.on("console", (message) => {
    const text = message.text();
    lines.push(text);
    for (const waiter of [...waiters]) {
      if (waiter.pattern.test(text)) {
        waiters.splice(waiters.indexOf(waiter), 1);
        waiter.resolve(text.match(waiter.pattern));
      }
    }
  });
  page.on("pageerror", (error) => lines.push("page error: " + error.message));
  // What the page downloaded over the network, as the server sent it (compressed; a copy the
  // browser's cache confirmed counts its headers alone).
  const transfers = [];
  page.on("requestfinished", (request) => transfers.push(request.sizes().catch(() => null)));
  page.transferred = async () => (await Promise.all(transfers))
    .reduce((sum, sizes) => sum + (sizes ? sizes.responseBodySize + sizes.responseHeadersSize : 0), 0);
  page.lines = lines;
  page.waitForLine = (pattern, timeout = 60000) => {
    const seen = lines.find((line) => pattern.test(line));
    if (seen) return Promise.resolve(seen.match(pattern));
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(
        `no console line ${pattern} in ${timeout} ms; the page said:\n${lines.slice(-30).join("\n")}`)), timeout);
      waiters.push({ pattern, resolve: (m) => { clearTimeout(timer); resolve(m); } });
    });
  };
  await page.goto(url);
  return page;
}

// Every task of the page's main thread longer than 50 ms (the browser's long tasks), with when
// it started (ms since the page opened); a long one is a frame the player sees stall.
async function watchLongTasks(context) {
  await context.addInitScript(() => {
    window.wgLongTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries())
        window.wgLongTasks.push({ start: entry.startTime, duration: entry.duration });
    }).observe({ type: "longtask", buffered: true });
  });
}
const longestTask = (page, from = 0) => page.evaluate((from) =>
  Math.max(0, ...window.wgLongTasks.filter((t) => t.start >= from).map((t) => t.duration)), from);
const pageTime = (page) => page.evaluate(() => performance.now());

// The round's start word's other words, from the game's own dictionary, shortest first.
function WordsIn(startWord) {
  const dictionary = readFileSync(path.join(process.env.WG_SOURCE_DIR, "assets/Text/endWords.txt"), "utf8").split("\n");
  const letters = [...startWord];
  const fits = (word) => {
    const left = [...letters];
    for (const c of word) {
      const at = left.indexOf(c);
      if (at < 0) return false;
      left.splice(at, 1);
    }
    return true;
  };
  return dictionary.filter((w) => w.length >= 3 && w !== startWord && fits(w))
    .sort((a, b) => a.length - b.length);
}

async function tap(page, x, y) {
  const size = page.viewportSize();
  await page.touchscreen.tap(Math.round(size.width * x), Math.round(size.height * y));
}

// From the level select, by the keyboard, into a Normal round; returns its start word.
// From the title, a tap on Play as Guest; returns the guest's coins.
async function playAsGuest(page) {
  await page.waitForLine(/Scene: title/);
  await page.waitForTimeout(1500);  // the title's buttons come in with a short animation
  await tap(page, 0.5, 0.74);
  const line = await page.waitForLine(/The guest plays with (\d+) coins/);
  await page.waitForLine(/Scene: levelselect/i);
  return Number(line[1]);
}

// The dealt start tiles, from the line the page's test mode prints once they are laid out:
// each letter with its centre in the page's pixels.
async function dealtTiles(page) {
  const line = await page.waitForLine(/Round tiles on (\d+)x\d+: (.*)$/);
  const scale = page.viewportSize().width / Number(line[1]);
  return line[2].split(" ").map((tile) => {
    const [letter, at] = tile.split("@");
    const [x, y] = at.split(",").map(Number);
    return { letter, x: x * scale, y: y * scale };
  });
}

// Spells `word` by tapping its letters' tiles, each tile once, then taps Submit; returns the
// score the game answered with, or null when it did not accept the word.
async function spellByTaps(page, tiles, word) {
  const left = [...tiles];
  const answer = page.waitForLine(/Word accepted for \d+; score (\d+)$/, 5000).catch(() => null);
  for (const c of word) {
    const at = left.findIndex((tile) => tile.letter === c);
    assert.ok(at >= 0, `a tile shows ${c} for ${word}`);
    const [tile] = left.splice(at, 1);
    await page.touchscreen.tap(Math.round(tile.x), Math.round(tile.y));
    await page.waitForTimeout(150);
  }
  await tap(page, SUBMIT.x, SUBMIT.y);
  const line = await answer;
  return line ? Number(line[1]) : null;
}

async function startRound(page) {
  await page.waitForTimeout(1500);
  const dealt = page.waitForLine(/Round dealt: (\w+)/);
  await page.keyboard.press("Enter");  // the level select's main button: a Normal round
  return (await dealt)[1];
}

// The round's Submit button on the phone shape (390x844): the board fills the width, the
// buttons sit at the foot of the game's 9:16 area.
const SUBMIT = { x: 0.70, y: 0.886 };

// Spells each word by keys; every other word is submitted by a tap on Submit, the rest by Enter.
async function playWords(page, words, score = 0) {
  const accepted = { tap: 0, key: 0 };
  for (const [index, word] of words.entries()) {
    const answer = page.waitForLine(new RegExp(`Word accepted for \\d+; score (\\d+)$`), 5000)
      .catch(() => null);
    await page.keyboard.type(word, { delay: 40 });
    const by = index % 2 ? "tap" : "key";
    if (by === "tap") await tap(page, SUBMIT.x, SUBMIT.y);
    else await page.keyboard.press("Enter");
    const line = await answer;
    if (line) {
      const now = Number(line[1]);
      assert.ok(now > score, `the score rose: ${score} -> ${now}`);
      score = now;
      accepted[by] += 1;
      page.lines.length = 0;  // the next word's line is a new one
    }
  }
  assert.ok(accepted.tap > 0 && accepted.key > 0,
    `words were submitted both by a tap on Submit and by Enter: ${JSON.stringify(accepted)}`);
  return score;
}

// A checkout may have built the page without threads alone (scripts/web --single, as CI does).
const built = (served) => existsSync(path.join(process.env.WG_PAGE_DIR, served.script));

for (const served of PAGES) {
  const skip = built(served) ? false : `${served.script} was not built`;
  test(`${served.name} page: a round by taps and keys, coins kept over a reload, a second tab read-only`, { timeout: 300000, skip }, async () => {
    const browser = await launch();
    try {
      const context = await browser.newContext(PHONE);
      await watchLongTasks(context);
      const page = await open(context, `${served.url}?test`);
      await page.waitForLine(new RegExp(`loading .*${served.script.replace(".", "\\.")}`));
      const started = Date.now();
      await page.waitForLine(/Scene: title/);
      console.log(`# ${served.name}: page open to title ${((Date.now() - started) / 1000).toFixed(2)} s`);
      console.log(`# ${served.name}: longest task while loading ${(await longestTask(page)).toFixed(0)} ms`);
      console.log(`# ${served.name}: ${(await page.transferred() / 1e6).toFixed(2)} MB transferred before the title`);
      const coinsBefore = await playAsGuest(page);
      const startWord = await startRound(page);
      await page.waitForTimeout(2500);  // the deal's animation
      const words = WordsIn(startWord).slice(0, 9);
      assert.ok(words.length > 1, `the start word ${startWord} holds words`);
      // The first word spelled by taps on the tiles, the rest by keys.
      const tiles = await dealtTiles(page);
      assert.equal(tiles.map((tile) => tile.letter).sort().join(""), [...startWord].sort().join(""),
        "the dealt tiles show the start word's letters");
      const tapped = await spellByTaps(page, tiles, words[0]);
      assert.ok(tapped > 0, `${words[0]}, spelled by taps on the tiles, scored: ${tapped}`);
      page.lines.length = 0;
      const score = await playWords(page, words.slice(1), tapped);
      assert.ok(score > 0, "a word typed in the round scored");
      await page.screenshot({ path: path.join(OUT, `${served.name}-round.png`) });

      // A normal round lasts 75 s: the coins it earns are saved at its end, and kept in the
      // browser's storage by the copy that save starts.
      const earned = await page.waitForLine(/Round over: (\d+) coins earned/, 120000);
      assert.ok(Number(earned[1]) > 0, "the round earned coins");
      console.log(`# ${served.name}: ${(await page.transferred() / 1e6).toFixed(2)} MB transferred in all`);
      assert.ok(await page.evaluate(() => FS.analyzePath("/generated/Text/definitions.bin").exists),
        "the definitions' package, fetched after the start, is in place");
      // The end panel lists the missed words, from the index made in the background.
      const roundOver = await pageTime(page);
      await page.waitForTimeout(3000);
      console.log(`# ${served.name}: longest task at the round's end ${(await longestTask(page, roundOver - 2000)).toFixed(0)} ms`);
      // The save and the start of its copy come in the same frame as that line.
      await page.waitForFunction(() => !Module.wgCopying, null, { timeout: 20000, polling: 100 });

      // A second tab while the first keeps the profile: read-only, saying so.
      const second = await open(context, served.url);
      await second.waitForLine(/already running with the profile .* read-only/);
      await second.close();

      page.lines.length = 0;
      await page.reload();
      const coinsAfterRound = await playAsGuest(page);
      assert.ok(coinsAfterRound > coinsBefore,
        `the coins earned in the round are still there after a reload: ${coinsBefore} -> ${coinsAfterRound}`);
      await context.close();
    } finally {
      await browser.close();
    }
  });
}

// The page's pixels against the desktop's software renderer at the same screen and seed: the
// title laid out the same, within a tolerance for the renderers' edges and the animation's
// moment. The comparison runs in the page's own canvas, on both pictures shrunk to a coarse grid.
async function meanDifference(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const load = (data) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve(image);
      image.src = "data:image/png;base64," + data;
    });
    const [first, second] = await Promise.all([load(a), load(b)]);
    const w = 60, h = Math.round(60 * first.height / first.width);
    const pixels = (image) => {
      const canvas = new OffscreenCanvas(w, h);
      const g = canvas.getContext("2d");
      g.drawImage(image, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    const p = pixels(first), q = pixels(second);
    let sum = 0;
    for (let i = 0; i < p.length; i += 4)
      sum += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
    return sum / (w * h * 3);
  }, [a.toString("base64"), b.toString("base64")]);
}

test("phone and tablet screens match the desktop's software-rendered title", { timeout: 300000 }, async () => {
  const browser = await launch();
  try {
    for (const [name, shape] of [["phone", PHONE], ["tablet", TABLET]]) {
      const context = await browser.newContext(shape);
      const page = await open(context, `${PAGES.find(built).url}?seed=${SEED}`);
      await page.waitForLine(/Scene: title/);
      await page.waitForTimeout(6000);  // the title settles
      const shot = path.join(OUT, `${name}.png`);
      const browserPicture = await page.screenshot({ path: shot });
      const w = shape.viewport.width * shape.deviceScaleFactor;
      const h = shape.viewport.height * shape.deviceScaleFactor;
      const desktop = path.join(OUT, `${name}-desktop.png`);
      execFileSync(process.env.WG_DESKTOP_GAME, ["--headless", "--seed", String(SEED), "--screen",
        `${w}x${h}`, "--seconds", "7.5", "--screenshot", desktop], { stdio: "ignore" });
      const difference = await meanDifference(page, browserPicture, readFileSync(desktop));
      console.log(`# ${name} ${w}x${h}: mean difference ${difference.toFixed(2)} of 255`);
      // Measured here: 15 (phone) and 20 (tablet), mostly the sky's tint, which WebGL and the
      // software renderer blend differently; a screen laid out for the wrong shape gave 53.
      assert.ok(difference < 28, `the ${name} screen is the desktop's within tolerance (${difference.toFixed(2)})`);
      await context.close();
    }
  } finally {
    await browser.close();
  }
});

// The game-services API as another device of the player would call it: signed in through the
// development identity, straight to the server (node's fetch has no origin rules).
async function api(pathName, body, token, server = process.env.WG_SERVICES) {
  const answer = await fetch(server + pathName, {
    method: body === undefined ? "GET" : "POST",
    headers: { "Content-Type": "application/json", ...(token ? { Authorization: `Bearer ${token}` } : {}) },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await answer.text();
  assert.equal(answer.status, 200, `${pathName} answered ${answer.status}: ${text}`);
  return JSON.parse(text);
}

async function signInDirectly(account, server) {
  const { code } = await api("/v1/dev/code", { account }, undefined, server);
  return (await api("/v1/auth/signin", { provider: "googleplay", code }, undefined, server)).sessionToken;
}

// From the title, a tap on Sign in with Google Play; returns the signed-in player's coins.
async function signInOnTitle(page) {
  await page.waitForLine(/Scene: title/);
  await page.waitForTimeout(1500);  // the title's buttons come in with a short animation
  await tap(page, 0.5, 0.845);
  return Number((await page.waitForLine(/The player plays with (\d+) coins/, 60000))[1]);
}

// Signed in on the page at `url` (the server at `server`), the cloud save reaches the server;
// a coin balance another device saved meanwhile comes back to a new browser signed in as the
// same player.
async function cloudReadsBack(url, server, account) {
  const browser = await launch();
  try {
    const first = await browser.newContext(PHONE);
    const page = await open(first, url);
    const coins = await signInOnTitle(page);
    await page.waitForLine(/Cloud sync complete/);

    const token = await signInDirectly(account, server);
    let cloud;
    for (let tries = 0; tries < 50; ++tries) {
      cloud = await api("/v1/cloud/all", undefined, token, server);
      if (cloud.values.Coins === String(coins)) break;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    assert.equal(cloud.values.Coins, String(coins), "the page's coins were saved in the cloud");
    await first.close();

    // Another device of the player earns coins and saves them.
    const more = coins + 1000;
    await api("/v1/cloud/save", { entries: [{ key: "Coins", type: "int", value: more }],
      baseRevision: cloud.revision, saveId: `other-device-${Date.now()}` }, token, server);

    // A new browser (empty storage: a new install) signed in as the same player has them.
    const second = await browser.newContext(PHONE);
    const again = await open(second, url);
    const coinsThere = await signInOnTitle(again);
    assert.ok(coinsThere >= more, `the cloud's ${more} coins read back: ${coinsThere}`);
    await second.close();
  } finally {
    await browser.close();
  }
}

const pageAddress = (base, server, account) =>
  `${base}?services=${encodeURIComponent(server)}&account=${account}`;

// The page at its own origin calls the server through that origin (the page's server passes
// /v1/ on).
test("online: signed in through the page's origin, the cloud save reaches the server and reads back", { timeout: 300000, skip: process.env.WG_PAGE_ONLINE ? false : "no services server" }, async () => {
  const account = `web-${process.pid}-${Date.now()}`;
  const origin = process.env.WG_PAGE_ONLINE.replace(/\/$/, "");
  await cloudReadsBack(pageAddress(process.env.WG_PAGE_ONLINE, origin, account), process.env.WG_SERVICES, account);
});

// The page at one origin, the server at another: the browser lets the page call it only when
// the server names the page's origin.
test("cross-origin: a server naming the page's origin signs it in and its save reads back", { timeout: 300000, skip: process.env.WG_SERVICES_CROSS ? false : "no cross-origin server" }, async () => {
  const account = `cross-${process.pid}-${Date.now()}`;
  const server = process.env.WG_SERVICES_CROSS;
  await cloudReadsBack(pageAddress(PAGES.find(built).url, server, account), server, account);
});

test("cross-origin: a server naming no origin is refused, the game says it could not connect and plays on as a guest", { timeout: 300000, skip: process.env.WG_SERVICES ? false : "no services server" }, async () => {
  const account = `refused-${process.pid}-${Date.now()}`;
  const browser = await launch();
  try {
    const context = await browser.newContext(PHONE);
    const page = await open(context, pageAddress(PAGES.find(built).url, process.env.WG_SERVICES, account));
    await page.waitForLine(/Scene: title/);
    await page.waitForTimeout(1500);  // the title's buttons come in with a short animation
    await tap(page, 0.5, 0.845);
    // The browser refuses the server's answers to the page, so its fetches fail...
    await page.waitForLine(/Could not reach the game services/);
    assert.ok(page.lines.some((line) => /blocked by CORS policy/.test(line)), "the browser blocked the calls");
    await page.waitForTimeout(1000);
    await page.screenshot({ path: path.join(OUT, "cross-origin-refused.png") });
    assert.ok(!page.lines.some((line) => /The player plays with/.test(line)), "nobody signed in");
    // ...the game says it cannot connect, and on "No" the title offers the guest's game.
    await tap(page, 0.69, 0.61);
    const coins = await playAsGuest(page);
    assert.ok(coins >= 0, "the guest plays");
  } finally {
    await browser.close();
  }
});
