#pragma once

#include "runtime/coroutine.h"

#include <exception>
#include <functional>
#include <utility>

namespace runtime {

// One run of a click handler, as a coroutine: it starts at once and runs to
// its end, pausing only where it awaits a box's answer (Shell::msgBox) that
// the front end gives later. Whoever holds it learns when it has ended, and
// with what error, if one escaped it.
class Handler {
public:
    struct promise_type {
        std::exception_ptr error;
        std::function<void()> ended;

        Handler get_return_object() { return Handler(coroutines::coroutine_handle<promise_type>::from_promise(*this)); }
        coroutines::suspend_never initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            // Kept until its holder lets it go, which the call may do.
            struct Ending {
                bool await_ready() noexcept { return false; }
                void await_suspend(coroutines::coroutine_handle<promise_type> self) noexcept
                {
                    if (auto ended = std::move(self.promise().ended))
                        ended();
                }
                void await_resume() noexcept {}
            };
            return Ending{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    // A handler that had nothing to wait for: it has already ended.
    static Handler finished() { co_return; }

    Handler(Handler&& other) noexcept : self_(std::exchange(other.self_, {})) {}
    Handler& operator=(Handler other) noexcept
    {
        std::swap(self_, other.self_);
        return *this;
    }
    ~Handler()
    {
        if (self_)
            self_.destroy();
    }

    bool done() const { return self_.done(); }

    // Calls `ended` once the handler has run to its end: now, if it has.
    void onEnded(std::function<void()> ended)
    {
        if (done())
            ended();
        else
            self_.promise().ended = std::move(ended);
    }

    // Once it has ended: rethrows the error that escaped it, if one did.
    void result() const
    {
        if (self_.promise().error)
            std::rethrow_exception(self_.promise().error);
    }

private:
    explicit Handler(coroutines::coroutine_handle<promise_type> self) : self_(self) {}

    coroutines::coroutine_handle<promise_type> self_;
};

} // namespace runtime
