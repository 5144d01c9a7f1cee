// What the page is given of the game and what it may send back: the JSON it
// reads (tests/web/form.json is the start-up form, which the page's own tests
// read too), clicks and box answers by name.
#include "game/Form1.h"
#include "runtime/MessageBox.h"
#include "support/ScriptedRandom.h"
#include "support/runtimeErrors.h"
#include "web/Page.h"
#include "web/formJson.h"

#include "formFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace {

using nlohmann::json;
using testing_support::ScriptedRandom;

json fixture() { return json::parse(kFormFixture); }

// The same keys holding the same kinds of value, arrays of the same length.
bool sameShape(const json& a, const json& b)
{
    if (a.type() != b.type())
        return a.is_number() && b.is_number();
    if (a.is_object()) {
        if (a.size() != b.size())
            return false;
        for (const auto& [key, value] : a.items())
            if (!b.contains(key) || !sameShape(value, b[key]))
                return false;
    } else if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t n = 0; n < a.size(); ++n)
            if (!sameShape(a[n], b[n]))
                return false;
    }
    return true;
}

TEST(Page, GivesTheStartUpFormAsTheFixtureHoldsIt)
{
    web::Page page;
    EXPECT_EQ(json::parse(page.design()), fixture()["design"]);
    EXPECT_EQ(json::parse(page.state()), fixture()["state"]);
}

// The page reads a box and the end as the game declares them: the keys and
// kinds of the start-up state stay, box and ended take their values.
TEST(Page, KeepsTheStateSKeysThroughABoxAndTheEnd)
{
    auto draws = std::make_unique<ScriptedRandom>();
    draws->then(1).then(1, 2813);
    web::Page page(std::move(draws));
    const json start = fixture()["state"];
    ASSERT_TRUE(page.click("Option1(2)"));
    ASSERT_TRUE(page.click("Command1"));

    json state = json::parse(page.state());
    const json box = state["box"];
    state["box"] = nullptr;
    EXPECT_TRUE(sameShape(state, start)) << state.dump();
    EXPECT_EQ(box, json::parse(R"({"title":"Zandrel","text":"你输了!",
        "description":"第 1 道获胜，你押的是第 2 道，赌金由 40 变为 30","icon":"none",
        "buttons":[{"name":"ok","caption":"确定"}],"default":"ok","escape":"ok"})"));
    EXPECT_TRUE(state["runners"][0]["won"].get<bool>());
    EXPECT_EQ(state["runners"][0]["progress"], "已到终点");

    ASSERT_TRUE(page.answer("ok"));
    ASSERT_TRUE(page.click("Command3"));
    EXPECT_EQ(json::parse(page.state())["box"]["buttons"],
              json::parse(R"([{"name":"yes","caption":"是"},{"name":"no","caption":"否"}])"));
    ASSERT_TRUE(page.answer("yes"));
    state = json::parse(page.state());
    EXPECT_EQ(state["ended"], 0);
    EXPECT_TRUE(state["box"].is_null());
    EXPECT_EQ(state["purse"], "30");
    EXPECT_EQ(state["purseChange"], "赌金由 40 变为 30");
}

// Twips are floats, never rounded: what the page reads back is the same float.
TEST(Page, WritesEveryTwipSoItReadsBackExactly)
{
    const float cases[] = {587,     600,      6225,   6226, 585.0f + 2 * 2819, 0.1f, 1e-7f,
                           1234.5678f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()};
    for (const float left : cases) {
        game::Form1 form;
        form.Image1(3).Left = left;
        const json state = json::parse(web::stateJson(form, nullptr, std::nullopt));
        const std::string written = state["runners"][2]["left"].dump();
        const float read = std::strtof(written.c_str(), nullptr);
        EXPECT_EQ(std::memcmp(&read, &left, sizeof read), 0) << left << " written " << written;
    }
}

TEST(Page, EscapesWhatJsonCannotHoldAsItIs)
{
    const std::string awkward = "引号\" 反斜杠\\ 换行\n 制表\t \x01\x1f 末尾";
    game::Form1 form;
    form.Label2.Caption = awkward;
    const runtime::MessageBox box = runtime::messageBox(awkward, runtime::MsgBoxStyle::Ok, awkward, awkward);
    const std::string written = web::stateJson(form, &box, 1);
    EXPECT_EQ(written.find('\n'), std::string::npos);
    const json state = json::parse(written);
    EXPECT_EQ(state["purse"], awkward);
    EXPECT_EQ(state["box"]["text"], awkward);
    EXPECT_EQ(state["box"]["title"], awkward);
    EXPECT_EQ(state["box"]["description"], awkward);
    EXPECT_EQ(state["ended"], 1);
}

// A name the form or the box has nothing of is refused and presses nothing;
// a click while a box is open or after the end does nothing.
TEST(Page, RefusesNamesItHasNothingOf)
{
    auto draws = std::make_unique<ScriptedRandom>();
    draws->then(1).then(1, 2813);
    web::Page page(std::move(draws));
    for (const char* id : {"", "Command4", "Option1(0)", "Option1(5)", "Option1", "command1", "Label2"})
        EXPECT_FALSE(page.click(id)) << id;
    EXPECT_FALSE(page.answer("ok")) << "no box is open";
    EXPECT_EQ(json::parse(page.state()), fixture()["state"]);

    ASSERT_TRUE(page.click("Option1(1)"));
    ASSERT_TRUE(page.click("Command1"));
    for (const char* name : {"yes", "no", "OK", "", "1"})
        EXPECT_FALSE(page.answer(name)) << name;
    const std::string open = page.state();
    EXPECT_TRUE(page.click("Command2"));
    EXPECT_EQ(page.state(), open) << "the box holds every click";
    EXPECT_TRUE(page.answer("ok"));
    EXPECT_EQ(json::parse(page.state())["purse"], "60");
}

TEST(Page, ARuntimeErrorShowsTheErrorBoxThenEndsWithStatusOne)
{
    for (const auto& race : testing_support::kRuntimeErrorRaces) {
        SCOPED_TRACE(race.when);
        web::Page page(std::make_unique<ScriptedRandom>(race.draws));
        ASSERT_TRUE(page.click("Option1(1)"));
        ASSERT_TRUE(page.click("Command1"));
        json state = json::parse(page.state());
        EXPECT_EQ(state["box"]["text"], race.boxText);
        EXPECT_EQ(state["box"]["icon"], "critical");
        EXPECT_EQ(state["box"]["buttons"], json::parse(R"([{"name":"ok","caption":"确定"}])"));
        EXPECT_TRUE(state["ended"].is_null());
        ASSERT_TRUE(page.answer("ok"));
        state = json::parse(page.state());
        EXPECT_EQ(state["ended"], 1);
        EXPECT_TRUE(state["box"].is_null());
        const std::string ended = page.state();
        EXPECT_TRUE(page.click("Command3"));
        EXPECT_EQ(page.state(), ended) << "no click after the end";
    }
}

} // namespace
