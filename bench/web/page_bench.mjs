// The web build in Debian's Chromium, headless, as a new player's phone meets
// it (held upright, 412 x 915, with touch; a fresh context each run, nothing
// cached), against a floor page that shows only the game's 赌金：40 in the
// game's face, both served by one local static host (webtools/host.mjs) as a
// host serves them: compressed ahead, with ETags; on the machine's own
// network and again on a slow phone network (Chromium's emulation: 400
// kbit/s each way, 400 ms round trips):
//   drawn:  navigation start -> the form drawn: #form shown, with text, and
//           the face loaded, at the end of the main thread's work for the
//           first frame that shows it (a requestAnimationFrame poll, then a
//           task posted from that frame); the floor's line likewise;
//   tap:    navigation start -> the first tap taken: a real tap on the
//           lane 2 bet button, dispatched through the DevTools protocol as
//           soon as the driver hears the form is drawn, and the frame that
//           shows Start enabled; against the floor's line drawn;
//   bytes:  every response of a first visit, the service worker's install
//           included, as the host encoded it, counted off the host's wire;
//   Lighthouse's mobile and desktop presets, its four categories.
// Each timed run is a fresh browser context (nothing cached, no service
// worker); game and floor runs alternate, so the machine's load falls on
// both alike, after visits that warm the host's compressed copies.
//
// The figures are written by bench/summarise (built with the other
// benchmarks; ZANDREL_SUMMARISE names another), as every benchmark's are.
//
// usage: node page_bench.mjs SITE [RUNS [times]]   ("times": no Lighthouse;
// the slow network takes half as many runs, at least 3)
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { cpus, loadavg, tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium } from "../../webtools/browsers.mjs";
import { brotli, gzip, serveSite } from "../../webtools/host.mjs";
import { desktopConfig, lighthouse } from "../../webtools/lighthouse.mjs";

const here = dirname(fileURLToPath(import.meta.url));
// A phone held upright, at Lighthouse's mobile pixel density.
const VIEWPORT = { width: 412, height: 915, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true };
// Chromium's network emulation, in bytes per second and ms per round trip.
const NETWORKS = {
  fast: null,
  slow: { offline: false, latency: 400, downloadThroughput: 400000 / 8, uploadThroughput: 400000 / 8 },
};
const LIGHTHOUSE_RUNS = 3;
const RUN_TIMEOUT = 30000; // ms, for anything one visit waits for
const BET = "#Option1\\(2\\)";
const START = "Command1";

class Failure extends Error {}

// --- figures, as every benchmark writes them: bench/summarise ------------------

const SUMMARISE = process.env.ZANDREL_SUMMARISE ?? join(here, "../../build/bench/summarise");

function summarise(args, ...series) {
  return execFileSync(SUMMARISE, args, { input: series.map((s) => s.join(" ") + "\n").join(""), encoding: "utf8" });
}

const median = (samples) => summarise(["median"], samples).trim();
const spread = (samples) => summarise(["spread"], samples).trim();

// Run n of the game and run n of the floor were taken one right after the
// other, so their quotient is one pair ratio.
function printRatio(what, unit, game, floor) {
  process.stdout.write(summarise(["ratio", what, unit], game, floor));
}

const kB = (bytes) => `${(bytes / 1000).toFixed(1)} kB (${bytes.toLocaleString("en")} bytes)`;

// --- the page's side ----------------------------------------------------------

