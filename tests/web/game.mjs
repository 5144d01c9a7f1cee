// Driving the game's page in Debian's Chromium through the DevTools protocol:
// every click, tap and key is a real input event, dispatched by the browser
// as a player's would be.
// Chromium started with the same flags as the benchmark's, and the checker
// the tests inject, from the web tools (webtools/).
export { AXE_SCRIPT, launchChromium } from "../../webtools/browsers.mjs";

export const SITE = process.env.ZANDREL_SITE;
if (!SITE)
  throw new Error("ZANDREL_SITE must name the built site's folder");

export const DESKTOP = { width: 800, height: 500 };
export const PHONE = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The selector of a control by its name in the form: "Option1(2)".
export const control = (name) => "#" + name.replace(/[()]/g, "\\$&");

// The form the game runs: drawn by the page from its first paint, the game's
// once the word that it is coming has gone.
export const RUNNING = "#loading[hidden] ~ #form:not([hidden])";

// Opens the game in a page of `context` and waits until it runs.
export async function openGame(context, url, viewport = DESKTOP) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error")
      page.errors.push(message.text());
  });
  // The page asks the browser to close it when the game ends; the tests'
  // pages stay open to be looked at, and only note that it asked.
  await page.evaluateOnNewDocument(() => {
    window.close = () => {
      window.closeAsked = true;
    };
  });
  await page.goto(url);
  await page.waitForSelector(RUNNING, { timeout: 15000 });
  return page;
}

// What the player sees, read off the page.
export function seen(page) {
  return page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    const box = $("box");
    const visible = (id) => !$(id).hidden;
    return {
      purse: $("Label2").textContent,
      start: !$("Command1").disabled,
      reset: !$("Command2").disabled,
      exit: !$("Command3").disabled,
      bets: [1, 2, 3, 4].map((k) => !$(`Option1(${k})`).disabled),
      backed: [1, 2, 3, 4].filter((k) => $(`Option1(${k})`).checked),
      lefts: [1, 2, 3, 4].map((k) => Number($(`Image1(${k})`).style.getPropertyValue("--l"))),
      won: [...document.querySelectorAll(".runner.won")].map((runner) => runner.id),
      box: box.open ? { title: $("box-title").textContent, text: $("box-text").textContent,
                        more: $("box-more").textContent,
                        buttons: [...$("box-buttons").children].map((button) => button.textContent),
                        sign: visible("box-icon") ? $("box-icon").textContent : "" }
                    : null,
      focus: document.activeElement?.id ?? "",
      ended: !$("ended").hidden,
      closeAsked: window.closeAsked === true,
      formShown: !$("form").hidden,
    };
  });
}

// Waits until a box is open and takes presses (or is closed, with open =
// false): a box ignores presses for a moment after it shows.
export function boxOpen(page, open = true) {
  return page.waitForFunction((wanted) => {
    const box = document.getElementById("box");
    return wanted ? box.open && box.classList.contains("ready") : !box.open;
  }, { timeout: 10000 }, open);
}

// A race as a player runs it: back `lane`, Start, read the result box, OK.
export async function race(page, lane) {
  await page.click(control(`Option1(${lane})`));
  await page.click(control("Command1"));
  await boxOpen(page);
  const result = await seen(page);
  await page.click("#box-ok");
  const boxes = [result.box];
  // The purse is settled once the box is closed; the top-up box follows
  // when it has fallen below 10.
  await page.waitForFunction((purse) => document.getElementById("box").open ||
                                        document.getElementById("Label2").textContent !== purse,
                             { timeout: 10000 }, result.purse);
  const topUp = (await seen(page)).box;
  if (topUp) {
    boxes.push(topUp);
    await boxOpen(page);
    await page.click("#box-ok");
  }
  await page.waitForFunction(() => !document.getElementById("box").open &&
                                   document.getElementById("Command1").disabled, { timeout: 10000 });
  return { result, boxes, after: await seen(page) };
}

// The faces the browser drew an element's text with, as it reports them.
export async function facesOf(page, selector) {
  const client = await page.createCDPSession();
  try {
    await client.send("DOM.enable");
    await client.send("CSS.enable");
    const { root } = await client.send("DOM.getDocument", { depth: -1 });
    const { nodeId } = await client.send("DOM.querySelector", { nodeId: root.nodeId, selector });
    const { fonts } = await client.send("CSS.getPlatformFontsForNode", { nodeId });
    return fonts.map((font) => font.familyName);
  } finally {
    await client.detach();
  }
}

// The middle of what `selector` names, on the screen.
export const centre = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
});

// A tap in the middle of what `selector` names.
export async function tap(page, selector) {
  const { x, y } = await centre(page, selector);
  await page.touchscreen.tap(x, y);
}

// A race begun by touch: a tap on `lane` (on its bet button, or on what
// `on(lane)` names), then on Start. Returns where Start was tapped; the box
// is not waited for, so that a caller may tap again at once.
export async function tapRace(page, lane, on = (k) => control(`Option1(${k})`)) {
  await tap(page, on(lane));
  const start = await centre(page, control("Command1"));
  await page.touchscreen.tap(start.x, start.y);
  return start;
}
