#pragma once

#include <span>
#include <string>
#include <string_view>

#include "program/version.h"

namespace program {

// What the command line asks for. The game itself takes no arguments: only
// --help and --version are answered, and of Qt's own options only -platform
// NAME is taken; every other argument is ignored.
enum class CommandLineRequest { Play, Help, Version };

// The first --help or --version wins; arguments[0] is the program's name.
CommandLineRequest readCommandLine(std::span<char* const> arguments);

// The platform plug-in the player names with -platform NAME (or --platform
// NAME), the last one given as Qt would take it; empty when none is named.
std::string_view platformArgument(std::span<char* const> arguments);

// The texts printed for --help and --version, each ending in a newline.
std::string helpText();
std::string versionText();

} // namespace program
