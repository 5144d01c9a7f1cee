/*
 * Writes the form as two JSON texts: designJson() gives what stays fixed, with ids, positions and
 * captions, and stateJson() gives what changes in play, with the open box and the end status. Both
 * chain calls on one small writer that places the commas itself, and small helpers add the parts
 * that recur. The writer checks no nesting, so each open() needs its matching close(), and inside
 * an object each key() needs exactly one value after it.
 */
#include "web/formJson.h"

#include "game/Form1.h"
#include "game/descriptions.h"

#include <cstdio>
#include <string_view>

namespace web {

namespace {

// A small JSON writer for the form's own values: numbers, booleans and texts.
class Json {
public:
    Json& key(std::string_view name)
    {
        comma();
        string(name);
        out_ += ':';
        // The value after a key takes no comma: key("a").value(1).key("b") gives "a":1,"b":
        // because value() clears the flag again.
        fresh_ = true;
        return *this;
    }

    Json& value(double number)
    {
        comma();
        // Twips are floats: nine significant digits give each back exactly.
        char buffer[32];
        // The number must be finite, as JSON has no nan or inf. The longest text %.9g makes of a
        // finite double is 16 characters, well inside the buffer.
        const int length = std::snprintf(buffer, sizeof buffer, "%.9g", number);
        out_.append(buffer, static_cast<std::size_t>(length));
        return *this;
    }

    // Goes through the double overload, so an int comes out exactly up to nine digits; longer ones
    // are rounded.
    Json& value(int number) { return value(static_cast<double>(number)); }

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

    // Without this overload a string literal would convert to bool, a standard conversion that
    // wins over the one to string_view, and be written as true.
    Json& value(const char* text) { return value(std::string_view(text)); }
    Json& value(const std::string& text) { return value(std::string_view(text)); }

    Json& null()
    {
        comma();
        out_ += "null";
        return *this;
    }

    Json& open(char bracket)
    {
        comma();
        out_ += bracket;
        fresh_ = true;
        return *this;
    }

    // No comma goes before a closing bracket, so an empty list comes out as []. Clearing the flag
    // makes whatever follows the closed value start with a comma, even when nothing was written
    // inside.
    Json& close(char bracket)
    {
        out_ += bracket;
        fresh_ = false;
        return *this;
    }

    // Moves the text out, so the writer is spent afterwards; call it last.
    std::string take() { return std::move(out_); }

private:
    // Called before each key, value and opening bracket. fresh_ is true at the start, after an
    // opening bracket and after a key, the three places where a comma would break the JSON.
    void comma()
    {
        if (!fresh_)
            out_ += ',';
        fresh_ = false;
    }

