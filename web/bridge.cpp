// What the page calls in the game: the design once, then a click or a box's
// answer, each returning the state to draw. Nothing here waits: a box stays
// open in the game until the page reports the button pressed.

#include "web/Page.h"
#include "web/pageRandom.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace {

web::Page& page()
{
    static web::Page running(web::pageRandom());
    return running;
}

EM_JS(void, refuse, (const char* what, const char* name), {
    console.error("zandrel: " + UTF8ToString(what) + " \"" + UTF8ToString(name) + "\" refused");
});

} // namespace

extern "C" {

// Each returns JSON valid until the next call (web/formJson.h).
EMSCRIPTEN_KEEPALIVE const char* zandrel_design() { return page().design().c_str(); }

EMSCRIPTEN_KEEPALIVE const char* zandrel_state() { return page().state().c_str(); }

EMSCRIPTEN_KEEPALIVE const char* zandrel_click(const char* control)
{
    if (!page().click(control))
        refuse("a click on no control of the form,", control);
    return page().state().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zandrel_answer(const char* button)
{
    if (!page().answer(button))
        refuse("an answer by no button of the open box,", button);
    return page().state().c_str();
}

} // extern "C"
