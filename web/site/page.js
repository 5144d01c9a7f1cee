// The game's page: draws the form as the game holds it and delivers the
// player's clicks and box answers to the game, which is compiled to
// WebAssembly (zandrel.js, zandrel.wasm). It decides no rule: every place,
// text, colour, enabled flag and value comes from the game, the fixed design
// once and the state after each click or answer, and every box is the game's,
// with its buttons, default and Escape answer.
"use strict";

(function () {
  window.zandrelPage = true; // it runs: early.js need not say it is missing
  let design = null; // the form's fixed design, read once

  const $ = (id) => document.getElementById(id);
  const stage = { needs: $("needs"), loading: $("loading"), failed: $("failed"), ended: $("ended"), form: $("form") };

  let game = null; // the compiled game, once it has started
  let begun = false; // the player has clicked in the game: a new build waits for the next visit
  let clickedFrom = null; // what had the focus when the last click came

  function show(which) {
    for (const [name, element] of Object.entries(stage))
      element.hidden = name !== which;
  }

  // --- drawing ---------------------------------------------------------------

  // A description is told, not shown: the text of a hidden element that the
  // build made beside the form's (web/prerender.mjs).
  function describe(id, text) {
    const description = $(id);
    if (description.textContent !== text)
      description.textContent = text;
  }

  // The form's elements are the page's own from its first paint, made by the
  // build from the same design (web/prerender.mjs, which also places them):
  // the page only takes them over, listening to its controls.
  function adopt(form) {
    design = form;
    for (const bet of form.bets) {
      const input = $(bet.id);
      // A click is delivered also on the lane already backed: after Reset,
      // backing the same lane again arms Start.
      input.addEventListener("click", () => deliver(bet.id));
      pressAgainBySpace(input);
    }
    for (const button of form.buttons)
      $(button.id).addEventListener("click", () => deliver(button.id));
  }

  // Shows the form as it stands: the one path every change reaches the page
  // by, from the state the game gives. What never changes (every place but
  // the runners' Left, captions, faces, names) the page's HTML holds from the
  // build (web/prerender.mjs).
  function draw(state) {
    design.runners.forEach((runner, n) => {
      const picture = $(runner.id);
      const now = state.runners[n];
      picture.style.setProperty("--l", now.left);
      picture.classList.toggle("won", now.won);
      describe(runner.id + "-progress", now.progress);
    });
    design.bets.forEach((bet, n) => {
      const input = $(bet.id);
      input.disabled = !state.bets[n].enabled;
      input.checked = state.bets[n].value;
    });
    design.buttons.forEach((button, n) => {
      $(button.id).disabled = !state.buttons[n].enabled;
    });
    $("Label2").textContent = state.purse;
    describe("Label2-change", state.purseChange);
  }

  // Calls the game; every call gives back the state to show.
  function call(name, argument) {
    return JSON.parse(argument === undefined ? game.UTF8ToString(game["_" + name]())
                                             : game.ccall(name, "string", ["string"], [argument]));
  }

  // What each click or answer leaves: the form drawn, then the game's box if
  // it opened one, or the end.
  function present(state) {
    draw(state);
    if (state.ended !== null)
      end(state.ended);
    else if (state.box)
      openBox(state.box);
    else
      keepFocus(clickedFrom);
  }

  // Space on the lane already backed is a click, as a tap there is: not every
  // engine clicks a checked radio button by key. The page clicks it itself
  // on the key's release, the engine's own press held back.
  function pressAgainBySpace(input) {
    const isSpace = (event) => event.key === " " && !event.altKey && !event.ctrlKey && !event.metaKey;
    let pressed = false;
    input.addEventListener("keydown", (event) => {
      if (!isSpace(event))
        return;
      event.preventDefault();
      pressed = !event.repeat || pressed;
    });
    input.addEventListener("keyup", (event) => {
      if (!isSpace(event))
        return;
      event.preventDefault();
      if (pressed && !input.disabled)
        input.click();
      pressed = false;
    });
    input.addEventListener("blur", () => pressed = false);
  }

  // --- a quick hand --------------------------------------------------------------

  // What a box or the ended screen says is always seen: neither takes a
  // press, by pointer, touch or key, that began before it was shown or within
  // a double-tap interval of its showing, such as a second tap meant for the
  // control that stood there, or a key pressed twice or held. Once presses
  // count again it has the class "ready".
  const QUICK = 500; // ms, the longest of the platforms' usual double-click times
  const began = { pointer: -Infinity, key: -Infinity };
  let inKeyTask = false; // a key's press or release is being handled: a click now is that key's
  addEventListener("pointerdown", (event) => {
    began.pointer = event.timeStamp;
  }, true);
  for (const type of ["keydown", "keyup"]) {
    addEventListener(type, (event) => {
      if (type === "keydown" && !event.repeat)
        began.key = event.timeStamp;
      inKeyTask = true;
      setTimeout(() => inKeyTask = false);
    }, true);
  }

  // Guards `element`; returns what to call each time it is shown, and whether
  // a press that is not a pointer's (a key's, or a screen reader's) comes too
  // early for it now.
  function guard(element) {
    let countsFrom = Infinity;
    let timer = 0;
    const tooEarly = (byPointer) => performance.now() < countsFrom ||
                                    (byPointer ? began.pointer : inKeyTask ? began.key : Infinity) < countsFrom;
    element.addEventListener("click", (event) => {
      // A click without a pointer's count came from a key or a screen reader.
      if (tooEarly(event.detail > 0)) {
        event.preventDefault();
        event.stopImmediatePropagation();
      }
    }, true);
    const shown = () => {
      element.classList.remove("ready");
      countsFrom = performance.now() + QUICK;
      clearTimeout(timer);
      timer = setTimeout(() => element.classList.add("ready"), QUICK);
    };
    return { shown, tooEarly: () => tooEarly(false) };
  }

  // --- the boxes -----------------------------------------------------------------

  const box = $("box");
  const boxButtons = $("box-buttons");
  const boxGuard = guard(box);
  let openedBox = null; // the game's box while it is open

  // The box's button was pressed: the game goes on from where it asked.
  function answer(name) {
    openedBox = null;
    box.close();
    present(call("zandrel_answer", name));
  }

  // Escape presses the box's escape button, as the game declares it.
  box.addEventListener("cancel", (event) => {
    event.preventDefault();
    if (openedBox && !boxGuard.tooEarly())
      answer(openedBox.escape);
  });

  // A click behind the box, on the backdrop, or on its text leaves the focus
  // where it is.
  box.addEventListener("mousedown", (event) => {
    if (!event.target.closest("button"))
      event.preventDefault();
  });

  // Tab goes round the box's buttons and never leaves the box.
  box.addEventListener("keydown", (event) => {
    if (event.key !== "Tab")
      return;
    event.preventDefault();
    const buttons = [...boxButtons.children];
    const at = buttons.indexOf(document.activeElement);
    const step = event.shiftKey ? buttons.length - 1 : 1;
    buttons[(Math.max(at, 0) + step) % buttons.length].focus();
  });

  // The sign a box's icon shows, beside its text.
  const SIGNS = { question: "?", critical: "!" };

  // A modal box over the game, as the game declares it; the form as it
  // stands is drawn behind it.
  function openBox(declared) {
    openedBox = declared;
    $("box-title").textContent = declared.title;
    $("box-text").textContent = declared.text;
    $("box-more").textContent = declared.description;
    $("box-more").hidden = !declared.description;
    const icon = $("box-icon");
    icon.hidden = !(declared.icon in SIGNS);
    icon.textContent = SIGNS[declared.icon] || "";
    icon.dataset.icon = declared.icon;
    boxButtons.replaceChildren(...declared.buttons.map((button) => {
      const element = document.createElement("button");
      element.type = "button";
      element.id = "box-" + button.name;
      element.textContent = button.caption;
      element.addEventListener("click", () => openedBox === declared && answer(button.name));
      return element;
    }));
    box.showModal();
    boxGuard.shown();
    $("box-" + declared.default).focus();
  }

  // --- clicks --------------------------------------------------------------------

  // The game handles one click at a time, each to its end, and drops a click
  // that comes while its box is open or after the end.
  function deliver(id) {
    if (!game)
      return;
    begun = true;
    clickedFrom = document.activeElement;
    present(call("zandrel_click", id));
  }

  // A control that has just been disabled loses the focus to the next one
  // in the order, as on the desktop.
  function keepFocus(previous) {
    if (!previous || !previous.disabled)
      return;
    const order = [...stage.form.querySelectorAll("input, button")];
    const start = order.indexOf(previous);
    for (let n = 1; n <= order.length; n++) {
      const next = order[(start + n) % order.length];
      if (!next.disabled) {
        next.focus();
        return;
      }
    }
  }

  // The program has ended. A page that opened itself cannot close itself:
  // where the browser does not close it, it says so and offers a new game.
  const endedGuard = guard(stage.ended);

  function end(status) {
    window.close();
    show("ended");
    endedGuard.shown();
    $("again").focus();
    if (status !== 0)
      console.error("zandrel: ended with status " + status);
  }

  // --- start-up ------------------------------------------------------------------

  // The face draws every text. It comes in files of its own ranges of
  // characters (zandrel.css): the first holds what the page shows before the
  // game runs, which its first frame waits for; the rest come once the game
  // is idle, before a box needs them.
  const FAMILY = "Zandrel Serif";
  const loadFormFace = () => document.fonts.load(`1em "${FAMILY}"`,
                                                 stage.form.textContent + stage.loading.textContent);

  function loadFace() {
    const faces = [...document.fonts].filter((face) => face.family.replace(/"/g, "") === FAMILY);
    return Promise.all(faces.map((face) => face.load()));
  }

  function fail(error) {
    console.error(error);
    show("failed");
    $("retry").focus();
  }

  // A page its worker serves asks the host for a new build while the game
  // loads, and a new build found takes over before this one runs: once its
  // copy is whole, the page loads again from it (true). Offline, without a
  // new build, when the host keeps silent, or once the player has tapped
  // (the tap is this build's to deliver, at once), this one goes on.
  const ASK_HOST = 4000; // ms
  async function newBuildFirst(tapped) {
    const workers = navigator.serviceWorker;
    if (!workers?.controller)
      return false;
    try {
      const registration = await workers.getRegistration();
      const asked = registration.update().then(() => true);
      if (!await Promise.race([asked, tapped.then(() => false),
                               new Promise((resolve) => setTimeout(resolve, ASK_HOST, false))]))
        return false;
      const coming = registration.installing ?? registration.waiting;
      if (!coming)
        return false;
      const installed = await new Promise((resolve) => {
        const settled = () => coming.state === "redundant" ? resolve(false) : coming.state !== "installing" && resolve(true);
        coming.addEventListener("statechange", settled);
        settled();
        tapped.then(() => resolve(false));
      });
      if (!installed)
        return false;
      workers.addEventListener("controllerchange", () => location.reload());
      coming.postMessage("take over");
      return true;
    } catch {
      return false;
    }
  }

  // What early.js has been compiling meanwhile; it is async, so it may run
  // after this script.
  function early() {
    if (window.zandrelEarly)
      return Promise.resolve(window.zandrelEarly);
    return new Promise((resolve, reject) => {
      const script = $("early");
      script.addEventListener("load", () => resolve(window.zandrelEarly));
      script.addEventListener("error", () => reject(new Error("early.js did not load")));
    });
  }

  const compiledGame = () => early().then((started) => started.compiled);

  // The game's glue takes that module; where it failed, the start's
  // Promise.all hears of it.
  function instantiate(imports, receive) {
    compiledGame().then((module) => WebAssembly.instantiate(module, imports))
      .then((instance) => receive(instance), () => {});
    return {};
  }

  // The game starts once the face is here and the form has been drawn with
  // it: its start takes the main thread for a while, which the first frame
  // does not wait for.
  const drawnWithFace = () => loadFormFace().then(() =>
    new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));

  async function start() {
    // The form is drawn from the first paint; until the game runs, a slow
    // network has shown the word that it is coming over it (zandrel.css), a
    // fast one nothing, and early.js keeps the taps.
    try {
      const tapped = early().then((started) => started.tapped);
      answerAhead(tapped);
      const [compiled, , replaced] = await Promise.all([
        drawnWithFace().then(() => createZandrel({ instantiateWasm: instantiate })),
        compiledGame(), newBuildFirst(tapped)]);
      if (replaced)
        return;
      game = compiled;
    } catch (error) {
      fail(error);
      return;
    }
    adopt(call("zandrel_design"));
    draw(call("zandrel_state"));
    show("form");
    takeEarlyTaps();
  }

  // The first tap made before the game runs shows at once what the game
  // makes of it, where the build has written that down beside the form
  // (web/prerender.mjs: the state a first click on each control leaves, if
  // it opens no box). The game takes the tap itself once it runs, and gives
  // the same state; any later tap waits for it.
  function answerAhead(tapped) {
    const ahead = JSON.parse($("first-clicks").textContent);
    tapped.then(() => {
      const [first, ...later] = window.zandrelEarly.taps;
      if (!game && later.length === 0 && Object.hasOwn(ahead.firstClicks, first)) {
        design ??= ahead.design;
        draw(ahead.firstClicks[first]);
      }
    }, () => {});
  }

  // The taps early.js kept before the game ran (it has, as the game was
  // compiled there), delivered in order, each to its end, before any other:
  // from now on a tap is a click, as always.
  function takeEarlyTaps() {
    const kept = window.zandrelEarly.taps;
    window.zandrelEarly.running = true;
    for (const id of kept.splice(0))
      deliver(id);
  }

  $("retry").addEventListener("click", () => location.reload());
  $("again").addEventListener("click", () => location.reload());
  // Enter and Escape press nothing in the game: no button is the default.
  stage.form.addEventListener("keydown", (event) => {
    if (event.key === "Enter")
      event.preventDefault();
  });

  if (typeof WebAssembly !== "object" || !document.fonts) {
    show("needs");
    return;
  }
  if (typeof createZandrel !== "function") {
    fail(new Error("zandrel.js did not load"));
    return;
  }
  // Offline after the first visit: the worker and its copy of every file
  // come once the game is up and idle, never in its way. A new build on the host comes
  // with a new worker, which waits, its copy whole, while this page runs the
  // build it started with. Until the player's first click this page lets it
  // take over and loads once more, all of it from the new build; after that
  // the game goes on, and the new build starts with the next visit.
  function keepCurrent() {
    const workers = navigator.serviceWorker;
    let reloading = false;
    workers.addEventListener("controllerchange", () => {
      if (!begun && !reloading) {
        reloading = true;
        location.reload();
      }
    });
    workers.register("sw.js").then((registration) => {
      const takeOver = () => {
        // The first visit's worker needs no leave: it serves from the next one.
        if (!begun && workers.controller && registration.waiting)
          registration.waiting.postMessage("take over");
      };
      registration.addEventListener("updatefound", () => {
        const worker = registration.installing;
        worker.addEventListener("statechange", () => worker.state === "installed" && takeOver());
      });
      takeOver();
    }).catch((error) => console.warn("zandrel: no offline copy:", error));
  }

  // After the frame that shows the game, when the page has nothing else to
  // do: nothing of the offline copy stands before the player's first tap.
  function whenIdle(then) {
    requestAnimationFrame(() => setTimeout(() => {
      if (window.requestIdleCallback)
        requestIdleCallback(then, { timeout: 2000 });
      else
        setTimeout(then, 500);
    }));
  }

  start().then(() => {
    if (!game)
      return;
    whenIdle(() => {
      // Where it cannot be had, a box's text shows in another face after a
      // while (font-display: block); the game goes on.
      loadFace().catch((error) => console.warn("zandrel: the rest of the face did not load:", error));
      if ("serviceWorker" in navigator && location.protocol !== "file:")
        keepCurrent();
    });
  });
})();
