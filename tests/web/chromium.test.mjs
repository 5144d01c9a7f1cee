// The web build played in Debian's Chromium, headless, with real input: the
// same races as the desktop for the same clicks, its boxes, keyboard, touch,
// offline play, its bad days, and what a screen reader is told.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { appendFile, cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { AXE_SCRIPT, DESKTOP, PHONE, RUNNING, SITE, boxOpen, centre, control, facesOf, launchChromium, openGame,
         race, seen, tap, tapRace } from "./game.mjs";
import { serveSite } from "../../webtools/host.mjs";

const LOST = "你输了!";
const WON = "你赢了 !";
const TOP_UP = "请充值！ ";
const FACE = "Zandrel Serif";
// Where the first race leaves the runners when lane 2 is backed, in twips:
// the same as the desktop build's, lane 3 on the finish.
const FIRST_RACE_LEFTS = [6158, 5994, 6226, 6150];

let browser;
let site;

before(async () => {
  site = await serveSite(SITE);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await site?.close();
});

// Each test plays in a context of its own: no cache, no service worker.
async function freshGame(viewport) {
  const context = await browser.createBrowserContext();
  const page = await openGame(context, site.url, viewport);
  return { context, page };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Run in the page: the game's face is loaded (the stylesheet has named it).
const faceLoaded = () =>
  [...document.fonts].some((face) => face.family.replace(/"/g, "") === "Zandrel Serif" && face.status === "loaded");

// Holds the page's wasm, or other files of it, back until the returned
// function is called, for those it names or, named none, for all: a download
// that stalls.
async function holdBack(page, ...files) {
  const held = new Map((files.length ? files : ["zandrel.wasm"]).map((file) => {
    let release;
    return [file, { released: new Promise((resolve) => release = resolve), release }];
  }));
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const file = [...held.keys()].find((name) => new URL(request.url()).pathname.endsWith("/" + name));
    if (file)
      held.get(file).released.then(() => request.continue());
    else
      request.continue();
  });
  return (...names) => (names.length ? names : [...held.keys()]).forEach((name) => held.get(name).release());
}

// A game in a context of its own, on `viewport`, with `files` held back
// (holdBack: the wasm, named none), once its form is drawn in its face; a
// script `prepare` puts into the page first runs before the page's own.
async function heldGame(viewport, files = [], prepare = null) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  if (prepare)
    await page.evaluateOnNewDocument(prepare);
  const release = await holdBack(page, ...files);
  await page.goto(site.url, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(faceLoaded);
  return { context, page, release };
}

// The page names each file it runs by its content (index.html): a file
// changed in `folder` is named anew there, as a build of it would be.
async function renamed(folder, ...files) {
  const index = join(folder, "index.html");
  let page = await readFile(index, "utf8");
  for (const file of files) {
    const hash = createHash("sha256").update(await readFile(join(folder, file))).digest("base64");
    page = page.replace(new RegExp(`((?:src|href)="${file.replace(".", "\\.")}" integrity=")[^"]*`), `$1sha256-${hash}`);
  }
  await writeFile(index, page);
}

// The start-up form as the game gives it to the page; the core's tests check
// that the game gives exactly this.
const FORM = JSON.parse(await readFile(new URL("./form.json", import.meta.url), "utf8"));

describe("a runtime error", () => {
  // The game built to fail on its first race (tests/web/failingRandom.cpp)
  // in the site's place.
  test("a handler that raises shows the error box, then 已退出 with status 1", async () => {
    const folder = await mkdtemp(join(tmpdir(), "zandrel-failing-"));
    await cp(SITE, folder, { recursive: true });
    for (const file of ["zandrel.js", "zandrel.wasm"])
      await cp(join(process.env.ZANDREL_FAILING, file), join(folder, file));
    await renamed(folder, "zandrel.js", "zandrel.wasm");
    const host = await serveSite(folder);
    const context = await browser.createBrowserContext();
    try {
      const page = await openGame(context, host.url);
      await page.click(control("Option1(1)"));
      await page.click(control("Command1"));
      await boxOpen(page);
      const during = await seen(page);
      assert.deepEqual(during.box, { title: "Zandrel", text: "运行时错误：下标越界", more: "", buttons: ["确定"],
                                     sign: "!" });
      assert.equal(during.focus, "box-ok");
      await page.keyboard.press("Escape"); // the error box's Escape answer is its one button
      await page.waitForSelector("#ended:not([hidden])", { timeout: 10000 });
      const after = await seen(page);
      assert.deepEqual([after.ended, after.formShown, after.box], [true, false, null]);
      assert.deepEqual(page.errors, ["zandrel: ended with status 1"]);
    } finally {
      await context.close();
      await host.close();
      await rm(folder, { recursive: true, force: true });
    }
  });
});

describe("the game as on the desktop", () => {
  // What the page shows of the form: places (the values the stylesheet or
  // the game gave), texts, enabled flags and where each element is on screen.
  const drawnForm = (page) => page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    const at = (id) => ["--l", "--t", "--cw", "--ch"].map((v) => getComputedStyle($(id)).getPropertyValue(v).trim())
      .filter((v) => v !== "").map(Number);
    return {
      runners: [1, 2, 3, 4].map((k) => at(`Image1(${k})`)),
      betNames: [1, 2, 3, 4].map((k) => $(`Option1(${k})`).getAttribute("aria-label")),
      bets: [1, 2, 3, 4].map((k) => [!$(`Option1(${k})`).disabled, $(`Option1(${k})`).checked]),
      buttons: ["Command1", "Command2", "Command3"].map((id) => [...at(id), $(id).textContent, !$(id).disabled]),
      labels: ["Label1", "Label2"].map((id) => $(id).textContent),
      screen: [...$("form").querySelectorAll("*")].filter((e) => e.checkVisibility())
        .map((e) => { const r = e.getBoundingClientRect(); return [e.id || e.tagName, r.x, r.y, r.width, r.height]; }),
    };
  });

  // The word that the game is coming: whether it is drawn on top at its
  // middle, not under the form, and which of the form's controls and labels
  // it covers.
  async function comingWordSeen(page) {
    const { x, y, covers } = await page.evaluate(() => {
      const range = document.createRange();
      range.selectNodeContents(document.getElementById("loading"));
      const word = range.getBoundingClientRect();
      const meets = (r) => r.left < word.right && word.left < r.right && r.top < word.bottom && word.top < r.bottom;
      return { x: word.x + word.width / 2, y: word.y + word.height / 2,
               covers: [...document.querySelectorAll("#form .hit, #form .label")]
                 .filter((e) => meets(e.getBoundingClientRect())).map((e) => e.id || e.dataset.box) };
    });
    const client = await page.createCDPSession();
    try {
      const { backendNodeId } = await client.send("DOM.getNodeForLocation",
                                                  { x: Math.round(x), y: Math.round(y), ignorePointerEventsNone: true });
      const { object } = await client.send("DOM.resolveNode", { backendNodeId });
      const { result } = await client.send("Runtime.callFunctionOn", {
        objectId: object.objectId, returnByValue: true,
        functionDeclaration: "function () { return (this.nodeType === 1 ? this : this.parentElement)?.closest('#loading') != null; }",
      });
      return { onTop: result.value, covers };
    } finally {
      await client.detach();
    }
  }

  for (const [held, viewport] of [["sideways", DESKTOP], ["upright", PHONE]]) {
    test(`the page draws the start-up form as the game gives it before the game runs, held ${held}, ` +
         "and the game takes it over unchanged", async () => {
      // A stalled download: the form is drawn, and the word that the game is
      // coming shows over it.
      const { context, page, release } = await heldGame(viewport);
      await page.waitForFunction(() => getComputedStyle(document.getElementById("loading")).opacity === "1");
      assert.deepEqual(await comingWordSeen(page), { onTop: true, covers: [] });
      const before = await drawnForm(page);
      const { design, state } = FORM;
      assert.deepEqual(before.runners, design.runners.map((r, n) => [state.runners[n].left, r.top, r.width, r.height]));
      assert.deepEqual(before.buttons, design.buttons.map((b, n) => [b.left, b.top, b.width, b.height, b.caption,
                                                                     state.buttons[n].enabled]));
      assert.deepEqual(before.bets, state.bets.map((bet) => [bet.enabled, bet.value]));
      assert.deepEqual(before.labels, [design.labels[0].caption, state.purse]);
      assert.deepEqual(before.betNames, design.bets.map((bet) => bet.name));
      assert.equal(await page.evaluate(() => window.zandrelEarly.running), false);

      release();
      await page.waitForSelector(RUNNING, { timeout: 15000 });
      assert.deepEqual(await drawnForm(page), before);
      await context.close();
    });
  }

  test("the page's first paint needs only the first file of the face, and the game runs without the rest", async () => {
    const { context, page, release } = await heldGame(PHONE, ["zandrel.wasm", "ZandrelSerif-rest.woff2"]);
    await page.waitForFunction(() => getComputedStyle(document.getElementById("loading")).opacity === "1");
    // Nothing the page shows before the game runs has asked for the rest.
    assert.deepEqual(await page.evaluate(() => [...document.fonts]
      .filter((face) => face.family.replace(/"/g, "") === "Zandrel Serif").map((face) => face.status)),
                     ["loaded", "unloaded"]);
    release("zandrel.wasm");
    await page.waitForSelector(RUNNING, { timeout: 15000 });
    for (const selector of ["#Label1", "#Label2", "#Command1"])
      assert.deepEqual(await facesOf(page, selector), [FACE], selector);
    release();
    await context.close();
  });

  for (const first of ["Option1(2)", "Command2"]) {
    test(`a first tap on ${first} before the game runs shows the game's answer at once, ` +
         "which the game, once running, draws unchanged", async () => {
      const { context, page, release } = await heldGame(PHONE);
      const start = await drawnForm(page);
      await tap(page, control(first));
      const ahead = await drawnForm(page);
      assert.notDeepEqual(ahead, start);
      release();
      await page.waitForSelector(RUNNING, { timeout: 15000 });
      assert.deepEqual(await drawnForm(page), ahead);
      await context.close();
    });
  }

  test("a tap on a lane and then on 开始 before the game runs: both delivered, once each, in order", async () => {
    // Every click the game is given, by name.
    const { context, page, release } = await heldGame(PHONE, [], () => {
      window.delivered = [];
      let create;
      Object.defineProperty(window, "createZandrel", {
        configurable: true,
        get: () => create && ((options) => create(options).then((game) => {
          let click = game._zandrel_click; // replaced by the export itself on its first call
          Object.defineProperty(game, "_zandrel_click", {
            get: () => (name) => {
              window.delivered.push(game.UTF8ToString(name));
              return click(name);
            },
            set: (real) => click = real,
          });
          return game;
        })),
        set: (made) => create = made,
      });
    });
    await tap(page, control("Option1(2)"));
    await tap(page, control("Command1"));
    assert.deepEqual(await page.evaluate(() => window.zandrelEarly.taps), ["Option1(2)", "Command1"]);
    // The game's answer to the first tap, as the build wrote it down, is
    // shown at once; the second waits for the game.
    const ahead = await drawnForm(page);
    assert.deepEqual([ahead.bets[1], ahead.buttons[0][5], await page.evaluate(() => window.zandrelEarly.running)],
                     [[true, true], true, false]);
    assert.deepEqual(await page.evaluate(() => window.delivered), []);

    release();
    await boxOpen(page);
    const during = await seen(page);
    assert.equal(during.box.text, LOST);
    assert.deepEqual(await page.evaluate(() => window.delivered), ["Option1(2)", "Command1"]);
    await page.click("#box-ok");
    await boxOpen(page, false);
    assert.equal((await seen(page)).purse, "30");
    assert.deepEqual(await page.evaluate(() => window.delivered), ["Option1(2)", "Command1"]);
    await context.close();
  });

  test("the first race: the box before the purse, the runners where the core puts them", async () => {
    const { context, page } = await freshGame();
    const start = await seen(page);
    assert.deepEqual([start.purse, start.start, start.reset, start.exit], ["40", false, true, true]);
    assert.deepEqual(start.lefts, [600, 600, 600, 600]);
    assert.equal(await page.title(), "Zandrel");

    await page.click(control("Option1(2)"));
    assert.equal((await seen(page)).start, true);
    await page.click(control("Command1"));
    await boxOpen(page);
    const during = await seen(page);
    assert.deepEqual(during.box, { title: "Zandrel", text: LOST, more: "第 3 道获胜，你押的是第 2 道，赌金由 40 变为 30",
                                   buttons: ["确定"], sign: "" });
    assert.equal(during.purse, "40");
    assert.deepEqual(during.lefts, FIRST_RACE_LEFTS);
    // Drawn where the form says, on the form's scale.
    const drawn = await page.evaluate(() => {
      const form = document.getElementById("form").getBoundingClientRect();
      return [1, 2, 3, 4].map((k) => (document.getElementById(`Image1(${k})`).getBoundingClientRect().left - form.left) /
                                     form.width * 7590);
    });
    drawn.forEach((left, n) => assert.ok(Math.abs(left - FIRST_RACE_LEFTS[n]) < 1, `runner ${n + 1} at ${left}`));
    assert.equal(during.focus, "box-ok");
    for (const selector of ["#box-title", "#box-text", "#box-more", "#box-ok"])
      assert.deepEqual(await facesOf(page, selector), [FACE], selector);

    await page.click("#box-ok");
    await page.waitForFunction(() => document.getElementById("Command1").disabled && !document.getElementById("box").open);
    const settled = await seen(page);
    assert.equal(settled.purse, "30");
    assert.deepEqual(settled.bets, [false, false, false, false]);
    assert.deepEqual(settled.backed, [2]);

    // Reset, and the lane already backed again: the click arms Start.
    await page.click(control("Command2"));
    const reset = await seen(page);
    assert.deepEqual(reset.lefts, [585, 585, 585, 585]);
    assert.deepEqual([reset.start, reset.backed], [false, [2]]);
    await page.click(control("Option1(2)"));
    assert.equal((await seen(page)).start, true);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("races down to the top-up box leave only Exit", async () => {
    const { context, page } = await freshGame();
    const winners = [];
    const purses = [];
    let last;
    for (let n = 0; n < 4; n++) {
      if (n > 0)
        await page.click(control("Command2"));
      last = await race(page, 2);
      winners.push(last.result.box.more.match(/第 (\d) 道获胜/)[1]);
      purses.push(last.after.purse);
      assert.equal(last.result.box.text, winners[n] === "2" ? WON : LOST);
    }
    assert.deepEqual(winners, ["3", "3", "1", "4"]);
    assert.deepEqual(purses, ["30", "20", "10", "0"]);
    assert.deepEqual(last.boxes.map((b) => [b.text, b.title]), [[LOST, "Zandrel"], [TOP_UP, "Zandrel"]]);
    assert.deepEqual([last.after.start, last.after.reset, last.after.exit], [false, false, true]);
    assert.deepEqual(last.after.bets, [false, false, false, false]);
    await context.close();
  });

  test("Exit asks: No changes nothing, Yes ends the game", async () => {
    const { context, page } = await freshGame();
    await page.click(control("Option1(3)"));
    const before = await seen(page);
    await page.click(control("Command3"));
    await boxOpen(page);
    assert.deepEqual((await seen(page)).box,
                     { title: "退出", text: " 你真的想退出吗？", more: "", buttons: ["是", "否"], sign: "?" });
    assert.deepEqual(await facesOf(page, "#box-icon"), [FACE]);
    assert.equal((await seen(page)).focus, "box-yes");
    await page.click("#box-no");
    await boxOpen(page, false);
    const afterNo = await seen(page);
    assert.deepEqual({ ...afterNo, focus: "" }, { ...before, focus: "" });

    await page.click(control("Command3"));
    await boxOpen(page);
    await page.click("#box-yes");
    await page.waitForSelector("#ended:not([hidden])");
    const ended = await seen(page);
    assert.deepEqual([ended.ended, ended.formShown, ended.closeAsked], [true, false, true]);
    for (const selector of ["#ended p", "#again"])
      assert.deepEqual(await facesOf(page, selector), [FACE], selector);
    assert.equal(afterNo.closeAsked, false);
    await context.close();
  });
});

describe("keyboard", () => {
  test("Tab follows the design's order over the enabled controls; Space presses; Enter and Escape do not", async () => {
    const { context, page } = await freshGame();
    const tabs = async (n) => {
      const order = [];
      for (let i = 0; i < n; i++) {
        await page.keyboard.press("Tab");
        order.push((await seen(page)).focus);
      }
      return order;
    };
    // Start is disabled at first, so it is skipped.
    assert.deepEqual(await tabs(6), ["Option1(1)", "Option1(2)", "Option1(3)", "Option1(4)", "Command2", "Command3"]);
    // Back to lane 2; Enter and Escape press nothing there, Space backs it.
    await page.keyboard.down("Shift");
    for (let i = 0; i < 4; i++)
      await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    assert.equal((await seen(page)).focus, "Option1(2)");
    await page.keyboard.press("Enter");
    await page.keyboard.press("Escape");
    let now = await seen(page);
    assert.deepEqual([now.start, now.backed], [false, []]);
    await page.keyboard.press("Space");
    now = await seen(page);
    assert.deepEqual([now.start, now.backed], [true, [2]]);
    // Now Start takes its place in the order.
    assert.deepEqual(await tabs(3), ["Option1(3)", "Option1(4)", "Command1"]);
    await page.keyboard.press("Enter");
    await page.keyboard.press("Escape");
    assert.equal((await seen(page)).box, null);

    // In the boxes: Enter presses the focused button, Escape the escape button.
    await page.keyboard.press("Space");
    await boxOpen(page);
    assert.equal((await seen(page)).box.text, LOST);
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => document.getElementById("Label2").textContent === "30");
    // Start, now disabled, passed the focus on.
    assert.equal((await seen(page)).focus, "Command2");
    // Reset, and Space on the lane already backed arms Start.
    await page.keyboard.press("Space");
    await page.keyboard.down("Shift");
    for (let i = 0; i < 3; i++)
      await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    now = await seen(page);
    assert.deepEqual([now.focus, now.backed, now.start], ["Option1(2)", [2], false]);
    await page.keyboard.press("Space");
    assert.equal((await seen(page)).start, true);
    await page.focus(control("Command2"));
    await page.keyboard.press("Tab");
    assert.equal((await seen(page)).focus, "Command3");
    await page.keyboard.press("Space");
    await boxOpen(page);
    await page.keyboard.press("Escape"); // No
    await boxOpen(page, false);
    assert.equal((await seen(page)).ended, false);
    await page.keyboard.press("Space");
    await boxOpen(page);
    await page.keyboard.press("Tab"); // to No, inside the box
    assert.equal((await seen(page)).focus, "box-no");
    await page.keyboard.press("Tab"); // and around, never out of it
    assert.match((await seen(page)).focus, /^box-/);
    await page.focus("#box-yes");
    await page.keyboard.press("Enter");
    await page.waitForSelector("#ended:not([hidden])");
    await context.close();
  });
});

describe("one handler at a time", () => {
  test("a click or tap on the game behind an open box changes nothing", async () => {
    const { context, page } = await freshGame();
    await page.click(control("Option1(2)"));
    await page.click(control("Command1"));
    await boxOpen(page);
    const during = await seen(page);
    for (const name of ["Command2", "Command3", "Option1(1)", "Command1"]) {
      const box = await page.$eval(control(name), (e) => e.getBoundingClientRect().toJSON());
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    }
    assert.deepEqual(await seen(page), during);
    await page.click("#box-ok");
    await page.waitForFunction(() => document.getElementById("Label2").textContent === "30");
    assert.equal((await seen(page)).box, null);
    await context.close();
  });

  test("rapid clicks on Start run one race", async () => {
    const { context, page } = await freshGame();
    await page.click(control("Option1(2)"));
    const box = await page.$eval(control("Command1"), (e) => e.getBoundingClientRect().toJSON());
    await Promise.all(Array.from({ length: 5 }, () => page.mouse.click(box.x + 5, box.y + 5)));
    await boxOpen(page);
    await page.click("#box-ok");
    await page.waitForFunction(() => document.getElementById("Command1").disabled && !document.getElementById("box").open);
    await new Promise((resolve) => setTimeout(resolve, 300));
    const after = await seen(page);
    assert.deepEqual([after.purse, after.box], ["30", null]);
    await context.close();
  });
});

describe("on a phone", () => {
  test("landscape: the whole game in view, in proportion, every control at least 24 px to the touch", async () => {
    const viewport = { ...PHONE, width: 640, height: 360 };
    const { context, page } = await freshGame(viewport);
    const layout = await page.evaluate(() => {
      const form = document.getElementById("form").getBoundingClientRect();
      const scrolls = document.documentElement.scrollWidth > innerWidth ||
                      document.documentElement.scrollHeight > innerHeight;
      // Every point 12 px around a control's centre reaches that control.
      const targets = [...document.querySelectorAll("#form input, #form button")].map((element) => {
        const r = element.getBoundingClientRect();
        const cx = r.left + r.width / 2;
        const cy = r.top + r.height / 2;
        const hits = [[-11.5, 0], [11.5, 0], [0, -11.5], [0, 11.5]].every(([dx, dy]) => {
          const hit = document.elementFromPoint(cx + dx, cy + dy);
          return hit === element || hit === element.parentElement;
        });
        return { id: element.id, hits };
      });
      return { form: form.toJSON(), scrolls, targets };
    });
    assert.equal(layout.scrolls, false);
    const { width, height, x, y } = layout.form;
    assert.ok(x >= 0 && y >= 0 && x + width <= viewport.width + 0.5 && y + height <= viewport.height + 0.5);
    assert.ok(Math.abs(width / height - 7590 / 4290) < 0.01, `proportion ${width / height}`);
    assert.ok(Math.max(width / viewport.width, height / viewport.height) > 0.99, "fills the screen one way");
    for (const target of layout.targets)
      assert.ok(target.hits, `${target.id} takes taps 12 px around its centre`);
    await context.close();
  });

  // Held upright, the page arranges the same controls to use the screen.
  // minimum: the least touch target and caption size asked of that screen.
  for (const [viewport, minimum] of [[PHONE, { target: 44, text: 16 }],
                                     [{ ...PHONE, width: 320, height: 568 }, { target: 44, text: 16 }],
                                     [{ ...PHONE, width: 280, height: 500 }, { target: 24, text: 12 }]]) {
    test(`upright ${viewport.width} x ${viewport.height}: the game fills the screen, large to the eye and finger`,
         async () => {
      const { context, page } = await freshGame(viewport);
      const layout = await page.evaluate((minimum) => {
        const $ = (id) => document.getElementById(id);
        const rect = (element) => element.getBoundingClientRect().toJSON();
        const takes = (x, y, element) => {
          const hit = document.elementFromPoint(Math.max(0.5, x), y);
          return hit === element || hit === element.parentElement;
        };
        const controls = [...["Label1", "Label2", "Command1", "Command2", "Command3",
                              ...[1, 2, 3, 4].flatMap((k) => [`Option1(${k})`, `Image1(${k})`])].map($),
                          ...document.querySelectorAll("#lines line")];
        const rects = controls.map(rect);
        // A bet button takes a tap anywhere within 20 px of what is drawn.
        const bets = [1, 2, 3, 4].map((k) => {
          const input = $(`Option1(${k})`);
          const r = rect(input);
          const xs = [r.left - 19.5, r.left + r.width / 2, r.right + 19.5];
          const ys = [r.top - 19.5, r.top + r.height / 2, r.bottom + 19.5];
          return xs.every((x) => ys.every((y) => takes(x, y, input)));
        });
        // Each button takes taps on at least the minimum around its centre.
        const buttons = ["Command1", "Command2", "Command3"].map((id) => {
          const r = rect($(id));
          const half = minimum.target / 2 - 0.5;
          return { id, height: r.height, text: parseFloat(getComputedStyle($(id)).fontSize),
                   hits: [[-half, 0], [half, 0], [0, -half], [0, half]].every(([dx, dy]) =>
                     takes(r.left + r.width / 2 + dx, r.top + r.height / 2 + dy, $(id))) };
        });
        return {
          scrolls: document.documentElement.scrollWidth > innerWidth ||
                   document.documentElement.scrollHeight > innerHeight,
          inside: rects.every((r) => r.left >= -0.5 && r.top >= -0.5 && r.right <= innerWidth + 0.5 &&
                                     r.bottom <= innerHeight + 0.5),
          span: (Math.max(...rects.map((r) => r.bottom)) - Math.min(...rects.map((r) => r.top))) / innerHeight,
          runners: [1, 2, 3, 4].map((k) => rect($(`Image1(${k})`))).map((r) => r.width / r.height),
          purse: ["Label1", "Label2"].map((id) => parseFloat(getComputedStyle($(id)).fontSize)),
          bets,
          buttons,
        };
      }, minimum);
      assert.equal(layout.scrolls, false);
      assert.ok(layout.inside, "nothing drawn off the screen");
      assert.ok(layout.span >= 0.7, `the game spans ${layout.span} of the height`);
      for (const ratio of layout.runners)
        assert.ok(Math.abs(ratio - 855 / 375) < 0.05, `a runner in proportion: ${ratio}`);
      assert.deepEqual(layout.bets, [true, true, true, true], "each lane taken within 20 px of its bet button");
      for (const button of layout.buttons) {
        assert.ok(button.hits && button.height >= minimum.target, `${button.id} ${button.height} px tall`);
        assert.ok(button.text >= minimum.text, `${button.id}'s caption ${button.text} px`);
      }
      for (const size of layout.purse)
        assert.ok(size >= minimum.text, `purse ${size} px`);
      await context.close();
    });
  }

  // The phones of the table below, upright and on their side.
  const PHONES = [PHONE, { ...PHONE, width: 412, height: 915 }, { ...PHONE, width: 320, height: 568 },
                  { ...PHONE, width: 640, height: 360 }, { ...PHONE, width: 844, height: 390 }];
  const backed = (page, lane) => page.waitForFunction((k) => document.getElementById(`Option1(${k})`).checked,
                                                      { timeout: 5000 }, lane);
  const runner = (k) => control(`Image1(${k})`);
  const line = (k) => `#lines line:nth-child(${k})`;

  // What a player's thumb and eye meet, measured on the page.
  function measure() {
    const $ = (id) => document.getElementById(id);
    const rect = (element) => element.getBoundingClientRect().toJSON();
    const takes = (x, y, element) => {
      const hit = document.elementFromPoint(x, y);
      return hit === element || hit === element.parentElement;
    };
    const lanes = [1, 2, 3, 4];
    const buttons = ["Command1", "Command2", "Command3"].map((id) => {
      const r = rect($(id));
      const [x, y] = [r.left + r.width / 2, r.top + r.height / 2];
      // Every tap within 22 px of the centre, across and down.
      return { id, hits: [[-21.5, 0], [21.5, 0], [0, -21.5], [0, 21.5]].every(([dx, dy]) => takes(x + dx, y + dy, $(id))) };
    });
    // The bands down the screen where something is drawn, and the widest
    // empty one between them.
    const drawn = [...document.querySelectorAll("#form .label, #form .runner, #form .bet input, #form .command, #lines line")]
      .map(rect).sort((a, b) => a.top - b.top);
    let gap = 0;
    let bottom = drawn[0].bottom;
    for (const r of drawn) {
      gap = Math.max(gap, r.top - bottom);
      bottom = Math.max(bottom, r.bottom);
    }
    const lines = [...document.querySelectorAll("#lines line")].map(rect);
    return {
      bets: lanes.map((k) => rect($(`Option1(${k})`))),
      runners: lanes.map((k) => rect($(`Image1(${k})`))),
      spacing: lines[1].top - lines[0].top,
      gap,
      buttons,
    };
  }

  for (const viewport of PHONES) {
    const upright = viewport.height > viewport.width;
    test(`${viewport.width} x ${viewport.height}: whole lanes to tap, thumb-sized buttons, runners to watch, ` +
         "a result to read", async () => {
      const { context, page } = await freshGame(viewport);
      const layout = await page.evaluate(measure);
      for (const button of layout.buttons)
        assert.ok(button.hits, `${button.id} takes taps within 22 px of its centre`);
      for (const [n, r] of layout.runners.entries())
        assert.ok(Math.abs(r.width / r.height - 855 / 375) < 0.05, `runner ${n + 1} in proportion`);
      if (upright) {
        for (const r of layout.bets)
          assert.ok(r.width >= 32 && r.height >= 32 && r.left >= 8, `a bet button ${r.width} px at ${r.left}`);
        assert.ok(layout.runners[0].width >= 60 * viewport.width / 360, `a runner ${layout.runners[0].width} px wide`);
        assert.ok(layout.gap <= layout.spacing, `an empty band of ${layout.gap} px, lanes ${layout.spacing} px apart`);
      }

      // A tap on a lane's runner or on its line backs that lane.
      for (const [k, on] of [[1, runner], [2, runner], [3, runner], [4, runner], [3, line], [1, line], [4, line],
                             [2, line]]) {
        await tap(page, on(k));
        await backed(page, k);
      }
      assert.deepEqual((await seen(page)).backed, [2]);

      // The race, by a tap on the runner: the box tells who won and who was
      // backed, and hides no runner upright; the winner is marked until Reset.
      await tapRace(page, 2, runner);
      await boxOpen(page);
      const shown = await page.evaluate(() => {
        const $ = (id) => document.getElementById(id);
        const size = (id) => parseFloat(getComputedStyle($(id)).fontSize);
        return {
          more: $("box-more").checkVisibility() && $("box-more").innerText,
          smaller: size("box-more") < size("box-text"),
          box: $("box").getBoundingClientRect().toJSON(),
          runners: Math.max(...[1, 2, 3, 4].map((k) => $(`Image1(${k})`).getBoundingClientRect().bottom)),
          won: [...document.querySelectorAll(".runner.won")].map((e) => e.id),
          outline: getComputedStyle(document.querySelector(".runner.won")).outlineStyle,
        };
      });
      assert.deepEqual([shown.more, shown.smaller, shown.won, shown.outline],
                       ["第 3 道获胜，你押的是第 2 道，赌金由 40 变为 30", true, ["Image1(3)"], "solid"]);
      const { box } = shown;
      assert.ok(box.left >= 0 && box.top >= 0 && box.right <= viewport.width && box.bottom <= viewport.height);
      if (upright)
        assert.ok(box.top >= shown.runners, `the box from ${box.top}, the runners down to ${shown.runners}`);
      await tap(page, "#box-ok");
      await page.waitForFunction(() => document.getElementById("Label2").textContent === "30");
      assert.deepEqual((await seen(page)).won, ["Image1(3)"]);
      await tap(page, control("Command2"));
      await page.waitForFunction(() => !document.querySelector(".runner.won"));
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }

  test("presses that are no tap press nothing: from lane to lane, beside the lanes, a pinch", async () => {
    const { context, page } = await freshGame(PHONE);
    const client = await page.createCDPSession();
    const from = await centre(page, runner(1));
    const to = await centre(page, runner(2));
    // A finger, and a mouse, pressed in one lane and let go in another.
    await page.touchscreen.touchStart(from.x, from.y);
    await page.touchscreen.touchMove(to.x, to.y);
    await page.touchscreen.touchEnd();
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 4 });
    await page.mouse.up();
    // A tap between the last lane and the buttons.
    const below = await page.evaluate(() => {
      const start = document.getElementById("Command1").getBoundingClientRect();
      const x = innerWidth / 2;
      let y = start.top - 1;
      while (y > 0 && !document.elementFromPoint(x, y).closest(".bet"))
        y--;
      return { x, y: (y + start.top) / 2, gap: start.top - y };
    });
    assert.ok(below.gap > 10, `${below.gap} px between the lanes and the buttons`);
    await page.touchscreen.tap(below.x, below.y);
    // Two fingers on the lanes, spread apart.
    const fingers = (spread) => [{ x: from.x, y: from.y - spread, id: 1 }, { x: to.x, y: to.y + spread, id: 2 }];
    await client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(0) });
    for (const spread of [10, 30, 60])
      await client.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(spread) });
    await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await sleep(300);
    const now = await seen(page);
    assert.deepEqual([now.backed, now.start, now.box], [[], false, null]);
    await context.close();
  });

  test("no swipe leaves the game: sideways both ways, or a pull down from the top", async () => {
    const { context, page } = await freshGame(PHONE);
    // A page before the game's in the tab's history, which a swipe would go back to.
    await page.goto("about:blank");
    await page.goto(site.url);
    await page.waitForSelector(RUNNING);
    await tap(page, control("Option1(2)"));
    const drag = async (x1, y1, x2, y2) => {
      await page.touchscreen.touchStart(x1, y1);
      for (let n = 1; n <= 10; n++)
        await page.touchscreen.touchMove(x1 + (x2 - x1) * n / 10, y1 + (y2 - y1) * n / 10);
      await page.touchscreen.touchEnd();
      await sleep(600);
    };
    await drag(20, 320, 220, 320);
    await drag(340, 320, 140, 320);
    await drag(180, 5, 180, 405);
    assert.equal(page.url(), site.url);
    assert.deepEqual((await seen(page)).backed, [2]);
    // The browser's own back still goes back.
    await page.goBack();
    assert.equal(page.url(), "about:blank");
    await context.close();
  });

  test("zoomed to 200%, the captions are larger on the screen, nothing clipped, no scrolling both ways", async () => {
    const caption = async (viewport) => {
      const { context, page } = await freshGame(viewport);
      const shown = await page.evaluate(() => {
        const controls = [...document.querySelectorAll("#form button")];
        return {
          size: parseFloat(getComputedStyle(document.getElementById("Command1")).fontSize) * devicePixelRatio,
          clipped: controls.filter((b) => b.scrollWidth > b.clientWidth || b.scrollHeight > b.clientHeight)
            .map((b) => b.id),
          scrolls: [document.documentElement.scrollWidth > innerWidth, document.documentElement.scrollHeight > innerHeight],
        };
      });
      await context.close();
      return shown;
    };
    const normal = await caption({ width: 1366, height: 768 });
    const zoomed = await caption({ width: 683, height: 384, deviceScaleFactor: 2 });
    assert.ok(zoomed.size >= 1.5 * normal.size, `captions ${zoomed.size} device px zoomed, ${normal.size} not`);
    assert.deepEqual(zoomed.clipped, []);
    assert.ok(!zoomed.scrolls.every(Boolean), "scrolls both ways");
  });
});

