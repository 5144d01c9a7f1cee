/*
 * Runs one click handler at a time and turns a std::exception that escapes it into an error box,
 * whose answer ends the program with status 1.
 */
#include "runtime/Session.h"

#include <exception>

namespace runtime {

bool Session::run(const std::function<Handler()>& start)
{
    if (!takesClicks())
        return false;
    handler_.reset();
    // Until start() returns, handler_ is empty, so this flag alone makes running() true and drops
    // clicks made meanwhile.
    starting_ = true;
    try {
        Handler started = start();
        starting_ = false;
        handler_.emplace(std::move(started));
    } catch (const std::exception& error) {
        // Raised before the handler's coroutine began.
        starting_ = false;
        fail(error);
        return true;
    }
    handler_->onEnded([this] { ended(*handler_); });
    return true;
}

void Session::ended(Handler& handler)
{
    try {
        handler.result();
    } catch (const std::exception& error) {
        fail(error);
    }
}

void Session::fail(const std::exception& error)
{
    // The handlers trap no errors: the player reads it, then the program ends.
    if (ended_ || failing_)
        return;
    failing_ = true;
    frontEnd_.showBox(errorBox(error.what()), [this](MsgBoxResult) { end(1); });
}

void Session::showBox(const MessageBox& box, Answer answered)
{
    frontEnd_.showBox(box, std::move(answered));
}

void Session::end(int status)
{
    if (ended_)
        return;
    // Set first, so a call back into end() from the front end returns at once.
    ended_ = true;
    frontEnd_.end(status);
}

} // namespace runtime
