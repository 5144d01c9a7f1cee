#pragma once

#include "game/Game.h"
#include "runtime/MessageBox.h"
#include "runtime/Random.h"
#include "runtime/Shell.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

// The game as the page plays it: the shell the game runs on, where a box
// stays open until the page reports the button pressed, and the game itself.
// The page reads the design once and the state after each call; it delivers
// clicks and answers by name and decides nothing of its own.
class Page final : public runtime::Shell {
public:
    explicit Page(std::unique_ptr<runtime::Random> random = std::make_unique<runtime::Generator>());

    // The form's fixed design, as JSON (designJson).
    const std::string& design() const { return design_; }

    // The state as it stands, as JSON (stateJson); valid until the next call.
    const std::string& state();

    // A click on the control named `id` ("Command1".."Command3",
    // "Option1(1)".."Option1(4)"), delivered as the game takes clicks: one
    // on a disabled control, while a box is open or after the end does
    // nothing. False for a name the form has no control of.
    bool click(std::string_view id);

    // The names click() takes: the buttons', then the bet buttons'.
    static std::vector<std::string_view> controlIds();

    // The game waits for a click: no box is open and it has not ended.
    bool idle() const { return !box_ && !ended_; }

    // The open box's button named `name` was pressed. False where no box is
    // open or it has no button of that name: nothing is pressed then.
    bool answer(std::string_view name);

    void showBox(const runtime::MessageBox& box, Answer answered) override;
    void end(int status) override;

private:
    game::Game game_;
    std::string design_;
    std::string state_;
    std::optional<runtime::MessageBox> box_;
    Answer answered_;
    std::optional<int> ended_;
};

} // namespace web
