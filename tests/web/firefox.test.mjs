// A second engine: Debian's Firefox ESR, headless, loads the page, draws the
// game in its own face and plays it with real input (WebDriver BiDi): races
// down to the top-up box (backing the same lane again by Space after a
// Reset), then 退出 answered 是.
import assert from "node:assert/strict";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import { launchFirefox } from "../../webtools/browsers.mjs";
import { serveSite } from "../../webtools/host.mjs";
import { DESKTOP, RUNNING, SITE, control } from "./game.mjs";

const LOST = "你输了!";
const WON = "你赢了 !";
const TOP_UP = "请充值！ ";

test("Firefox ESR draws the game, plays races down to the top-up box, and 退出 answered 是 ends it", async () => {
  const site = await serveSite(SITE);
  const profile = await mkdtemp(join(tmpdir(), "zandrel-firefox-"));
  const browser = await launchFirefox({ userDataDir: profile });
  try {
    const page = await browser.newPage();
    await page.setViewport(DESKTOP);
    // The page asks the browser to close it when the game ends: noted, and
    // left open to be read.
    await page.evaluateOnNewDocument(() => {
      window.close = () => {
        window.closeAsked = true;
      };
    });
    await page.goto(site.url);
    await page.waitForSelector(RUNNING, { timeout: 20000 });
    const drawn = await page.evaluate(() => ({
      face: document.fonts.check('32px "Zandrel Serif"', "赌金：40开始复位退出"),
      purse: document.getElementById("Label2").textContent,
      form: document.getElementById("form").getBoundingClientRect().toJSON(),
    }));
    assert.equal(drawn.face, true);
    assert.equal(drawn.purse, "40");
    assert.ok(Math.abs(drawn.form.width / drawn.form.height - 7590 / 4290) < 0.01);
    if (process.env.ZANDREL_SCREENSHOTS)
      await page.screenshot({ path: join(process.env.ZANDREL_SCREENSHOTS, "firefox.png") });

    // Held upright, the buttons large at the bottom: the engine takes the
    // arrangement's lengths as Chromium does.
    await page.setViewport({ width: 360, height: 640 });
    const upright = await page.evaluate(() => ["Command1", "Command2", "Command3"].map((id) => {
      const button = document.getElementById(id);
      const r = button.getBoundingClientRect();
      return [r.height >= 44, r.bottom <= innerHeight, Math.round(parseFloat(getComputedStyle(button).fontSize))];
    }));
    assert.deepEqual(upright, Array(3).fill([true, true, 20]));
    await page.setViewport(DESKTOP);

    // A box takes a press once it shows `ready`.
    const boxReady = () => page.waitForSelector("#box[open].ready", { timeout: 10000 });
    const boxShown = () => page.evaluate(() => ({
      text: document.getElementById("box-text").textContent,
      purse: document.getElementById("Label2").textContent,
      buttons: [...document.querySelectorAll("#box button")].filter((b) => !b.hidden).map((b) => b.textContent),
    }));
    const purseIs = (purse) =>
      page.waitForFunction((p) => document.getElementById("Label2").textContent === p, { timeout: 10000 }, purse);

    // Lane 2 each time, Reset between races, until the purse falls below 10:
    // a lost race takes 10 once its box is closed, a won one adds 20.
    let purse = 40;
    const results = [];
    for (let n = 0; purse >= 10; n++) {
      assert.ok(n < 20, `the top-up box within 20 races (purse ${purse})`);
      if (n > 0)
        await page.click(control("Command2"));
      if (n === 1) {
        // Space on the lane already backed backs it again, as a click does.
        await page.waitForFunction(() => !document.getElementById("Option1(2)").disabled, { timeout: 10000 });
        await page.focus(control("Option1(2)"));
        await page.keyboard.press(" ");
        await page.waitForFunction(() => !document.getElementById("Command1").disabled, { timeout: 10000 });
      } else {
        await page.click(control("Option1(2)"));
      }
      await page.click(control("Command1"));
      await boxReady();
      const result = await boxShown();
      assert.ok([LOST, WON].includes(result.text), result.text);
      assert.deepEqual([result.purse, result.buttons], [String(purse), ["确定"]]);
      results.push(result.text);
      purse += result.text === WON ? 20 : -10;
      await page.click("#box-ok");
      await purseIs(String(purse));
    }
    // The first race is the desktop's: lane 3 wins.
    assert.equal(results[0], LOST);

    await boxReady();
    assert.deepEqual(await boxShown(), { text: TOP_UP, purse: String(purse), buttons: ["确定"] });
    await page.click("#box-ok");
    await page.waitForFunction(() => !document.getElementById("box").open, { timeout: 10000 });
    const left = await page.evaluate(() => ["Command1", "Command2", "Command3", "Option1(1)"]
      .map((id) => !document.getElementById(id).disabled));
    assert.deepEqual(left, [false, false, true, false]);

    await page.click(control("Command3"));
    await boxReady();
    assert.deepEqual((await boxShown()).buttons, ["是", "否"]);
    await page.click("#box-yes");
    await page.waitForSelector("#ended.ready:not([hidden])", { timeout: 10000 });
    const ended = await page.evaluate(() => ({
      text: document.querySelector("#ended p").textContent,
      form: !document.getElementById("form").hidden,
      closeAsked: window.closeAsked === true,
    }));
    assert.deepEqual(ended, { text: "已退出", form: false, closeAsked: true });
  } finally {
    await browser.close();
    await site.close();
    await rm(profile, { recursive: true, force: true });
  }
});
