#pragma once

#include <stdexcept>
#include <string>

namespace runtime {

// The errors the runtime raises on the game's behalf. The game never catches
// them: the program's top level shows the text in an error box and ends with a
// non-zero status, so each text is what the player reads there.
enum class ErrorCode {
    TypeMismatch,        // a text that had to be a number is not one
    Overflow,            // a number too large for a double
    SubscriptOutOfRange, // a control array reached outside 1..4
};

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(ErrorCode code);

    ErrorCode code() const noexcept { return code_; }

private:
    ErrorCode code_;
};

// The player-facing text of an error, in Chinese.
std::string errorText(ErrorCode code);

// What the box that ends the program on an error says: this, then the error's text.
inline constexpr const char* kErrorBoxLead = "运行时错误：";

} // namespace runtime
