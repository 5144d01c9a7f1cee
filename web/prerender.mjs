// Run by the build (node, from site.cmake): writes the game's start-up form
// into the site's index.html, so that the page's first paint shows the game,
// from its own HTML and stylesheet, before any script has run. The form is
// the core's own: the design and start-up state that the bridge gives the
// page, printed by the core built for node (startForm.cpp), so the two can
// never differ. This is the one place the form's elements are made: page.js
// finds them by id and only draws the state on them (their ids, classes,
// kinds and order are its contract with this file). Their places go into a
// <style> of the page's own, which the page's policy allows by its hash;
// page.js sets only what the game changes: a runner's Left among them.
//
// The page also names each of its scripts, its stylesheet and its wasm by
// the hash of its content (integrity): a page cached from one build that
// meets a file of another refuses it rather than run the two together.
//
// usage: node prerender.mjs START_FORM_JS SITE  (rewrites SITE/index.html)
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [program, site] = process.argv.slice(2);
const templatePath = join(site, "index.html");
const { design, state, firstClicks } = JSON.parse(execFileSync(process.execPath,
  // Without fetch, which this emscripten's glue would take node's for a browser's.
  ["--no-experimental-fetch", program], { encoding: "utf8" }));

const text = (value) => String(value).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const attribute = (value) => text(value).replace(/"/g, "&quot;");
const attributes = (pairs) =>
  Object.entries(pairs).filter(([, v]) => v !== false && v !== undefined)
    .map(([k, v]) => (v === true ? ` ${k}` : ` ${k}="${attribute(v)}"`)).join("");
const element = (name, pairs, inner = "") => `<${name}${attributes(pairs)}>${inner}</${name}>`;
const TWIPS_PER_POINT = 20;
// A CSS id selector for ids such as "Option1(2)".
const byId = (id) => "#" + id.replace(/[()]/g, (c) => "\\" + c);

const rules = [];
const place = (selector, values) =>
  rules.push(`${selector}{${Object.entries(values).filter(([, v]) => v !== undefined)
    .map(([k, v]) => `--${k}:${v}`).join(";")}}`);

// The lanes' measures in twips, which every arrangement places them by
// (zandrel.css): their spacing, the runners' size and where their feet stand
// against their lines, the start line, and the height the lanes span, from
// the first runner's top to the lines' lowest end.
const [firstLine, secondLine] = design.lines;
const firstRunner = design.runners[0];
const lanes = {
  pitch: secondLine.y1 - firstLine.y1,
  foot: firstRunner.top + firstRunner.height - firstLine.y1,
  "runner-w": firstRunner.width,
  "runner-h": firstRunner.height,
  start: firstLine.x1,
  "lanes-top": Math.min(...design.runners.map((r) => r.top)),
  "lanes-bottom": Math.max(...design.lines.flatMap((line) => [line.y1, line.y2])),
};
place(":root", { w: design.width, h: design.height, ...lanes });
rules.push(`body{--back:rgb(${design.back.join(" ")})}`);

const parts = [];
const described = []; // told, not shown: hidden descriptions, after the controls
const describe = (id, words) => {
  described.push(element("span", { id, hidden: true }, text(words)));
  return id;
};

parts.push(element("svg", { id: "lines", "aria-hidden": "true", viewBox: `0 0 ${design.width} ${design.height}`,
                            preserveAspectRatio: "none" },
                   design.lines.map((l) => element("line", { x1: l.x1, y1: l.y1, x2: l.x2, y2: l.y2 })).join("")));

design.runners.forEach((runner, n) => {
  const now = state.runners[n];
  place(byId(runner.id),
        { anchor: design.lines[n].y1, l: now.left, t: runner.top, cw: runner.width, ch: runner.height });
  parts.push(`<img${attributes({ id: runner.id, class: "runner sized lane", src: "runner.svg",
                                  alt: runner.name, draggable: "false",
                                  "aria-describedby": describe(runner.id + "-progress", now.progress) })}>`);
});

// The controls in the order of their tab positions, which Tab follows; the
// bet buttons together in their group, where the first of them stands.
const controls = [];
design.bets.forEach((bet, n) => {
  const now = state.bets[n];
  // The bet's label is its hit area, which stands in the lane (page.js places it).
  place(`[data-box="${bet.id}"]`,
        { anchor: design.lines[n].y1, l: bet.left, t: bet.top, cw: bet.width, ch: bet.height });
  const input = `<input${attributes({ type: "radio", id: bet.id, "aria-label": bet.name, disabled: !now.enabled,
                                       checked: now.value,
                                       "aria-describedby": describe(bet.id + "-description", bet.description) })}>`;
  controls.push({ tab: bet.tab, bet: true,
                  markup: element("label", { class: "bet hit sized lane", "data-box": bet.id }, input) });
});
design.buttons.forEach((button, n) => {
  place(byId(button.id),
        { face: button.back.join(" "), l: button.left, t: button.top, cw: button.width, ch: button.height });
  controls.push({ tab: button.tab, bet: false,
                  markup: element("button", { type: "button", id: button.id, class: "command hit sized",
                                              disabled: !state.buttons[n].enabled }, text(button.caption)) });
});
controls.sort((a, b) => a.tab - b.tab);
const bets = controls.filter((c) => c.bet).map((c) => c.markup).join("");
let grouped = false;
for (const control of controls) {
  if (!control.bet)
    parts.push(control.markup);
  else if (!grouped) {
    grouped = true;
    parts.push(element("div", { id: "Option1", role: "radiogroup", "aria-label": design.betGroup }, bets));
  }
}

for (const label of design.labels) {
  const purse = label.id === "Label2";
  place(byId(label.id), { fs: label.points * TWIPS_PER_POINT, weight: label.weight, l: label.left, t: label.top,
                         cw: label.autoSize ? undefined : label.width, ch: label.autoSize ? undefined : label.height });
  parts.push(element(purse ? "output" : "span",
                     { id: label.id, class: "label", "aria-labelledby": purse ? "Label1" : undefined,
                       "aria-describedby": purse ? describe("Label2-change", state.purseChange) : undefined },
                     text(purse ? state.purse : label.caption)));
}

// The game's answer to a first click on each control whose click opens no
// box, for page.js to show when the player taps one before the game runs:
// the state, and the controls' ids that page.js draws it on. Data, not a
// script: the page's policy runs none of its own. "<" is escaped so that no
// text can close the element.
const ahead = { design: Object.fromEntries(["runners", "bets", "buttons"].map((kind) =>
                  [kind, design[kind].map(({ id }) => ({ id }))])),
                firstClicks };
const aheadElement = `<script type="application/json" id="first-clicks">${
  JSON.stringify(ahead).replace(/</g, "\\u003c")}</script>`;

const sha256 = (bytes) => "sha256-" + createHash("sha256").update(bytes).digest("base64");
// The policy's hash is of the element's whole text.
const style = `\n${rules.join("\n")}\n`;
let page = readFileSync(templatePath, "utf8");
const form = '<div id="form"></div>';
if (!page.includes(form) || !page.includes("style-src 'self'"))
  throw new Error(`${templatePath}: no empty form or style-src to fill in`);
page = page.replace("style-src 'self'", `style-src 'self' '${sha256(style)}'`)
  .replace("</head>", `<style>${style}</style>\n</head>`)
  .replace(form, `<div id="form">\n${[...parts, ...described].join("\n")}\n</div>\n${aheadElement}`)
  // Every file the page runs, the same build's.
  .replace(/(<(?:script|link)\b[^>]*?(?:src|href)="(early\.js|page\.js|zandrel\.js|zandrel\.css|zandrel\.wasm)")/g,
           (tag, start, file) => `${start} integrity="${sha256(readFileSync(join(site, file)))}"`);
writeFileSync(templatePath, page);
