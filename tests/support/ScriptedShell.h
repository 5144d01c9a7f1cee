#pragma once

#include "game/Form1.h"
#include "runtime/Shell.h"

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

// One box as the game asked for it, with the form as it stood while it was open.
struct BoxCall {
    std::string prompt;
    runtime::MsgBoxStyle style;
    std::string title;
    game::Form1 form;
    std::string description; // what a reader is told beyond the prompt
    runtime::MessageBox box;  // as declared
};

// Records every box and answers as told: OK boxes answer OK by themselves, a
// Yes/No box takes the next queued answer (none queued is a test failure).
// Or, as a page does, it keeps each box open until press() answers it.
class ScriptedShell final : public runtime::Shell {
public:
    // The form whose state each box call records.
    const game::Form1* watched = nullptr;

    // Runs while each box is open, after it has been recorded: what a player
    // or a screen reader might do before answering it.
    std::function<void()> whileOpen;

    // Boxes stay open until press().
    bool answersLater = false;

    std::vector<BoxCall> boxes;
    int endProgramCalls = 0; // ends with status 0
    std::vector<int> ends;   // every end, with its status

    void answer(runtime::MsgBoxResult result) { answers_.push_back(result); }

    bool boxOpen() const { return pending_ != nullptr; }

    // Answers the box kept open.
    void press(runtime::MsgBoxResult result)
    {
        if (!pending_)
            throw std::logic_error("no box is open");
        Answer answered = std::move(pending_);
        pending_ = nullptr;
        answered(result);
    }

    void end(int status) override
    {
        ends.push_back(status);
        if (status == 0)
            ++endProgramCalls;
    }

    void showBox(const runtime::MessageBox& box, Answer answered) override
    {
        boxes.push_back({box.prompt, box.style, box.title, watched ? *watched : game::Form1{}, box.description, box});
        if (whileOpen)
            whileOpen();
        if (answersLater) {
            pending_ = std::move(answered);
            return;
        }
        if (box.style == runtime::MsgBoxStyle::Ok) {
            answered(runtime::MsgBoxResult::Ok);
            return;
        }
        if (answers_.empty())
            throw std::logic_error("a Yes/No box was shown with no answer scripted");
        const runtime::MsgBoxResult result = answers_.front();
        answers_.pop_front();
        answered(result);
    }

private:
    std::deque<runtime::MsgBoxResult> answers_;
    Answer pending_;
};

} // namespace testing_support
