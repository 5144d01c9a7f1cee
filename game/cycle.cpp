#include "game/handlers.h"
#include "game/texts.h"

namespace game {

void onReset(Form1& form)
{
    for (int k = 1; k <= 4; ++k) {
        Picture& runner = form.Image1(k);
        runner.Left = form.Line1.X1 - runner.Width; // right edge on the start line
        runner.Won = false;
        form.Option1(k).Enabled = true;
    }
    form.Command1.Enabled = false;
}

void onBet(Form1& form, int /*index*/)
{
    form.Command1.Enabled = true;
}

runtime::Handler onExit(Form1& /*form*/, runtime::Shell& shell)
{
    // Awaited by name: GCC 12 corrupts the coroutine's frame when the box is a
    // temporary awaited inside the if's condition.
    auto asked = shell.msgBox(kExitPrompt, runtime::MsgBoxStyle::YesNoQuestion, kExitTitle);
    if (co_await asked == runtime::MsgBoxResult::Yes)
        shell.endProgram();
}

} // namespace game