// Runs in each page before its own scripts: promises of the moments the
// driver reads. `drawn` is when `selector` is shown with text in the loaded
// face; `reacted`, on the game, when Start is enabled after it; `pressed`,
// when the first pointer press reached the page.
function probe(selector, face, start, timeout) {
  // The end of the main thread's work for the frame being made: a task
  // posted from its requestAnimationFrame runs after its paint.
  const frameDone = (resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve(performance.now());
    channel.port2.postMessage(null);
  };
  const whenShown = (shown, what) => new Promise((resolve, reject) => {
    const deadline = setTimeout(() => reject(new Error(what + " not shown within " + timeout + " ms")), timeout);
    const poll = () => {
      if (!shown()) {
        requestAnimationFrame(poll);
        return;
      }
      clearTimeout(deadline);
      frameDone(resolve);
    };
    requestAnimationFrame(poll);
  });
  const faceLoaded = (text) =>
    [...document.fonts].some((f) => f.family.replace(/"/g, "") === face && f.status === "loaded") &&
    document.fonts.check('1em "' + face + '"', text);
  const drawn = whenShown(() => {
    const element = document.querySelector(selector);
    return element && !element.hidden && element.textContent.trim() !== "" && faceLoaded(element.textContent);
  }, selector);
  let pressed = null;
  addEventListener("pointerdown", () => pressed ??= performance.now(), { capture: true });
  window.benchProbe = {
    drawn,
    reacted: () => drawn.then(() => whenShown(() => !document.getElementById(start).disabled, start)),
    pressed: () => pressed,
  };
}

// What the page's own records say of where the time went (ms after
// navigation start): each file's last byte, the first paint, the scripts'
// end (DOMContentLoaded).
function timeline() {
  const moments = {};
  for (const entry of performance.getEntriesByType("resource"))
    moments[new URL(entry.name).pathname.split("/").pop()] = entry.responseEnd;
  const [navigation] = performance.getEntriesByType("navigation");
  moments["(page)"] = navigation.responseEnd;
  moments["(DOMContentLoaded)"] = navigation.domContentLoadedEventEnd;
  for (const paint of performance.getEntriesByType("paint"))
    moments["(" + paint.name + ")"] = paint.startTime;
  return moments;
}

// --- the driver ---------------------------------------------------------------

function within(promise, what) {
  let timer;
  return Promise.race([
    promise,
    new Promise((_, reject) => { timer = setTimeout(() => reject(new Failure(what + " timed out")), RUN_TIMEOUT); }),
  ]).finally(() => clearTimeout(timer));
}

// One visit in a context of its own, on `network` (NETWORKS): `inside(page,
// target)` once the page is drawn, `target` the middle of the bet button
// where there is one.
async function visit(browser, url, selector, inside, network = null) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(VIEWPORT);
    if (network)
      await page.emulateNetworkConditions({ download: network.downloadThroughput, upload: network.uploadThroughput,
                                            latency: network.latency });
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.evaluateOnNewDocument(probe, selector, "Zandrel Serif", START, RUN_TIMEOUT);
    await within(page.goto(url, { waitUntil: "domcontentloaded", timeout: RUN_TIMEOUT }), url);
    // The moment, and where the bet button is, in one round trip: the tap
    // goes as soon as the driver hears.
    const { drawn, target } = await within(page.evaluate((bet) => window.benchProbe.drawn.then((drawn) => {
      const box = document.querySelector(bet)?.getBoundingClientRect();
      return { drawn, target: box && { x: box.left + box.width / 2, y: box.top + box.height / 2 } };
    }), BET), url + " drawn");
    const result = { drawn, ...(inside ? await inside(page, target) : {}) };
    if (errors.length)
      throw new Failure(`${url}: ${errors.join("; ")}`);
    return result;
  } finally {
    await context.close();
  }
}

// The game drawn, then the tap, then the timeline.
async function timeGame(page, target) {
  await page.touchscreen.tap(target.x, target.y);
  const reacted = await within(page.evaluate(() => window.benchProbe.reacted()), "Start enabled");
  const pressed = await page.evaluate(() => window.benchProbe.pressed());
  return { reacted, pressed, moments: await page.evaluate(timeline) };
}

// A first visit's responses, off the host's log: up to the service worker's
// activation where the page has one, then until the host has been quiet
// for a second.
async function firstVisit(browser, server, url, selector) {
  const from = server.log.length;
  await visit(browser, url, selector, async (page) => {
    // A page with a service worker registers it as it starts, before it is
    // drawn.
    await within(page.evaluate(async () => {
      if (!await navigator.serviceWorker.getRegistration())
        return;
      const active = (await navigator.serviceWorker.ready).active;
      if (active.state !== "activated")
        await new Promise((done) => active.addEventListener("statechange", () => active.state === "activated" && done()));
    }), "the service worker's activation");
    for (let quiet = 0, count = server.log.length, waited = 0; quiet < 1000 && waited < RUN_TIMEOUT; waited += 100) {
      await new Promise((done) => setTimeout(done, 100));
      quiet = server.log.length === count ? quiet + 100 : 0;
      count = server.log.length;
    }
  });
  const responses = server.log.slice(from);
  const script = responses.find((entry) => entry.destination === "serviceworker")?.path;
  return responses.map((entry) => ({ ...entry, byWorker: script !== undefined && entry.referrer === script }));
}

