// The browsers the web tests and the benchmark drive, started in one place:
// Debian's Chromium and Firefox ESR through puppeteer-core, and the scripts
// they inject into the page.
//
// Why here: webtools/ holds the one npm project of the web's test and bench
// tools (package.json, package-lock.json, node_modules/) beside the host
// (host.mjs) and this launcher. tests/web/ and bench/web/ stand on it, as the
// game's floors stand on runtime/ and game/: they import these modules, and
// nothing here imports from them. Node resolves a bare import such as
// "puppeteer-core" from the importing file's folder upward, which from
// tests/web/ or bench/web/ never reaches webtools/node_modules/; so the
// packages they use are re-exported from here (and lighthouse.mjs), rather
// than making the whole tree one npm project at its root.
import { createRequire } from "node:module";
import puppeteer from "puppeteer-core";

export { puppeteer };

export const CHROMIUM = process.env.ZANDREL_CHROMIUM ?? "/usr/bin/chromium";
export const FIREFOX = process.env.ZANDREL_FIREFOX ?? "/usr/bin/firefox-esr";

// Chromium as root (no sandbox), with no GPU, talking to nothing but the site.
export const CHROMIUM_FLAGS = ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                               "--disable-background-networking", "--disable-component-update", "--disable-sync",
                               "--disable-features=Translate"];

// Chromium, headless; `options` go to puppeteer.launch, their `args` after
// the flags above.
export function launchChromium(options = {}) {
  const { args = [], ...rest } = options;
  return puppeteer.launch({ executablePath: CHROMIUM, headless: true, ...rest, args: [...CHROMIUM_FLAGS, ...args] });
}

// Firefox ESR, headless, through WebDriver BiDi; give it a profile folder of
// its own (userDataDir).
export function launchFirefox(options = {}) {
  return puppeteer.launch({ browser: "firefox", executablePath: FIREFOX, headless: true, ...options });
}

// The accessibility checker, as a script to add to a page.
export const AXE_SCRIPT = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
