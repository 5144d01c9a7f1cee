#pragma once

#include <string>

namespace game {
struct Form1;
}

namespace web {

// The form as it stands, for the page to draw: every control the page shows,
// with its box in twips, its caption, font, colour, enabled flag, value and
// tab position as the design holds them, what a screen reader is told of it,
// and the purse's last change as a reader is told it (purseChange). Each
// control the player clicks carries the code the game takes its click by
// (click, game::Clickable), and "box" the codes of the game's boxes: the
// yes/no style (yesNo) and the answers (answers.ok, .yes, .no). One JSON
// object; the page keeps no copy of the design or the codes of its own.
std::string formJson(const game::Form1& form);

} // namespace web