const sum = (entries, key) => entries.reduce((total, entry) => total + entry[key], 0);

function printVisit(what, entries) {
  const encodings = [...new Set(entries.map((e) => e.encoding).filter(Boolean))].join(", ") || "none";
  const install = entries.filter((e) => e.byWorker);
  console.log(`SIZE ${what}: ${kB(sum(entries, "body"))} in ${entries.length} responses ` +
              `(text as ${encodings}; ${kB(sum(entries, "gzip"))} with gzip alone; ` +
              `${kB(sum(entries, "wire"))} with the HTTP headers` +
              (install.length ? `; the service worker's fetches ${kB(sum(install, "body"))} of it)` : ")"));
}

// Lighthouse's scores (0-100) and metrics for one preset, in a fresh context.
async function audit(browser, url, config) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const flags = { output: "json", logLevel: "error",
                    onlyCategories: ["performance", "accessibility", "best-practices", "seo"] };
    const { lhr } = await lighthouse(url, flags, config, page);
    if (lhr.runtimeError)
      throw new Failure(`Lighthouse: ${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);
    const scores = Object.fromEntries(Object.entries(lhr.categories).map(([id, c]) => [id, Math.round(c.score * 100)]));
    const metrics = {};
    for (const id of ["first-contentful-paint", "largest-contentful-paint", "speed-index", "total-blocking-time",
                      "cumulative-layout-shift", "interactive"])
      metrics[id] = lhr.audits[id]?.displayValue ?? "-";
    const missed = [];
    for (const [id, category] of Object.entries(lhr.categories))
      for (const ref of category.auditRefs) {
        const result = lhr.audits[ref.id];
        if (ref.weight > 0 && result.score !== null && result.score < 1 && !(id === "performance" && ref.group === "metrics"))
          missed.push(`${id}/${ref.id}`);
      }
    return { scores, metrics, missed };
  } finally {
    await context.close();
  }
}

// Game and floor alternating, `runs` of each, on `network`, after a warm-up
// pair that is not counted.
async function timeRuns(browser, game, floor, runs, network) {
  const times = { drawnGame: [], drawnFloor: [], tapGame: [], pressDelay: [], reaction: [] };
  const moments = { game: [], floor: [] };
  const readFloor = async (page) => ({ moments: await page.evaluate(timeline) });
  await visit(browser, game, "#form", timeGame, network);
  await visit(browser, floor, "#line", readFloor, network);
  for (let run = 0; run < runs; run++) {
    const played = await visit(browser, game, "#form", timeGame, network);
    const line = await visit(browser, floor, "#line", readFloor, network);
    times.drawnGame.push(played.drawn);
    times.tapGame.push(played.reacted);
    times.pressDelay.push(played.pressed - played.drawn);
    times.reaction.push(played.reacted - played.pressed);
    times.drawnFloor.push(line.drawn);
    moments.game.push({ ...played.moments, "(form drawn)": played.drawn, "(tap pressed)": played.pressed,
                        "(Start enabled)": played.reacted });
    moments.floor.push({ ...line.moments, "(line drawn)": line.drawn });
  }
  return { times, moments };
}

function timeNetwork({ times, moments }, label) {
  console.log(`  ${label}where the time goes, medians in ms after navigation start (a file: its last byte):`);
  for (const [who, runs] of Object.entries(moments)) {
    const names = [...new Set(runs.flatMap(Object.keys))];
    const at = Object.fromEntries(names.map((name) =>
      [name, median(runs.map((m) => m[name]).filter((v) => v !== undefined))]));
    names.sort((a, b) => at[a] - at[b]);
    console.log(`    ${who}: ${names.map((name) => `${name} ${at[name]}`).join(", ")}`);
  }
  console.log(`  ${label}form drawn -> press reaches the page [ms]: ${spread(times.pressDelay)}`);
  console.log(`  ${label}press -> Start enabled, drawn [ms]: ${spread(times.reaction)}`);
  printRatio(`${label}navigation to form drawn`, "ms", times.drawnGame, times.drawnFloor);
  printRatio(`${label}navigation to first tap taken`, "ms", times.tapGame, times.drawnFloor);
}

async function main() {
  const [site, runsText = "15", mode] = process.argv.slice(2);
  const runs = Number(runsText);
  if (!site || !(runs >= 1 && runs <= 200) || (mode && mode !== "times"))
    throw new Failure("usage: node page_bench.mjs SITE [RUNS [times]]");
  if (!existsSync(SUMMARISE))
    throw new Failure(`${SUMMARISE} is missing: build the benchmarks (-DZANDREL_BENCH=ON) or set ZANDREL_SUMMARISE`);
  const siteDir = resolve(site);
  const server = await serveSite({ "/game/": [siteDir], "/floor/": [join(here, "floor"), siteDir] },
                                 { compress: true, etags: true });
  const profile = await mkdtemp(join(tmpdir(), "zandrel-page-bench-"));
  let browser;
  try {
    browser = await launchChromium({ userDataDir: profile });
    const game = `${server.origin}/game/`;
    const floor = `${server.origin}/floor/`;
    console.log(`page_bench: ${await browser.version()}, headless, ${VIEWPORT.width} x ${VIEWPORT.height} ` +
                `upright with touch, a fresh context each run, ${runs} runs each; load average ${loadavg()[0].toFixed(2)} ` +
                `on ${cpus().length} processors`);

    // The first visits; they also warm the host's compressed copies.
    const gameVisit = await firstVisit(browser, server, game, "#form");
    const floorVisit = await firstVisit(browser, server, floor, "#line");
    console.log("  first visit to the game, response by response (asked by the page, or by the service worker):");
    for (const entry of gameVisit)
      console.log(`    ${entry.path.replace("/game/", "./").padEnd(24)} ${entry.byWorker ? "worker" : "page  "} ` +
                  `${String(entry.status)} ${(entry.destination || "-").padEnd(13)} ${(entry.encoding ?? "-").padEnd(4)} ` +
                  `${String(entry.body).padStart(6)} bytes (${entry.raw} raw)`);
    const twice = gameVisit.filter((entry, n) => entry.status === 200 &&
                                                 gameVisit.findIndex((e) => e.path === entry.path) !== n);
    if (twice.length)
      console.log(`  sent whole twice in that visit: ${twice.map((e) => e.path.replace("/game/", "./")).join(", ")}, ` +
                  `${kB(sum(twice, "body"))} the second time`);

    timeNetwork(await timeRuns(browser, game, floor, runs, NETWORKS.fast), "Web: ");
    timeNetwork(await timeRuns(browser, game, floor, Math.max(3, Math.ceil(runs / 2)), NETWORKS.slow),
                "Web, slow network: ");

    printVisit("Web, first visit to the game", gameVisit);
    printVisit("Web, first visit to the floor page", floorVisit);
    const wasm = await readFile(join(siteDir, "zandrel.wasm"));
    console.log(`SIZE Web, zandrel.wasm: ${kB(wasm.length)}, ${kB(gzip(wasm).length)} gzip, ` +
                `${kB(brotli(wasm).length)} brotli`);

    if (mode !== "times") {
      for (const [preset, config] of [["mobile", undefined], ["desktop", desktopConfig]]) {
        const results = [];
        for (let run = 0; run < LIGHTHOUSE_RUNS; run++)
          results.push(await audit(browser, game, config));
        const score = (id) => median(results.map((r) => r.scores[id]));
        for (const result of results)
          console.log(`  Lighthouse ${preset}: ${Object.entries(result.metrics).map(([k, v]) => `${k} ${v}`).join(", ")}` +
                      (result.missed.length ? `; short of full marks: ${result.missed.join(", ")}` : ""));
        console.log(`SCORE Web, Lighthouse ${preset}: performance ${score("performance")}, ` +
                    `accessibility ${score("accessibility")}, best practices ${score("best-practices")}, ` +
                    `SEO ${score("seo")} (medians of ${LIGHTHOUSE_RUNS} runs)`);
      }
    }
  } finally {
    await browser?.close();
    await server.close();
    await rm(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`page_bench: ${error instanceof Failure ? error.message : error.stack}`);
  process.exitCode = 1;
});