    // UTF-8 passes through; what JSON cannot hold as it is, escaped.
    void string(std::string_view text)
    {
        out_ += '"';
        // The unsigned cast below matters where char is signed: the bytes of a Chinese character
        // would be negative there, fall under 0x20 and be escaped one by one.
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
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

// Adds its four members to the object already open and writes no braces, so the caller can put its
// own keys before and after them.
void box(Json& json, const game::Box& box)
{
    json.key("left").value(box.Left).key("top").value(box.Top);
    json.key("width").value(box.Width).key("height").value(box.Height);
}

void colour(Json& json, const char* name, game::Rgb rgb)
{
    json.key(name).open('[').value(int{rgb.red}).value(int{rgb.green}).value(int{rgb.blue}).close(']');
}

// lane("Option1", 3) gives "Option1(3)", which must match the spelling in the control table of
// Page.cpp, or clicks sent with this id are refused.
std::string lane(const char* control, int k) { return std::string(control) + "(" + std::to_string(k) + ")"; }

void label(Json& json, const char* id, const game::Label& design)
{
    json.open('{').key("id").value(id);
    box(json, design);
    json.key("caption").value(design.Caption);
    json.key("points").value(design.font.points).key("weight").value(design.font.weight);
    json.key("autoSize").value(design.AutoSize).close('}');
}

void button(Json& json, const char* id, const game::PushButton& design)
{
    json.open('{').key("id").value(id);
    box(json, design);
    json.key("caption").value(design.Caption);
    colour(json, "back", design.BackColor);
    json.key("tab").value(design.TabIndex).close('}');
}

const char* iconName(runtime::BoxIcon icon)
{
    switch (icon) {
    case runtime::BoxIcon::Question:
        return "question";
    case runtime::BoxIcon::Critical:
        return "critical";
    case runtime::BoxIcon::None:
        break;
    }
    return "none";
}

void messageBox(Json& json, const runtime::MessageBox& box)
{
    json.open('{').key("title").value(box.title).key("text").value(box.prompt);
    json.key("description").value(box.description).key("icon").value(iconName(box.icon));
    json.key("buttons").open('[');
    for (const runtime::BoxButton& button : box.buttons)
        json.open('{').key("name").value(button.name).key("caption").value(button.caption).close('}');
    json.close(']');
    // Both answers must belong to one of the box's buttons. They are sent as names, the same ones
    // Page::answer() looks up when a button is pressed.
    json.key("default").value(box.button(box.defaultAnswer).name);
    json.key("escape").value(box.button(box.escapeAnswer).name);
    json.close('}');
}

} // namespace

std::string designJson(const game::Form1& form)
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
        json.open('{').key("id").value(lane("Option1", k));
        box(json, bet);
        json.key("tab").value(bet.TabIndex);
        json.key("name").value(game::betName(k)).key("description").value(game::betDescription(k));
        json.close('}');
    }
    json.close(']');

    // A runner's Left is its state; the rest of its box never changes.
    json.key("runners").open('[');
    for (int k = 1; k <= 4; ++k) {
        const game::Picture& runner = form.Image1(k);
        json.open('{').key("id").value(lane("Image1", k)).key("top").value(runner.Top);
        json.key("width").value(runner.Width).key("height").value(runner.Height);
        json.key("name").value(game::runnerName(k)).close('}');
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
    // Page builds the design once, at construction, so this caption is the purse at the start;
    // stateJson() sends the current one as "purse".
    label(json, "Label2", form.Label2);
    json.close(']');

    json.key("buttons").open('[');
    button(json, "Command1", form.Command1);
    button(json, "Command2", form.Command2);
    button(json, "Command3", form.Command3);
    json.close(']');

    return json.close('}').take();
}

// Runners, bets and buttons carry no id here: an entry is known only by its place, which must
// follow the order of the same list in designJson().
std::string stateJson(const game::Form1& form, const runtime::MessageBox* openBox, std::optional<int> ended)
{
    Json json;
    json.open('{');
    json.key("runners").open('[');
    for (int k = 1; k <= 4; ++k) {
        const game::Picture& runner = form.Image1(k);
        json.open('{').key("left").value(runner.Left).key("progress").value(game::runnerProgress(form, k));
        json.key("won").value(runner.Won).close('}');
    }
    json.close(']');

    json.key("bets").open('[');
    for (int k = 1; k <= 4; ++k) {
        const game::OptionButton& bet = form.Option1(k);
        json.open('{').key("enabled").value(bet.Enabled).key("value").value(bet.Value()).close('}');
    }
    json.close(']');

    json.key("buttons").open('[');
    for (const game::PushButton* button : {&form.Command1, &form.Command2, &form.Command3})
        json.open('{').key("enabled").value(button->Enabled).close('}');
    json.close(']');

    json.key("purse").value(form.Label2.Caption);
    json.key("purseChange").value(form.Label2.AccessibleDescription);

    // The key is written either way, with null when no box is open, so the state has the same keys
    // at all times.
    json.key("box");
    if (openBox)
        messageBox(json, *openBox);
    else
        json.null();
    // An end with status 0 is written as 0, which differs from null, the program still running; a
    // reader must compare with null and not test for truth.
    json.key("ended");
    if (ended)
        json.value(*ended);
    else
        json.null();
    return json.close('}').take();
}

} // namespace web
