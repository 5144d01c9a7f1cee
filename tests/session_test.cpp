// The session every front end plays through: handlers one at a time, boxes
// answered at once (the desktop) or later (the page), and the end of the
// program, by Exit or by a runtime error's box.
#include "game/Game.h"
#include "runtime/MessageBox.h"
#include "runtime/RuntimeError.h"
#include "runtime/Session.h"
#include "support/ScriptedRandom.h"
#include "support/ScriptedShell.h"
#include "support/runtimeErrors.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using game::Clickable;
using runtime::BoxIcon;
using runtime::MsgBoxResult;
using runtime::MsgBoxStyle;
using testing_support::ScriptedRandom;
using testing_support::ScriptedShell;

TEST(Boxes, EachStyleDeclaresItsButtonsDefaultAndEscape)
{
    const struct {
        runtime::MessageBox box;
        BoxIcon icon;
        std::vector<std::pair<std::string_view, std::string_view>> buttons; // name, caption
        std::string_view defaultName, escapeName;
    } cases[] = {
        {runtime::messageBox("你输了!", MsgBoxStyle::Ok, "Zandrel"), BoxIcon::None, {{"ok", "确定"}}, "ok", "ok"},
        {runtime::messageBox(" 你真的想退出吗？", MsgBoxStyle::YesNoQuestion, "退出"), BoxIcon::Question,
         {{"yes", "是"}, {"no", "否"}}, "yes", "no"},
        {runtime::errorBox("下标越界"), BoxIcon::Critical, {{"ok", "确定"}}, "ok", "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.prompt);
        EXPECT_EQ(c.box.icon, c.icon);
        std::vector<std::pair<std::string_view, std::string_view>> buttons;
        for (const runtime::BoxButton& button : c.box.buttons)
            buttons.emplace_back(button.name, button.caption);
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(c.box.button(c.box.defaultAnswer).name, c.defaultName);
        EXPECT_EQ(c.box.button(c.box.escapeAnswer).name, c.escapeName);
        EXPECT_EQ(c.box.button("cancel"), nullptr);
    }
    const runtime::MessageBox error = runtime::errorBox("下标越界");
    EXPECT_EQ(error.prompt, "运行时错误：下标越界");
    EXPECT_EQ(error.title, "Zandrel");
}

// A page's boxes are answered after the click has returned: the handler goes
// on from where it asked, and until then every click is dropped.
TEST(Session, ABoxAnsweredLaterResumesItsHandlerAndHoldsEveryClick)
{
    ScriptedShell shell;
    shell.answersLater = true;
    auto draws = std::make_unique<ScriptedRandom>();
    draws->then(1).then(1, 2813); // lane 1 wins from the stored start
    game::Game game(shell, std::move(draws));
    shell.watched = &game.form();

    game.click(Clickable::Option1, 2);
    game.click(Clickable::Command1);
    ASSERT_TRUE(shell.boxOpen());
    EXPECT_EQ(game.running(), Clickable::Command1);
    EXPECT_EQ(shell.boxes.back().prompt, "你输了!");
    EXPECT_TRUE(game.form().Image1(1).Won) << "the winner is marked while its box is open";
    EXPECT_EQ(game.form().Label2.Caption, "40") << "not settled before the box is closed";

    for (Clickable c : {Clickable::Command1, Clickable::Command2, Clickable::Command3})
        game.click(c);
    game.click(Clickable::Option1, 3);
    EXPECT_FALSE(game.form().Option1(3).Value()) << "no click reaches a handler while a box is open";
    EXPECT_EQ(shell.boxes.size(), 1u);
    EXPECT_FALSE(game.isEnabled(Clickable::Command2));

    shell.press(MsgBoxResult::Ok);
    EXPECT_FALSE(game.running());
    EXPECT_EQ(game.form().Label2.Caption, "30");
    EXPECT_FALSE(game.form().Command1.Enabled);
    EXPECT_TRUE(game.form().Image1(1).Won) << "marked until Reset";

    game.click(Clickable::Command2);
    EXPECT_FALSE(game.form().Image1(1).Won);

    // Exit, answered later: No goes on, Yes ends the program once.
    game.click(Clickable::Command3);
    shell.press(MsgBoxResult::No);
    EXPECT_TRUE(shell.ends.empty());
    game.click(Clickable::Command3);
    shell.press(MsgBoxResult::Yes);
    EXPECT_EQ(shell.ends, std::vector<int>{0});
    EXPECT_TRUE(game.ended());
    game.click(Clickable::Command3);
    EXPECT_EQ(shell.boxes.size(), 3u) << "nothing after the end";
}

// The same on every front end: the error's text in the runtime's critical box,
// the program's end with status 1, and no click after it, whether the box is
// answered at once or later.
TEST(Session, ARuntimeErrorEndsThroughTheErrorBoxOnce)
{
    for (const bool later : {false, true}) {
        for (const auto& race : testing_support::kRuntimeErrorRaces) {
            SCOPED_TRACE(std::string(race.when) + (later ? ", answered later" : ", answered at once"));
            ScriptedShell shell;
            shell.answersLater = later;
            game::Game game(shell, std::make_unique<ScriptedRandom>(race.draws));

            game.click(Clickable::Option1, 1);
            game.click(Clickable::Command1);
            ASSERT_EQ(shell.boxes.size(), 1u);
            const runtime::MessageBox& box = shell.boxes[0].box;
            EXPECT_EQ(box.prompt, race.boxText);
            EXPECT_EQ(box.title, "Zandrel");
            EXPECT_EQ(box.icon, BoxIcon::Critical);
            if (later) {
                EXPECT_TRUE(shell.ends.empty()) << "the player reads the box first";
                EXPECT_FALSE(game.isEnabled(Clickable::Command3)) << "nothing takes a click behind the error box";
                game.click(Clickable::Command3);
                EXPECT_EQ(shell.boxes.size(), 1u) << "no click while the error box is open";
                shell.press(MsgBoxResult::Ok);
            }
            EXPECT_EQ(shell.ends, std::vector<int>{1});
            EXPECT_TRUE(game.ended());
            game.click(Clickable::Command3);
            game.click(Clickable::Command2);
            EXPECT_EQ(shell.boxes.size(), 1u);
            EXPECT_EQ(shell.ends.size(), 1u);
        }
    }
}

// A coroutine's parameters live in its frame, a lambda's captures would not.
runtime::Handler failsAfterItsBox(runtime::Shell& shell, int& resumed)
{
    co_await shell.msgBox("你输了!", MsgBoxStyle::Ok);
    ++resumed;
    throw runtime::RuntimeError(runtime::ErrorCode::Overflow);
}

// An error raised on a box's answer path, after the handler has gone on from
// its box, ends the program once, with one error box.
TEST(Session, AnErrorAfterABoxWasAnsweredEndsOnce)
{
    ScriptedShell shell;
    shell.answersLater = true;
    runtime::Session session(shell);
    int resumed = 0;
    auto failing = [&] { return failsAfterItsBox(session, resumed); };
    EXPECT_TRUE(session.run(failing));
    EXPECT_FALSE(session.run(failing)) << "dropped while the first waits for its box";
    shell.press(MsgBoxResult::Ok);
    EXPECT_EQ(resumed, 1);
    ASSERT_EQ(shell.boxes.size(), 2u);
    EXPECT_EQ(shell.boxes[1].prompt, "运行时错误：溢出");
    EXPECT_FALSE(session.run(failing)) << "nothing while the error box is open";
    shell.press(MsgBoxResult::Ok);
    EXPECT_EQ(shell.ends, std::vector<int>{1});
    EXPECT_FALSE(session.run(failing));
    EXPECT_EQ(shell.boxes.size(), 2u);
}

} // namespace
