// Serves the built site on 127.0.0.1, on a free port, as a static host would
// (compressed, with ETags), for `./dev web-play`, and opens it in the
// player's browser. Only this machine can reach it; Ctrl+C stops it.
//
// usage: node play.mjs SITE-DIRECTORY
import { spawn } from "node:child_process";
import { statSync } from "node:fs";
import { serveSite } from "./host.mjs";

const [site] = process.argv.slice(2);
if (!site || !statSync(site, { throwIfNoEntry: false })?.isDirectory()) {
  console.error("usage: node play.mjs SITE-DIRECTORY");
  process.exit(2);
}

// The desktop's browser, as $BROWSER or xdg-open names it; where there is
// none (no desktop session, no xdg-open), the address printed is enough.
function openInBrowser(url) {
  const browser = process.env.BROWSER?.split(":").find(Boolean);
  const command = browser ?? (process.env.DISPLAY || process.env.WAYLAND_DISPLAY ? "xdg-open" : null);
  if (!command)
    return;
  const child = spawn(command, [url], { stdio: "ignore", detached: true });
  child.on("error", () => console.log(`(${command} could not be started: open the address in your browser)`));
  child.unref();
}

const host = await serveSite(site, { compress: true, etags: true });
console.log(`Zandrel is served at ${host.url} (Ctrl+C stops it)`);
openInBrowser(host.url);
