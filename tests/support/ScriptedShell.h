#pragma once

#include "game/Form1.h"
#include "runtime/Shell.h"

#include <deque>
#include <functional>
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
};

// Records every box and answers as told: OK boxes answer OK by themselves, a
// Yes/No box takes the next queued answer (none queued is a test failure).
class ScriptedShell final : public runtime::Shell {
public:
    // The form whose state each box call records.
    const game::Form1* watched = nullptr;

    // Runs while each box is open, after it has been recorded: what a player
    // or a screen reader might do before answering it.
    std::function<void()> whileOpen;

    std::vector<BoxCall> boxes;
    int endProgramCalls = 0;

    void answer(runtime::MsgBoxResult result) { answers_.push_back(result); }

    void endProgram() override { ++endProgramCalls; }

protected:
    runtime::MsgBoxResult showBox(std::string_view prompt, runtime::MsgBoxStyle style, std::string_view title,
                                  std::string_view description) override
    {
        boxes.push_back({std::string(prompt), style, std::string(title), watched ? *watched : game::Form1{},
                         std::string(description)});
        if (whileOpen)
            whileOpen();
        if (style == runtime::MsgBoxStyle::Ok)
            return runtime::MsgBoxResult::Ok;
        if (answers_.empty())
            throw std::logic_error("a Yes/No box was shown with no answer scripted");
        const runtime::MsgBoxResult result = answers_.front();
        answers_.pop_front();
        return result;
    }

private:
    std::deque<runtime::MsgBoxResult> answers_;
};

} // namespace testing_support
