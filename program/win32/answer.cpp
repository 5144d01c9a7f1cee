// A windowed program has no console of its own. Its answer goes where its
// standard output already goes when that was redirected (a file, a pipe);
// else to the console of the command prompt it was started from; else, when
// it was started from Explorer or a shortcut, into a box.
#include "program/answer.h"

#include "runtime/MessageBox.h"

#include <windows.h>

#include <string>

namespace program {

namespace {

std::wstring wide(std::string_view utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

bool writeAll(HANDLE out, std::string_view text)
{
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

// A console shows UTF-16 whatever its code page; anything else gets UTF-8.
bool writeTo(HANDLE out, std::string_view text)
{
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode)) {
        const std::wstring shown = wide(text);
        DWORD written = 0;
        return WriteConsoleW(out, shown.data(), static_cast<DWORD>(shown.size()), &written, nullptr) &&
               written == shown.size();
    }
    return writeAll(out, text);
}

} // namespace

int printAnswer(std::string_view text)
{
    const HANDLE redirected = GetStdHandle(STD_OUTPUT_HANDLE);
    if (redirected && redirected != INVALID_HANDLE_VALUE && GetFileType(redirected) != FILE_TYPE_UNKNOWN)
        return writeTo(redirected, text) ? 0 : 1;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
            // The prompt has already come back: the answer starts on a line of its own.
            const bool written = writeTo(console, "\n") && writeTo(console, text);
            CloseHandle(console);
            return written ? 0 : 1;
        }
    }
    const std::wstring title = wide(runtime::kApplicationTitle);
    return MessageBoxW(nullptr, wide(text).c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION) != 0 ? 0 : 1;
}

} // namespace program