// A box, and the screen after Exit, take no press that began before they
// showed or within a double-tap interval (half a second) of their showing.
describe("a quick hand loses no box", () => {
  const boxShown = (page) => page.waitForFunction(() => document.getElementById("box").open, { timeout: 10000 });
  const stillThere = () => sleep(800);

  for (const [name, second] of [
    ["a double tap on Start", async (page, start) => {
      await sleep(100);
      await page.touchscreen.tap(start.x, start.y);
    }],
    ["a second tap where the box's OK has just appeared", async (page) => {
      await boxShown(page);
      await tap(page, "#box-ok");
    }],
  ]) {
    test(`${name} leaves the result on the screen`, async () => {
      const { context, page } = await freshGame(PHONE);
      const start = await tapRace(page, 2);
      await second(page, start);
      await stillThere();
      const shown = await seen(page);
      assert.deepEqual([shown.box?.text, shown.purse], [LOST, "40"]);
      // A deliberate tap works at once.
      await tap(page, "#box-ok");
      await page.waitForFunction(() => document.getElementById("Label2").textContent === "30");
      await context.close();
    });
  }

  for (const [name, press] of [
    ["a double click", async (page) => {
      const { x, y } = await centre(page, "#box-ok");
      await page.mouse.click(x, y, { count: 2 });
    }],
    ["Enter pressed twice", async (page) => {
      await page.keyboard.press("Enter");
      await sleep(120);
      await page.keyboard.press("Enter");
    }],
  ]) {
    test(`${name} on the last result's OK leaves the top-up box on the screen`, async () => {
      const { context, page } = await freshGame();
      for (let n = 0; n < 3; n++) {
        await race(page, 2);
        await page.click(control("Command2"));
      }
      await page.click(control("Option1(2)"));
      await page.click(control("Command1"));
      await boxOpen(page);
      await press(page);
      await stillThere();
      const shown = await seen(page);
      assert.deepEqual([shown.box?.text, shown.purse], [TOP_UP, "0"]);
      await context.close();
    });
  }

  for (const [name, press] of [
    ["a double click on Yes", async (page) => {
      const { x, y } = await centre(page, "#box-yes");
      await page.mouse.click(x, y, { count: 2 });
    }],
    ["a second click where the new game's button has just appeared", async (page) => {
      await page.click("#box-yes");
      await page.waitForSelector("#ended:not([hidden])");
      await page.click("#again");
    }],
  ]) {
    test(`${name} leaves the game ended on the screen`, async () => {
      const { context, page } = await freshGame();
      await page.click(control("Command3"));
      await boxOpen(page);
      await press(page);
      await stillThere();
      const shown = await seen(page);
      // A reload would have forgotten that the page asked to be closed.
      assert.deepEqual([shown.ended, shown.closeAsked], [true, true]);
      await page.waitForSelector("#ended.ready");
      await Promise.all([page.waitForNavigation(), page.click("#again")]);
      await page.waitForSelector(RUNNING);
      await context.close();
    });
  }
});

