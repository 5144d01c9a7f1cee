#pragma once

#include "runtime/MessageBox.h"

#include <optional>
#include <string>

namespace game {
struct Form1;
}

namespace web {

// What the page reads of the game, as JSON. The keys and their types are the
// page's whole interface to the form; tests/web/form.json is the start-up
// form as the page is given it.

// The form's fixed design, read once: the window's size and colour, each
// control's box in twips, captions, fonts, colours and tab positions, and
// what a screen reader is told of each control that never changes.
std::string designJson(const game::Form1& form);

// What changes as the game is played: where each runner stands, how far it
// has come (for a reader) and whether it won the last race; the bet buttons'
// enabled flags and values; the buttons' enabled flags; the purse and its
// last change (for a reader); the box open now, if one is, as declared; and
// the program's exit status once it has ended.
std::string stateJson(const game::Form1& form, const runtime::MessageBox* openBox, std::optional<int> ended);

} // namespace web
