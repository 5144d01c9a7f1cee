// What the page does before the game runs, loaded async from the head so
// that nothing waits for it and it waits for nothing (not the stylesheet,
// not the face):
// - the game's wasm is fetched and compiled while they load (compiled: a
//   promise of the WebAssembly.Module, rejected when the wasm cannot be had
//   whole or is another build's), which page.js instantiates;
// - a tap on the drawn form's controls before the game runs is kept (taps:
//   the controls' ids, in order; tapped: once there is one) and not acted on
//   by the browser, for page.js to deliver once the game runs (then it sets
//   running);
// - where page.js does not run (not loaded whole, or another build's), it
//   says that the game cannot run, as page.js would.
"use strict";

(function () {
  let firstTap;
  const early = window.zandrelEarly = { compiled: null, taps: [], running: false,
                                        tapped: new Promise((resolve) => firstTap = resolve) };

  // The wasm of the page's own build, as the page names it (index.html, by
  // its hash): the one it preloads, the same request.
  const wasm = document.querySelector('link[rel="preload"][as="fetch"]');
  early.compiled = typeof WebAssembly !== "object" ? Promise.reject(new Error("no WebAssembly")) :
    fetch("zandrel.wasm", { credentials: "same-origin", integrity: wasm?.integrity ?? "" }).then((response) => {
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
    if (!early.running && released && released === pressed) {
      early.taps.push(released.dataset.box ?? released.id);
      firstTap();
    }
    pressed = null;
  }, true);
  addEventListener("click", (event) => {
    if (!early.running && control(event.target)) {
      event.preventDefault(); // a radio button is checked by the game, not by the browser
      event.stopImmediatePropagation();
    }
  }, true);

  // Without the page's script, not loaded whole or another build's, nothing
  // else would say that the game cannot run: this says it as page.js does.
  // A deferred script has run, or failed, by the page's load.
  const withoutPage = () => {
    if (window.zandrelPage)
      return;
    for (const id of ["loading", "form"])
      document.getElementById(id).hidden = true;
    document.getElementById("failed").hidden = false;
    const retry = document.getElementById("retry");
    retry.addEventListener("click", () => location.reload());
    retry.focus();
  };
  if (document.readyState === "complete")
    withoutPage();
  else
    addEventListener("load", withoutPage);
})();