describe("boxes the size of the game", () => {
  for (const [viewport, touch] of [[PHONE, true], [{ width: 1920, height: 1080 }, false]]) {
    test(`${viewport.width} x ${viewport.height}: the box's text as large as the captions, in its place, on the screen`,
         async () => {
      const { context, page } = await freshGame(viewport);
      await page.click(control("Command3"));
      // Its buttons look unready until they take presses.
      const look = () => page.$eval("#box-yes", (button) => getComputedStyle(button).color);
      await page.waitForFunction(() => document.getElementById("box").open);
      const unready = await look();
      await boxOpen(page);
      assert.notEqual(await look(), unready);
      const sizes = await page.evaluate(() => {
        const $ = (id) => document.getElementById(id);
        const size = (id) => parseFloat(getComputedStyle($(id)).fontSize);
        const rect = (id) => $(id).getBoundingClientRect().toJSON();
        return { box: size("box-text"), caption: size("Command1"), rect: rect("box"), form: rect("form"),
                 buttons: ["box-yes", "box-no"].map((id) => rect(id)) };
      });
      assert.ok(Math.abs(sizes.box - sizes.caption) < 0.5, `box ${sizes.box} px, captions ${sizes.caption} px`);
      assert.ok(sizes.box >= 16);
      const { rect, form } = sizes;
      assert.ok(rect.left >= 0 && rect.top >= 0 && rect.right <= viewport.width && rect.bottom <= viewport.height);
      assert.ok(Math.abs(rect.left + rect.width / 2 - (form.left + form.width / 2)) < 2);
      // Upright it stands over the buttons, at the foot of the screen.
      if (viewport.height > viewport.width)
        assert.ok(viewport.height - rect.bottom < 16, `the box's foot at ${rect.bottom}`);
      else
        assert.ok(Math.abs(rect.top + rect.height / 2 - (form.top + form.height / 2)) < 2);
      if (touch)
        for (const button of sizes.buttons)
          assert.ok(button.width >= 44 && button.height >= 44, `a box button ${button.width} x ${button.height}`);
      await context.close();
    });
  }
});

