/*
 * Turns clicks and answers, given by name, into calls on the game, and keeps the open box, its
 * callback and the end status for state() to report. showBox() stores the box and returns at once;
 * answer() later closes it and runs the callback, through which the game goes on.
 */
#include "web/Page.h"

#include "web/formJson.h"

#include <array>
#include <utility>

namespace web {

namespace {

struct Control {
    std::string_view id;
    game::Clickable clickable;
    int index;
};

constexpr std::array<Control, 7> kControls{{
    {"Command1", game::Clickable::Command1, 0},
    {"Command2", game::Clickable::Command2, 0},
    {"Command3", game::Clickable::Command3, 0},
    {"Option1(1)", game::Clickable::Option1, 1},
    {"Option1(2)", game::Clickable::Option1, 2},
    {"Option1(3)", game::Clickable::Option1, 3},
    {"Option1(4)", game::Clickable::Option1, 4},
}};

} // namespace

// Members are built in declaration order, so game_ must stay declared before design_, which reads
// its form.
Page::Page(std::unique_ptr<runtime::Random> random)
    : game_(*this, std::move(random)), design_(designJson(game_.form()))
{
}

const std::string& Page::state()
{
    state_ = stateJson(game_.form(), box_ ? &*box_ : nullptr, ended_);
    return state_;
}

bool Page::click(std::string_view id)
{
    for (const Control& control : kControls) {
        if (control.id == id) {
            game_.click(control.clickable, control.index);
            return true;
        }
    }
    return false;
}

std::vector<std::string_view> Page::controlIds()
{
    std::vector<std::string_view> ids;
    for (const Control& control : kControls)
        ids.push_back(control.id);
    return ids;
}

bool Page::answer(std::string_view name)
{
    if (!box_)
        return false;
    const runtime::BoxButton* button = box_->button(name);
    if (!button)
        return false;
    // Copied out first, since the reset below destroys the box in which the button was looked up.
    const runtime::MsgBoxResult pressed = button->answer;
    // Closed before the game goes on: it may open the next box.
    Answer answered = std::exchange(answered_, nullptr);
    box_.reset();
    answered(pressed);
    return true;
}

void Page::showBox(const runtime::MessageBox& box, Answer answered)
{
    box_ = box;
    answered_ = std::move(answered);
}

// Status 0 counts as ended too: the optional then holds a value, so idle() turns false.
void Page::end(int status) { ended_ = status; }

} // namespace web
