/*
 * Turns the whole state of a Form1 into one JSON object for the web page: geometry, captions,
 * enabled flags, colours, accessible texts and the codes the page sends back. formJson walks the
 * form in a fixed order, and small helpers write the fields that controls share. All of them
 * append to a single Json writer, which places the commas itself but does not check nesting, so
 * each open needs its matching close. The form is only read, and each call builds the text afresh.
 */
#include "web/formJson.h"

#include "game/Form1.h"
#include "game/Game.h"
#include "game/descriptions.h"
#include "runtime/Shell.h"

#include <cstdio>
#include <string_view>

namespace web {

namespace {

// A small JSON writer for the form's own values: numbers, booleans and the
// design's texts.
class Json {
public:
    // Sets fresh_ again after the colon so that the value that follows gets no comma:
    // key("top").value(2) after another member gives ,"top":2.
    Json& key(std::string_view name)
    {
        comma();
        string(name);
        out_ += ':';
        fresh_ = true;
        return *this;
    }

    Json& value(double number)
    {
        comma();
        // Twips are floats: nine significant digits give each back exactly.
        char buffer[32];
        // The longest result, such as -1.23456789e-308, is 16 characters, so 32 bytes are enough.
        // The number must be finite, as JSON has no form for infinity or NaN.
        const int length = std::snprintf(buffer, sizeof buffer, "%.9g", number);
        out_.append(buffer, static_cast<std::size_t>(length));
        return *this;
    }

    Json& value(bool flag)
    {
        comma();
        out_ += flag ? "true" : "false";
        return *this;
    }

    Json& value(std::string_view text)
    {
        comma();
        string(text);
        return *this;
    }

    // Without this overload a string literal would pick value(bool), because pointer to bool is a
    // built-in conversion and string_view a user-defined one.
    Json& value(const char* text) { return value(std::string_view(text)); }
    Json& value(const std::string& text) { return value(std::string_view(text)); }

    Json& open(char bracket)
    {
        comma();
        out_ += bracket;
        fresh_ = true;
        return *this;
    }

    // Writes no comma of its own, so an empty list comes out as []. Clearing fresh_ makes the next
    // sibling start with one.
    Json& close(char bracket)
    {
        out_ += bracket;
        fresh_ = false;
        return *this;
    }

    // Moves the text out, so the writer is finished after this call.
    std::string take() { return std::move(out_); }

private:
    // Called before every key, value and opening bracket. fresh_ is true only at the very start,
    // after an opening bracket or after a key's colon, the places where a comma would be wrong.
    void comma()
    {
        if (!fresh_)
            out_ += ',';
        fresh_ = false;
    }

    void string(std::string_view text)
    {
        out_ += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                // The cast matters where char is signed: the bytes of Chinese captions would be
                // negative, count as below 0x20 and be escaped one by one. As it is, they are
                // copied through as they stand.
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out_ += escaped;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }

    std::string out_;
    bool fresh_ = true;
};

// An enumerator as the number the game gives it.
template <class Enum>
double code(Enum value)
{
    // Returned as a double because an int argument would be ambiguous between value(double) and
    // value(bool).
    return static_cast<double>(static_cast<int>(value));
}

// Adds its members to the object the caller has already opened, and leaves that object open.
void box(Json& json, const game::Box& box)
{
    json.key("left").value(box.Left).key("top").value(box.Top);
    json.key("width").value(box.Width).key("height").value(box.Height);
}

void colour(Json& json, const char* name, game::Rgb rgb)
{
    json.key(name).open('[').value(double(rgb.red)).value(double(rgb.green)).value(double(rgb.blue)).close(']');
}

void label(Json& json, const char* id, const game::Label& design)
{
    json.open('{').key("id").value(id);
    box(json, design);
    json.key("caption").value(design.Caption);
    json.key("points").value(double(design.font.points)).key("weight").value(double(design.font.weight));
    json.key("autoSize").value(design.AutoSize).close('}');
}

void button(Json& json, const char* id, game::Clickable click, const game::PushButton& design)
{
    json.open('{').key("id").value(id).key("click").value(code(click));
    box(json, design);
    json.key("caption").value(design.Caption);
    json.key("enabled").value(design.Enabled);
    colour(json, "back", design.BackColor);
    json.key("tab").value(double(design.TabIndex)).close('}');
}

} // namespace

std::string formJson(const game::Form1& form)
{
    Json json;
    json.open('{');
    json.key("caption").value(form.Caption);
    json.key("width").value(form.ClientWidth).key("height").value(form.ClientHeight);
    colour(json, "back", form.BackColor);

    json.key("betGroup").value(game::kBetGroupName);
    json.key("bets").open('[');
    for (int k = 1; k <= 4; ++k) {
        const game::OptionButton& bet = form.Option1(k);
        json.open('{').key("id").value("Option1(" + std::to_string(k) + ")");
        // The four bets share one click code; the lane travels separately, as the index of the
        // click.
        json.key("click").value(code(game::Clickable::Option1));
        box(json, bet);
        json.key("enabled").value(bet.Enabled).key("value").value(bet.Value());
        json.key("tab").value(double(bet.TabIndex));
        json.key("name").value(game::betName(k)).key("description").value(game::betDescription(k));
        json.close('}');
    }
    json.close(']');

    json.key("runners").open('[');
    for (int k = 1; k <= 4; ++k) {
        json.open('{').key("id").value("Image1(" + std::to_string(k) + ")");
        box(json, form.Image1(k));
        // The progress text takes the form as well as the lane, unlike the name, so it is asked
        // for again on every call.
        json.key("name").value(game::runnerName(k)).key("description").value(game::runnerProgress(form, k));
        json.close('}');
    }
    json.close(']');

    json.key("lines").open('[');
    for (const game::Line* line : {&form.Line1, &form.Line2, &form.Line3, &form.Line4, &form.Line5}) {
        json.open('{').key("x1").value(line->X1).key("y1").value(line->Y1);
        json.key("x2").value(line->X2).key("y2").value(line->Y2).close('}');
    }
    json.close(']');

    json.key("labels").open('[');
    label(json, "Label1", form.Label1);
    label(json, "Label2", form.Label2);
    json.close(']');
    json.key("purseChange").value(form.Label2.AccessibleDescription);

    json.key("buttons").open('[');
    button(json, "Command1", game::Clickable::Command1, form.Command1);
    button(json, "Command2", game::Clickable::Command2, form.Command2);
    button(json, "Command3", game::Clickable::Command3, form.Command3);
    json.close(']');

    using runtime::MsgBoxResult;
    // These codes do not depend on the form. The page can compare yesNo with the style a box is
    // opened with, and the answer it returns is cast straight back to MsgBoxResult.
    json.key("box").open('{').key("yesNo").value(code(runtime::MsgBoxStyle::YesNoQuestion));
    json.key("answers").open('{').key("ok").value(code(MsgBoxResult::Ok));
    json.key("yes").value(code(MsgBoxResult::Yes)).key("no").value(code(MsgBoxResult::No)).close('}');
    json.close('}');

    return json.close('}').take();
}

} // namespace web
