/*
 * Reads the command line in two independent passes and composes the texts for --help and
 * --version. readCommandLine decides whether to answer or play; platformArgument then extracts the
 * one option passed on to Qt. Neither pass reports an error: what they do not recognise is
 * skipped.
 */
#include "program/commandLine.h"

#include "program/session.h"
#include "runtime/MessageBox.h"

namespace program {

CommandLineRequest readCommandLine(std::span<char* const> arguments)
{
    // An empty span has no program name to skip, and subspan(1) on it would be undefined. Option
    // values are not recognised here, so "-platform --help" still asks for help.
    for (std::string_view argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
        if (argument == "--help")
            return CommandLineRequest::Help;
        if (argument == "--version")
            return CommandLineRequest::Version;
    }
    return CommandLineRequest::Play;
}

std::string_view platformArgument(std::span<char* const> arguments)
{
    // The view points into the caller's argument strings, which must outlive it.
    std::string_view platform;
    // The bound n + 1 ignores a trailing -platform without a name. The inner ++n consumes the
    // name, so "-platform -platform xcb" yields "-platform", not "xcb".
    for (std::size_t n = 1; n + 1 < arguments.size(); ++n)
        if (std::string_view argument = arguments[n]; argument == "-platform" || argument == "--platform")
            platform = arguments[++n];
    return platform;
}

// Plain enough for help2man: usage line, description, options, then the rest.
std::string helpText()
{
    // The amounts 20 and 10 repeat kWinGain and kLossCost in game/race.h and must change with
    // them.
    std::string text = "Usage: zandrel [--help | --version] [-platform NAME]\n"
                       "A betting game for one player with a Simplified Chinese interface: back one\n"
                       "of four horses, click 开始 (Start), and your purse gains 20 if it wins or\n"
                       "loses 10 if another horse does.\n"
                       "\n"
                       "The game takes no arguments of its own and reads no files; any argument\n"
                       "other than the three below is ignored.\n"
                       "\n"
                       "  --help          print this help and exit\n"
                       "  --version       print the version and exit\n"
                       "  -platform NAME  ";
    text += platformHelp();
    text += "\n"
            "Keys: Tab moves between the horses' buttons, 开始 (Start), 复位 (Reset) and\n"
            "退出 (Exit); Space presses the one that has the focus.\n"
            "\n"
            "Exit status: 0 after 退出 (Exit) or closing the window, or after --help or\n"
            "--version; 1 when no display can be opened or an error ended the game.\n";
    return text;
}

std::string versionText()
{
    return std::string(runtime::kApplicationTitle) + " " + std::string(kVersion) + "\n";
}

} // namespace program
