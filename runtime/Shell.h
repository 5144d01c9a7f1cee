#pragma once

#include "runtime/MessageBox.h"
#include "runtime/coroutine.h"

#include <functional>
#include <optional>
#include <string_view>

namespace runtime {

// What the game needs from the front end it runs on: modal boxes and the end
// of the program. The desktop's window and the page implement it; tests
// script it.
class Shell {
public:
    // Called once with the answer of the button pressed.
    using Answer = std::function<void(MsgBoxResult)>;

    virtual ~Shell() = default;

    // Shows `box` modally and calls `answered` once its button is pressed: at
    // once, where the front end waits in the box's own event loop (the
    // desktop), or later (the page). While the box is open the window takes
    // no input, but it is repainted as the form stands.
    virtual void showBox(const MessageBox& box, Answer answered) = 0;

    // The program is over: 0 after Exit or closing the window, 1 after a
    // runtime error. No event reaches the game after it.
    virtual void end(int status) = 0;

    // Ends the program at once, as Exit does.
    void endProgram() { end(0); }

    // What a handler awaits: the box's answer, however soon it comes.
    class Asked {
    public:
        Asked(Shell& shell, MessageBox box) : shell_(shell), box_(std::move(box)) {}

        bool await_ready() const noexcept { return false; }
        // Goes on at once where the box was answered at once.
        bool await_suspend(coroutines::coroutine_handle<> waiting)
        {
            shell_.showBox(box_, [this, waiting](MsgBoxResult answer) mutable {
                answer_ = answer;
                if (suspended_)
                    waiting.resume();
            });
            suspended_ = !answer_;
            return suspended_;
        }
        MsgBoxResult await_resume() const { return *answer_; }

    private:
        Shell& shell_;
        MessageBox box_;
        std::optional<MsgBoxResult> answer_;
        bool suspended_ = false;
    };

    // A modal box for `co_await`: its prompt, style and title (without one,
    // the application's), and what a reader is told beyond its prompt.
    Asked msgBox(std::string_view prompt, MsgBoxStyle style, std::optional<std::string_view> title = std::nullopt,
                 std::string_view description = {})
    {
        return {*this, messageBox(prompt, style, title.value_or(kApplicationTitle), description)};
    }
};

} // namespace runtime
