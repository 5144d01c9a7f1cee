// A third engine: WebKit, as Debian's WebKitGTK ships it, its MiniBrowser
// driven through WebKitWebDriver with plain WebDriver over HTTP, on an Xvfb
// of the test's own (without a display the browser never starts, and the
// driver says nothing: every step has a time limit). One session: a race with
// real clicks, its box, the purse after OK, Space on the lane backed after
// Reset, Enter and Escape in the boxes, 退出 answered 否, and a reload with
// the host stopped.
//
// What the driver cannot do, not the game: a click on a radio input is
// refused as intercepted (the label's enlarged hit area lies over it), so
// the lane is backed by clicking its label; it has no console channel, so
// the page's errors are gathered in the page itself.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { after, before, test } from "node:test";

import { serveSite } from "../../webtools/host.mjs";
import { RUNNING, SITE, control } from "./game.mjs";

const DRIVER = process.env.ZANDREL_WEBKIT_DRIVER ?? "/usr/bin/WebKitWebDriver";
const BROWSER = process.env.ZANDREL_WEBKIT_BROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const STEP = 20000; // ms, for any one request to the driver or wait in the page
const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";
const ENTER = "\uE007";
const ESCAPE = "\uE00C";
const SPACE = "\uE00D";
const LOST = "你输了!";

const children = [];
let host;
let driver;
let session;

// A child process that is ended when the test is.
function start(command, args, options) {
  const child = spawn(command, args, options);
  children.push(child);
  child.on("error", () => {}); // reported where it is waited for
  return child;
}