test("turning the phone with the result box open keeps the box, the race, the winner's mark and the purse", async () => {
  const { context, page } = await freshGame(PHONE);
  await tapRace(page, 2);
  await boxOpen(page);
  const upright = await seen(page);
  assert.deepEqual(upright.won, ["Image1(3)"]);
  for (const viewport of [{ ...PHONE, width: 640, height: 360 }, PHONE]) {
    await page.setViewport(viewport);
    assert.deepEqual(await seen(page), upright);
    const box = await page.$eval("#box", (e) => e.getBoundingClientRect().toJSON());
    assert.ok(box.left >= 0 && box.top >= 0 && box.right <= viewport.width && box.bottom <= viewport.height);
  }
  await tap(page, "#box-ok");
  await page.waitForFunction(() => document.getElementById("Label2").textContent === "30");
  await context.close();
});

test("a contrast theme draws every mark in the system's colours", async () => {
  const { context, page } = await freshGame();
  const client = await page.createCDPSession();
  await client.send("Emulation.setEmulatedMedia", { features: [{ name: "forced-colors", value: "active" }] });
  await page.click(control("Option1(2)"));
  // The focus ring of a button, come to by the keyboard.
  while (await page.evaluate(() => document.activeElement.id) !== "Command1")
    await page.keyboard.press("Tab");
  const colours = await page.evaluate(() => {
    const system = (name) => {
      const probe = document.createElement("i");
      probe.style.forcedColorAdjust = "none";
      probe.style.color = name;
      document.body.append(probe);
      const colour = getComputedStyle(probe).color;
      probe.remove();
      return colour;
    };
    const style = (id) => getComputedStyle(document.getElementById(id));
    return {
      system: Object.fromEntries(["Canvas", "CanvasText", "ButtonText", "ButtonFace", "GrayText", "Highlight"]
        .map((name) => [name, system(name)])),
      lines: [...document.querySelectorAll("#lines line")].map((line) => getComputedStyle(line).stroke),
      bets: [1, 2, 3, 4].map((k) => style(`Option1(${k})`).borderTopColor),
      runners: [1, 2, 3, 4].map((k) => style(`Image1(${k})`).backgroundColor),
      focused: document.activeElement.id,
      ring: style("Command1").borderTopColor,
      reset: [style("Command2").color, style("Command2").borderTopColor, style("Command2").backgroundColor],
    };
  });
  const { system } = colours;
  assert.notEqual(system.CanvasText, system.Canvas);
  assert.deepEqual(colours.lines, Array(5).fill(system.CanvasText));
  assert.deepEqual(colours.bets, Array(4).fill(system.ButtonText));
  assert.deepEqual(colours.runners, Array(4).fill(system.CanvasText));
  assert.deepEqual([colours.focused, colours.ring], ["Command1", system.Highlight]);
  assert.deepEqual(colours.reset, [system.ButtonText, system.ButtonText, system.ButtonFace]);
  // The race's winner is marked in the highlight colour, framed.
  await page.keyboard.press("Space");
  await boxOpen(page);
  const winner = await page.$eval(".runner.won", (e) => [e.id, getComputedStyle(e).borderTopColor,
                                                          getComputedStyle(e).backgroundColor]);
  assert.deepEqual(winner, ["Image1(3)", system.Highlight, system.Highlight]);
  await context.close();
});

