// What the page does before the game runs, loaded async from the head so
// that nothing waits for it and it waits for nothing (not the stylesheet,
// not the face):
// - the game's wasm is fetched and compiled while they load (compiled: a
//   promise of the WebAssembly.Module, rejected when the wasm cannot be had
//   whole), which page.js instantiates;
// - a tap on the drawn form's controls before the game runs is kept (taps:
//   the controls' ids, in order) and not acted on by the browser, for
//   page.js to deliver once the game runs (then it sets running).
"use strict";

(function () {
  const early = window.zandrelEarly = { compiled: null, taps: [], running: false };

  early.compiled = typeof WebAssembly !== "object" ? Promise.reject(new Error("no WebAssembly")) :
    fetch("zandrel.wasm", { credentials: "same-origin" }).then((response) => {
      if (!response.ok)
        throw new Error("zandrel.wasm: " + response.status);
      // Compiled as it arrives where the host says what it is; read whole
      // first where it does not, which streaming refuses.
      if (WebAssembly.compileStreaming && response.headers.get("Content-Type") === "application/wasm")
        return WebAssembly.compileStreaming(response);
      return response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
    });
  // A failure is page.js's to show, when it asks; until then it is no error.
  early.compiled.catch(() => {});

  // A tap is a press and a release on one control. Pointer events reach a
  // control drawn disabled too (开始 at the start), which a click does not:
  // whether it counts is the game's to say once it runs.
  const control = (target) => target instanceof Element ? target.closest("#form .hit") : null;
  let pressed = null;
  addEventListener("pointerdown", (event) => {
    pressed = early.running ? null : control(event.target);
  }, true);
  addEventListener("pointerup", (event) => {
    const released = control(event.target);
    if (!early.running && released && released === pressed)
      early.taps.push(released.dataset.box ?? released.id);
    pressed = null;
  }, true);
  addEventListener("click", (event) => {
    if (!early.running && control(event.target)) {
      event.preventDefault(); // a radio button is checked by the game, not by the browser
      event.stopImmediatePropagation();
    }
  }, true);
})();
