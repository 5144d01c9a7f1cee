#pragma once

#include "runtime/Handler.h"
#include "runtime/Shell.h"

#include <functional>
#include <optional>

namespace runtime {

// The program's run, the same on every front end: handlers one at a time,
// each to its end; an error that escapes one ends the program through the
// runtime's error box with status 1; after the end nothing more runs. It is
// the shell the handlers see, and passes their boxes on to the front end's.
class Session final : public Shell {
public:
    explicit Session(Shell& frontEnd) : frontEnd_(frontEnd) {}

    // Starts a handler made by `start`, unless one is running (waiting for
    // a box's answer) or the program has ended: then the click is dropped.
    // Returns whether it started.
    bool run(const std::function<Handler()>& start);

    bool running() const { return starting_ || (handler_ && !handler_->done()); }
    bool ended() const { return ended_; }
    // Whether a click would start a handler now: none is running, no error
    // box is open, the program goes on.
    bool takesClicks() const { return !running() && !failing_ && !ended_; }

    void showBox(const MessageBox& box, Answer answered) override;
    void end(int status) override;

private:
    void ended(Handler& handler);
    void fail(const std::exception& error);

    Shell& frontEnd_;
    std::optional<Handler> handler_;
    bool ended_ = false;
    bool failing_ = false;
    // A desktop answers its boxes inside the call that starts the handler.
    bool starting_ = false;
};

} // namespace runtime