function within(promise, ms, what) {
  let timer;
  return Promise.race([promise, new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: nothing within ${ms} ms`)), ms);
  })]).finally(() => clearTimeout(timer));
}

// Xvfb on a display number it finds free itself, which it tells on fd 3.
async function startXvfb() {
  const xvfb = start("Xvfb", ["-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                     { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  const number = await within(new Promise((resolve, reject) => {
    let told = "";
    xvfb.stdio[3].on("data", (data) => {
      told += data;
      if (told.includes("\n"))
        resolve(told.trim());
    });
    xvfb.once("error", reject);
    xvfb.once("exit", (code) => reject(new Error(`Xvfb exited (${code})`)));
  }), STEP, "Xvfb's display");
  return `:${number}`;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// One WebDriver request; a WebDriver error is thrown with its message.
async function webdriver(method, path, body) {
  let response;
  let value;
  try {
    response = await fetch(driver + path, {
      method,
      headers: body ? { "Content-Type": "application/json; charset=utf-8" } : {},
      body: body ? JSON.stringify(body) : undefined,
      signal: AbortSignal.timeout(STEP),
    });
    ({ value } = await response.json());
  } catch (error) {
    throw new Error(`${method} ${path} ${JSON.stringify(body?.script ?? body ?? "")}: ${error.message}`);
  }
  if (!response.ok)
    throw new Error(`${method} ${path}: ${value?.error}: ${value?.message}`);
  return value;
}

const inSession = (method, path, body) => webdriver(method, `/session/${session}${path}`, body);
const run = (script, ...args) => inSession("POST", "/execute/sync", { script, args });

// Polls `script` in the page until it returns something true.
async function waitFor(script, what, ...args) {
  const deadline = Date.now() + STEP;
  for (;;) {
    const value = await run(script, ...args);
    if (value)
      return value;
    if (Date.now() > deadline)
      throw new Error(`${what}: not within ${STEP} ms`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// A real click in the middle of the element, as the driver delivers it.
async function click(selector) {
  const element = await inSession("POST", "/element", { using: "css selector", value: selector });
  await inSession("POST", `/element/${element[ELEMENT]}/click`, {});
}

// A key pressed and released, to whatever has the focus.
async function press(key) {
  await inSession("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions: [
    { type: "keyDown", value: key }, { type: "keyUp", value: key }] }] });
  await inSession("DELETE", "/actions");
}

// What the player sees.
const SEEN = `const $ = (id) => document.getElementById(id);
  return { purse: $("Label2").textContent, box: $("box").open ? $("box-text").textContent : null,
           start: !$("Command1").disabled, reset: !$("Command2").disabled, exit: !$("Command3").disabled,
           bets: [1, 2, 3, 4].map((k) => !$("Option1(" + k + ")").disabled),
           backed: [1, 2, 3, 4].filter((k) => $("Option1(" + k + ")").checked),
           lefts: [1, 2, 3, 4].map((k) => $("Image1(" + k + ")").style.getPropertyValue("--l")),
           ended: !$("ended").hidden };`;
const seen = () => run(SEEN);

// The game drawn; from then on the page's errors are gathered in the page.
async function drawn() {
  await waitFor(`return document.querySelector(${JSON.stringify(RUNNING)}) !== null`, "the game running");
  await run(`window.pageErrors = [];
    addEventListener("error", (event) => pageErrors.push(event.message));
    addEventListener("unhandledrejection", (event) => pageErrors.push(String(event.reason)));
    const report = console.error;
    console.error = (...parts) => { pageErrors.push(parts.join(" ")); report.apply(console, parts); };`);
}

// A box takes a press once it shows `ready`; returns its text.
const boxReady = () => waitFor(`const box = document.getElementById("box");
  return box.open && box.classList.contains("ready") && document.getElementById("box-text").textContent`, "a box ready");
const boxClosed = () => waitFor(`return !document.getElementById("box").open`, "the box closed");

// Back `lane` by a click on its label, then Start; returns the result box's
// text and the purse shown while it is open.
async function race(lane) {
  await click(`label.bet:has(> ${control(`Option1(${lane})`)})`);
  assert.equal((await seen()).start, true, "the click on the lane's label arms Start");
  await click(control("Command1"));
  const text = await boxReady();
  return { text, purse: (await seen()).purse };
}

before(async () => {
  host = await serveSite(SITE);
  const display = await startXvfb();
  const port = await freePort();
  driver = `http://127.0.0.1:${port}`;
  const child = start(DRIVER, [`--port=${port}`], {
    stdio: "ignore",
    env: { ...process.env, DISPLAY: display, GDK_BACKEND: "x11", NO_AT_BRIDGE: "1" },
  });
  let failed = null;
  child.once("error", (error) => failed = error);
  for (const deadline = Date.now() + STEP; ;) {
    if (failed)
      throw failed;
    try {
      if ((await webdriver("GET", "/status")).ready)
        break;
    } catch {
      // not listening yet
    }
    if (Date.now() > deadline)
      throw new Error(`WebKitWebDriver not ready within ${STEP} ms`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  ({ sessionId: session } = await webdriver("POST", "/session", { capabilities: { alwaysMatch: {
    "webkitgtk:browserOptions": { binary: BROWSER, args: ["--automation"] } } } }));
});

after(async () => {
  if (session)
    await webdriver("DELETE", `/session/${session}`).catch(() => {});
  for (const child of children.reverse())
    child.kill();
  await host?.close();
});

test("WebKit plays a race by real clicks, answers its boxes by key, and plays again from its service worker",
     { timeout: 120000 }, async () => {
  await inSession("POST", "/url", { url: host.url });
  await drawn();
  assert.deepEqual(await run(`return [document.fonts.check('32px "Zandrel Serif"', "赌金：40开始复位退出"),
                                      document.getElementById("Label2").textContent]`), [true, "40"]);

  // Held upright, the same lengths as in the other engines: the buttons in a
  // row at the bottom, their captions a share of the screen.
  const landscape = await inSession("GET", "/window/rect");
  await inSession("POST", "/window/rect", { width: 500, height: 900 });
  await waitFor(`return innerHeight > innerWidth`, "the window upright");
  const upright = await run(`return ["Command1", "Command2", "Command3"].map((id) => {
    const button = document.getElementById(id);
    const r = button.getBoundingClientRect();
    const caption = Math.max(16, Math.min(innerWidth / 18, innerHeight / 32));
    return [r.height >= 44, r.bottom <= innerHeight,
            Math.abs(parseFloat(getComputedStyle(button).fontSize) - caption) < 0.5];
  })`);
  assert.deepEqual(upright, Array(3).fill([true, true, true]));
  await inSession("POST", "/window/rect", { width: landscape.width, height: landscape.height });
  await waitFor(`return innerHeight < innerWidth`, "the window wide again");

  // The first race, as on the desktop: lane 3 wins; the purse changes once
  // the box is closed.
  assert.deepEqual(await race(2), { text: LOST, purse: "40" });
  await click("#box-ok");
  await boxClosed();
  assert.equal((await seen()).purse, "30");

  // After Reset, Space on the lane already backed backs it again.
  await click(control("Command2"));
  await waitFor(`return !document.getElementById("Option1(2)").disabled`, "the lanes open after Reset");
  await run(`document.getElementById("Option1(2)").focus()`);
  await press(SPACE);
  await waitFor(`return !document.getElementById("Command1").disabled`, "Start armed by Space");

  // Enter presses the focused button, OK; Escape answers an OK box with OK.
  for (const [key, purse] of [[ENTER, "20"], [ESCAPE, "10"]]) {
    await click(control("Command2"));
    const result = await race(2);
    assert.equal(result.purse, String(Number(purse) + 10));
    await press(key);
    await boxClosed();
    assert.equal((await seen()).purse, purse, result.text);
  }

  // 退出 answered 否, by Escape and by its button, leaves everything as it was.
  const before = await seen();
  for (const answer of [() => press(ESCAPE), () => click("#box-no")]) {
    await click(control("Command3"));
    assert.equal(await boxReady(), " 你真的想退出吗？");
    await answer();
    await boxClosed();
    assert.deepEqual(await seen(), before);
  }
  assert.deepEqual(await run(`return pageErrors`), []);

  // Once the service worker has taken the site, the game plays with the
  // host gone.
  await run(`return navigator.serviceWorker.ready.then(() => true)`);
  await inSession("POST", "/refresh", {});
  await waitFor(`return navigator.serviceWorker.controller !== null`, "the page controlled by its service worker");
  await host.close();
  await inSession("POST", "/refresh", {});
  await drawn();
  assert.deepEqual(await race(2), { text: LOST, purse: "40" });
  await click("#box-ok");
  await boxClosed();
  assert.equal((await seen()).purse, "30");
  assert.deepEqual(await run(`return pageErrors`), []);
});
