#include "program/commandLine.h"
#include "program/runProgram.h"

#include <cstddef>
#include <cstdio>
#include <span>

namespace {

// Prints an answer to standard output; a failed write (a full disk, a closed
// pipe) is an error, as for any command-line tool.
int printAnswer(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    switch (program::readCommandLine({argv, static_cast<std::size_t>(argc)})) {
    case program::CommandLineRequest::Help:
        return printAnswer(program::helpText());
    case program::CommandLineRequest::Version:
        return printAnswer(program::versionText());
    case program::CommandLineRequest::Play:
        break;
    }
    // Qt is given the program's name and a platform only, so it applies none
    // of its other options (-geometry, -reverse, -stylesheet, ...); its
    // environment variables still work.
    static char fallbackName[] = "zandrel";
    const std::span<char* const> arguments{argv, static_cast<std::size_t>(argc)};
    return program::runProgram(argc > 0 ? argv[0] : fallbackName, program::platformArgument(arguments));
}
