/*
 * Checks a newly built form against its design, and the rules its controls keep themselves:
 * positions finer than a pixel, one chosen bet at a time, and lane numbers from 1 to 4. Each test
 * builds its own form, so nothing carries over between them. Where Reset matters, its handler is
 * called on the form directly, with no window or shell.
 */
#include "game/Form1.h"
#include "game/handlers.h"
#include "runtime/RuntimeError.h"

#include <gtest/gtest.h>

namespace {

using game::Form1;

TEST(Form1StartUp, HoldsTheStartUpStateOfTheDesign)
{
    const Form1 form;
    EXPECT_EQ(form.Caption, "Zandrel");
    EXPECT_EQ(form.ClientWidth, 7590);
    EXPECT_EQ(form.ClientHeight, 4290);
    EXPECT_EQ(form.BackColor, (game::Rgb{192, 255, 192}));

    EXPECT_FALSE(form.Command1.Enabled);
    EXPECT_TRUE(form.Command2.Enabled);
    EXPECT_TRUE(form.Command3.Enabled);
    EXPECT_EQ(form.Command1.Caption, "开始");
    EXPECT_EQ(form.Command2.Caption, "复位");
    EXPECT_EQ(form.Command3.Caption, "退出");
    EXPECT_EQ(form.Label1.Caption, "赌金：");
    EXPECT_EQ(form.Label2.Caption, "40");
    EXPECT_EQ(form.Label1.font.name, "宋体");
    EXPECT_EQ(form.Label1.font.points, 24);
    EXPECT_EQ(form.Label2.font.points, 36);

    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("lane " + std::to_string(k));
        // The lanes lie 720 twips apart: lane 3 adds 1440, which puts its bet button at 1680 and
        // its runner at 1560.
        const float offset = 720.0f * static_cast<float>(k - 1);
        EXPECT_TRUE(form.Option1(k).Enabled);
        EXPECT_FALSE(form.Option1(k).Value());
        EXPECT_EQ(form.Option1(k).Top, 240 + offset);
        EXPECT_EQ(form.Option1(k).TabIndex, k - 1);
        EXPECT_EQ(form.Image1(k).Left, 600);
        EXPECT_EQ(form.Image1(k).Top, 120 + offset);
        EXPECT_EQ(form.Image1(k).Width, 855);
        EXPECT_EQ(form.Image1(k).Height, 375);
    }
    EXPECT_EQ(form.Line3.Y1, 1920);
    EXPECT_EQ(form.Line4.Y2, 2640);
}

TEST(Form1StartUp, TabPositionsRunBetButtonsThenButtonsThenLabels)
{
    const Form1 form;
    EXPECT_EQ(form.Command1.TabIndex, 4);
    EXPECT_EQ(form.Command2.TabIndex, 5);
    EXPECT_EQ(form.Command3.TabIndex, 6);
    EXPECT_EQ(form.Label1.TabIndex, 7);
    EXPECT_EQ(form.Label2.TabIndex, 8);
}

// A runner is on a line when its right edge is, so its Left there is the line less its width: 1440
// - 855 = 585 and 7080 - 855 = 6225.
TEST(Form1Derived, StartAndFinishLinesGiveTheRunnersMarks)
{
    const Form1 form;
    EXPECT_EQ(form.Line1.X1 - form.Image1(1).Width, 585) << "Reset mark";
    EXPECT_EQ(form.Line5.X1 - form.Image1(1).Width, 6225) << "finishing Left";
    EXPECT_EQ(form.Image1(1).Left + form.Image1(1).Width - form.Line1.X1, 15)
        << "before the first Reset the runners stand 15 twips past the start line";
}

TEST(Form1Derived, LeftKeepsSubPixelSteps)
{
    Form1 form;
    game::onReset(form);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(form.Image1(k).Left, 585);
    // Two twips are well under a pixel (15 twips at 96 dpi). A Left rounded to whole pixels would
    // lose such a step and still read 585.
    form.Image1(2).Left += 2;
    EXPECT_EQ(form.Image1(2).Left, 587);
}

TEST(OptionGroup, SelectingOneDeselectsTheOthersAndEnabledIsIndependent)
{
    Form1 form;
    form.Option1.select(1);
    form.Option1.select(3);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(form.Option1(k).Value(), k == 3) << "lane " << k;

    // The chosen bet has to survive being disabled, as it is after a race.
    form.Option1(3).Enabled = false;
    EXPECT_TRUE(form.Option1(3).Value());
}

TEST(ControlArray, IndexOutsideOneToFourIsARuntimeError)
{
    Form1 form;
    for (int bad : {0, 5, -1, 1000}) {
        SCOPED_TRACE(bad);
        // Caught by hand because EXPECT_THROW checks the type of an error but not its code.
        try {
            (void)form.Image1(bad);
            ADD_FAILURE() << "no error";
        } catch (const runtime::RuntimeError& error) {
            EXPECT_EQ(error.code(), runtime::ErrorCode::SubscriptOutOfRange);
        }
        EXPECT_THROW(form.Option1.select(bad), runtime::RuntimeError);
    }
}

} // namespace
