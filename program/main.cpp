#include "program/answer.h"
#include "program/commandLine.h"
#include "program/runProgram.h"

#include <cstddef>
#include <span>

int main(int argc, char** argv)
{
    switch (program::readCommandLine({argv, static_cast<std::size_t>(argc)})) {
    case program::CommandLineRequest::Help:
        return program::printAnswer(program::helpText());
    case program::CommandLineRequest::Version:
        return program::printAnswer(program::versionText());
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
