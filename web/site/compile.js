// The first of the page's scripts, loaded async from the head so that nothing
// waits for it and it waits for nothing (not the stylesheet, not the face):
// the game's wasm is fetched and compiled while they load. page.js
// instantiates what this compiled (window.zandrelCompiled, a promise of the
// WebAssembly.Module, rejected when the wasm cannot be had whole).
"use strict";

window.zandrelCompiled = typeof WebAssembly !== "object" ? Promise.reject(new Error("no WebAssembly")) :
  fetch("zandrel.wasm", { credentials: "same-origin" }).then((response) => {
    if (!response.ok)
      throw new Error("zandrel.wasm: " + response.status);
    // Compiled as it arrives where the host says what it is; read whole first
    // where it does not, which streaming refuses.
    if (WebAssembly.compileStreaming && response.headers.get("Content-Type") === "application/wasm")
      return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  });
// A failure is page.js's to show, when it asks; until then it is no error.
window.zandrelCompiled.catch(() => {});
