#pragma once

// The texts the handlers show, exactly as the player reads them: the blanks and
// the full-width punctuation are part of them.
namespace game {

inline constexpr const char* kWonText = "你赢了 !";
inline constexpr const char* kLostText = "你输了!";
inline constexpr const char* kTopUpText = "请充值！ ";
inline constexpr const char* kExitPrompt = " 你真的想退出吗？";
inline constexpr const char* kExitTitle = "退出";

} // namespace game