describe("new builds", () => {
  // The site as built, in a folder of its own that a test may change.
  async function siteCopy() {
    const folder = await mkdtemp(join(tmpdir(), "zandrel-site-"));
    await cp(SITE, folder, { recursive: true });
    return folder;
  }

  // A new build of the site in `folder`: another page script and worker.
  async function newBuild(folder, build) {
    await appendFile(join(folder, "page.js"), `\nwindow.zandrelBuild = ${build};\n`);
    await renamed(folder, "page.js");
    const worker = join(folder, "sw.js");
    await writeFile(worker, (await readFile(worker, "utf8")).replace(/const VERSION = "([^"]*)"/,
                                                                       `const VERSION = "$1-${build}"`));
  }

  // Opens the game and reloads it once, so that its worker serves it.
  async function servedByWorker(context, url) {
    const page = await openGame(context, url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForSelector(RUNNING);
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
    return page;
  }

  // The build the page runs, once it is `build` (reloads may come between).
  async function build(page, wanted) {
    for (let waited = 0; waited < 20000; waited += 100) {
      const now = await page.evaluate((running) => document.querySelector(running) !== null && (window.zandrelBuild ?? 1),
                                      RUNNING).catch(() => 0);
      if (now === wanted)
        return;
      await sleep(100);
    }
    assert.fail(`build ${wanted} never showed`);
  }

  test("a new build runs after a reload of the same tab, before the old one runs, never in the middle of a game", async () => {
    const folder = await siteCopy();
    const host = await serveSite(folder);
    const context = await browser.createBrowserContext();
    try {
      const page = await servedByWorker(context, host.url);
      // The builds that ran, as each takes over its drawn form from the
      // loading state: the old one never again.
      const drawn = [];
      await page.exposeFunction("noteDrawn", (build) => drawn.push(build));
      await page.evaluateOnNewDocument(() => addEventListener("DOMContentLoaded", () => {
        const loading = document.getElementById("loading");
        new MutationObserver(() => loading.hidden && window.noteDrawn(window.zandrelBuild ?? 1))
          .observe(loading, { attributeFilter: ["hidden"] });
      }));
      await newBuild(folder, 2);
      await page.reload();
      await build(page, 2);
      assert.deepEqual(drawn, [2]);
      assert.equal((await seen(page)).purse, "40");

      // Once a game has begun, a new build waits for the next visit.
      await page.click(control("Option1(2)"));
      await newBuild(folder, 3);
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        while (!registration.waiting)
          await new Promise((resolve) => setTimeout(resolve, 50));
      });
      await sleep(500);
      assert.equal(await page.evaluate(() => window.zandrelBuild), 2);
      assert.deepEqual((await seen(page)).backed, [2]);
      await page.reload();
      await build(page, 3);
      // One build's copy is kept, the newest.
      assert.equal(await page.evaluate(async () => (await caches.keys()).length), 1);
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
      await host.close();
      await rm(folder, { recursive: true, force: true });
    }
  });

  test("under a flaky host the worker answers every request it keeps", async () => {
    const options = {};
    const host = await serveSite(SITE, options);
    const context = await browser.createBrowserContext();
    try {
      const page = await servedByWorker(context, host.url);
      options.flaky = true;
      for (let n = 0; n < 3; n++) {
        await page.reload();
        await page.waitForSelector(RUNNING, { timeout: 15000 });
        const runners = await page.evaluate(() =>
          [...document.querySelectorAll(".runner")].map((runner) => runner.complete && runner.naturalWidth > 0));
        assert.deepEqual(runners, [true, true, true, true]);
      }
      assert.equal((await race(page, 2)).after.purse, "30");
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
      await host.close();
    }
  });
});

