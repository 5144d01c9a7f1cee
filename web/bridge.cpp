// What the page calls in the game, and what the game calls in the page: the
// form to draw, clicks to deliver, modal boxes and the end of the program.

#include "game/Game.h"
#include "runtime/RuntimeError.h"
#include "web/formJson.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <exception>
#include <string>

namespace {

// The page's modal box (Module.openBox): the game waits, suspended, until the
// player has pressed a button, and goes on with its code. The form comes
// along, as it stands, for the page to draw behind the box.
EM_ASYNC_JS(int, openPageBox,
            (const char* prompt, int style, const char* title, const char* description, const char* form), {
    return await Module.openBox(UTF8ToString(prompt), style, UTF8ToString(title), UTF8ToString(description),
                                UTF8ToString(form));
});

// The page as the game sees it: the shell its handlers call, and the game
// played on it.
class Page final : public runtime::Shell {
public:
    // The form to draw now; the page draws every form it is given.
    const std::string& drawnForm()
    {
        form_ = web::formJson(game_.form());
        return form_;
    }

    // Returns -1 while the game goes on, its exit status once it has ended.
    int click(game::Clickable control, int index)
    {
        if (ended_)
            return 0;
        try {
            game_.click(control, index);
        } catch (const std::exception& error) {
            // The game traps no errors; one that escapes a handler ends the
            // program through an error box, as on the desktop.
            msgBox(std::string(runtime::kErrorBoxLead) + error.what(), runtime::MsgBoxStyle::Ok);
            ended_ = true;
            return 1;
        }
        return ended_ ? 0 : -1;
    }

    void endProgram() override { ended_ = true; }

private:
    runtime::MsgBoxResult showBox(std::string_view prompt, runtime::MsgBoxStyle style, std::string_view title,
                                  std::string_view description) override
    {
        const std::string& form = drawnForm();
        return static_cast<runtime::MsgBoxResult>(openPageBox(std::string(prompt).c_str(), static_cast<int>(style),
                                                              std::string(title).c_str(),
                                                              std::string(description).c_str(), form.c_str()));
    }

    game::Game game_{*this};
    bool ended_ = false;
    std::string form_;
};

Page& page()
{
    static Page running;
    return running;
}

} // namespace

extern "C" {

// The form as it stands, as JSON; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* zandrel_form() { return page().drawnForm().c_str(); }

// A click on a control, by the code the form gives it (game::Clickable: a
// bet button's comes with its lane 1..4), delivered as the desktop delivers
// it: one on a disabled control, or while a handler runs, does nothing.
// Returns -1 while the game goes on, and the program's exit status once it
// has ended: 0 through Exit, 1 through a runtime error, after its box.
EMSCRIPTEN_KEEPALIVE int zandrel_click(int control, int index)
{
    using game::Clickable;
    if (control < static_cast<int>(Clickable::Command1) || control > static_cast<int>(Clickable::Option1))
        return -1;
    return page().click(static_cast<Clickable>(control), index);
}

} // extern "C"
