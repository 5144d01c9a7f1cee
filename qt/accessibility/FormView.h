#pragma once

namespace game {
struct Form1;
}

namespace window {

// What the accessibility layer needs of the game's window: the form it draws.
// The window implements it, so the layer depends on the form and not on the
// window's own class.
class FormView {
public:
    virtual const game::Form1& form() const = 0;

protected:
    ~FormView() = default;
};

} // namespace window