describe("the site", () => {
  test("only its own origin is asked, in its own face, with no policy broken, no layout shift", async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const requests = [];
    page.on("request", (request) => requests.push(request.url()));
    await page.evaluateOnNewDocument(() => {
      window.violations = [];
      document.addEventListener("securitypolicyviolation", (event) => window.violations.push(event.violatedDirective));
      // What moves by itself, not in answer to the player's input.
      window.shifts = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries())
          if (!entry.hadRecentInput)
            window.shifts += entry.value;
      }).observe({ type: "layout-shift", buffered: true });
    });
    await page.setViewport(DESKTOP);
    await page.goto(site.url);
    await page.waitForSelector(RUNNING);
    await race(page, 2);
    const foreign = requests.filter((url) => !url.startsWith(site.url) && !url.startsWith("data:"));
    assert.deepEqual(foreign, []);
    assert.deepEqual(await page.evaluate(() => window.violations), []);
    assert.equal(await page.evaluate(() => window.shifts), 0);
    assert.deepEqual(await page.cookies(), []);

    // Every text is drawn with the game's face, none with a fallback.
    for (const selector of ["#Label1", "#Label2", "#Command1", "#Command2", "#Command3"])
      assert.deepEqual(await facesOf(page, selector), [FACE], selector);
    await context.close();
  });

  test("installable: a manifest in Chinese with the game's icons, and a service worker", async () => {
    // A profile of its own: an incognito one cannot install.
    const context = browser.defaultBrowserContext();
    const page = await openGame(context, site.url);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector("link[rel=manifest]");
      return (await fetch(link.href)).json();
    });
    assert.equal(manifest.name, "Zandrel");
    assert.equal(manifest.lang, "zh-CN");
    assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ["any", "192x192", "512x512"]);
    const client = await page.createCDPSession();
    const { errors } = await client.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    const { installabilityErrors } = await client.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    await page.close();
  });

  test("after one visit it plays offline, also from a folder of a shared host", async () => {
    const host = await serveSite(SITE, { base: "/games/zandrel/" });
    const context = await browser.createBrowserContext();
    const page = await openGame(context, host.url);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
    });
    await page.waitForFunction(async () => (await caches.keys()).length === 1);
    await host.close();
    await page.reload();
    await page.waitForSelector(RUNNING, { timeout: 15000 });
    const played = await race(page, 2);
    assert.deepEqual([played.result.box.text, played.after.purse], [LOST, "30"]);
    // Only the game's own files are kept.
    const kept = await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      return (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
    });
    const base = "/games/zandrel/";
    assert.ok(kept.includes(base + "zandrel.wasm") && kept.includes(base + "ZandrelSerif-form.woff2") &&
              kept.includes(base + "ZandrelSerif-rest.woff2") && kept.includes(base));
    assert.ok(kept.every((path) => path.startsWith(base)));
    assert.ok(host.requests.every((path) => path.startsWith(base)), host.requests.join(" "));
    await context.close();
  });

  test("an accessibility checker finds nothing, on the game and in a box", async () => {
    const { context, page } = await freshGame();
    await page.setBypassCSP(true); // only to inject the checker
    await page.reload();
    await page.waitForSelector(RUNNING);
    await page.addScriptTag({ path: AXE_SCRIPT });
    const check = () => page.evaluate(async () => {
      const result = await window.axe.run(document, { resultTypes: ["violations"] });
      return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
    });
    assert.deepEqual(await check(), []);
    await page.click(control("Option1(2)"));
    await page.click(control("Command1"));
    await boxOpen(page);
    assert.deepEqual(await check(), []);
    await context.close();
  });

  test("what a screen reader is told: the group, the lanes, the runners, the purse", async () => {
    const { context, page } = await freshGame();
    await race(page, 2);
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const nodes = [];
    const walk = (node) => {
      nodes.push(node);
      (node.children ?? []).forEach(walk);
    };
    walk(tree);
    const find = (role, name) => nodes.find((n) => n.role === role && n.name === name);
    assert.ok(find("radiogroup", "押注"));
    for (let k = 1; k <= 4; k++) {
      assert.equal(find("radio", `第 ${k} 道`)?.description, `共 4 道中的第 ${k} 道`);
      assert.match(find("image", `第 ${k} 道的马`)?.description ?? "", /^已跑完全程的 \d+%$|^已到终点$/);
    }
    assert.equal(find("image", "第 3 道的马").description, "已到终点");
    for (const name of ["开始", "复位", "退出"])
      assert.ok(find("button", name), name);
    const purse = find("status", "赌金：");
    assert.equal(purse?.description, "赌金由 40 变为 30");
    assert.equal(await page.evaluate(() => document.documentElement.lang), "zh-CN");
    await context.close();
  });
});

