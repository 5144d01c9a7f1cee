// A second engine: Debian's Firefox ESR, headless, loads the page, draws the
// game in its own face and plays a race with real input (WebDriver BiDi).
import assert from "node:assert/strict";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import { launchFirefox } from "../../webtools/browsers.mjs";
import { serveSite } from "../../webtools/host.mjs";
import { DESKTOP, SITE, control } from "./game.mjs";

test("Firefox ESR draws the game and plays the first race", async () => {
  const site = await serveSite(SITE);
  const profile = await mkdtemp(join(tmpdir(), "zandrel-firefox-"));
  const browser = await launchFirefox({ userDataDir: profile });
  try {
    const page = await browser.newPage();
    await page.setViewport(DESKTOP);
    await page.goto(site.url);
    await page.waitForSelector("#form:not([hidden])", { timeout: 20000 });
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

    await page.click(control("Option1(2)"));
    await page.click(control("Command1"));
    await page.waitForFunction(() => document.getElementById("box").open);
    const box = await page.evaluate(() => [document.getElementById("box-text").textContent,
                                           document.getElementById("Label2").textContent]);
    assert.deepEqual(box, ["你输了!", "40"]);
    await page.click("#box-ok");
    await page.waitForFunction(() => document.getElementById("Label2").textContent === "30");
  } finally {
    await browser.close();
    await site.close();
    await rm(profile, { recursive: true, force: true });
  }
});
