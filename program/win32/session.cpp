// On Windows there is one platform plug-in, and no session to ready but the
// mark that the game is running, which its installer and uninstaller look for
// before they replace or remove it.
#include "program/session.h"

#include <windows.h>

namespace program {

std::string prepareSession(std::string_view chosen)
{
    // Held until the process ends, when Windows closes it; a second running
    // game simply opens the same one.
    CreateMutexW(nullptr, FALSE, L"org.zandrel.Zandrel");
    return std::string(chosen);
}

std::string_view platformHelp()
{
    return "show the window through Qt's platform plug-in NAME (offscreen\n"
           "                  shows none), as QT_QPA_PLATFORM=NAME does\n";
}

} // namespace program