describe("bad days", () => {
  test("a wasm served with the wrong type still starts", async () => {
    const host = await serveSite(SITE, { wasmType: "application/octet-stream" });
    const context = await browser.createBrowserContext();
    const page = await openGame(context, host.url);
    assert.equal((await race(page, 2)).after.purse, "30");
    await context.close();
    await host.close();
  });

  test("a wasm cut off half-way: a message and a way to try again, no half-drawn game", async () => {
    const host = await serveSite(SITE, { cutWasm: true });
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(host.url);
    await page.waitForSelector("#failed:not([hidden])", { timeout: 15000 });
    const shown = await page.evaluate(() => ({
      text: document.getElementById("failed").innerText,
      form: !document.getElementById("form").hidden,
      focus: document.activeElement.id,
    }));
    assert.deepEqual(shown, { text: "无法运行：程序不完全\n\n重试", form: false, focus: "retry" });
    for (const selector of ["#failed p", "#retry"])
      assert.deepEqual(await facesOf(page, selector), [FACE], selector);
    await host.close();
    // With the network back, trying again plays.
    const healthy = await serveSite(SITE, { port: host.port });
    await page.click("#retry");
    await page.waitForSelector(RUNNING, { timeout: 15000 });
    assert.equal((await race(page, 2)).after.purse, "30");
    await context.close();
    await healthy.close();
  });

  // Another build's file in the site's place, unnamed by its page.
  for (const [file, another] of [["zandrel.wasm", (folder) => cp(join(process.env.ZANDREL_FAILING, "zandrel.wasm"),
                                                                  join(folder, "zandrel.wasm"))],
                                 ["page.js", (folder) => appendFile(join(folder, "page.js"), "\n// another build\n")]]) {
    test(`a page of one build meeting another's ${file} refuses it: no two builds run together`, async () => {
      const folder = await mkdtemp(join(tmpdir(), "zandrel-mixed-"));
      await cp(SITE, folder, { recursive: true });
      await another(folder);
      const host = await serveSite(folder);
      const context = await browser.createBrowserContext();
      try {
        const page = await context.newPage();
        await page.goto(host.url);
        await page.waitForSelector("#failed:not([hidden])", { timeout: 15000 });
        const shown = await page.evaluate(() => ({
          running: window.zandrelEarly.running,
          seen: [...document.querySelectorAll("main > *")].filter((e) => e.id && e.checkVisibility()).map((e) => e.id),
          focus: document.activeElement.id,
        }));
        assert.deepEqual(shown, { running: false, seen: ["failed"], focus: "retry" });
      } finally {
        await context.close();
        await host.close();
        await rm(folder, { recursive: true, force: true });
      }
    });
  }

  test("without scripts the page says what it needs", async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setJavaScriptEnabled(false);
    await page.goto(site.url);
    const visible = await page.evaluate(() => [...document.querySelectorAll("main > *")]
      .filter((e) => e.id && e.checkVisibility()).map((e) => e.id));
    assert.deepEqual(visible, ["needs"]);
    await context.close();
  });

  test("without WebAssembly the page says what it needs", async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => delete window.WebAssembly);
    await page.goto(site.url);
    await page.waitForFunction(() => document.readyState === "complete");
    const visible = await page.evaluate(() => [...document.querySelectorAll("main > *")]
      .filter((e) => e.id && e.checkVisibility()).map((e) => e.id));
    assert.deepEqual(visible, ["needs"]);
    // The face comes with the page's style, scripts or not.
    await page.waitForFunction(() => document.fonts.status === "loaded");
    assert.deepEqual(await facesOf(page, "#needs"), [FACE]);
    await context.close();
  });
});
