// Windows' answers to what the window asks of its window manager: the frame
// is Windows' own, and known as soon as the native window exists.
#include "qt/windowManager.h"

#include <QWidget>
#include <QWindow>

#include <dwmapi.h>
#include <windows.h>

namespace window {

void nameDesktopEntry(QWidget* /*window*/)
{
    // The taskbar takes the program's name and icon from the executable's own
    // resources.
}

void fixFrame(QWidget* window) { window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint); }

std::optional<QMarginsF> expectedFrame(QWidget* window)
{
    if (window->isVisible())
        return std::nullopt;
    // The native window exists from here on, hidden, with the frame it will
    // be shown with. Its pixels are the screen's.
    const auto handle = reinterpret_cast<HWND>(window->winId());
    RECT outer{};
    RECT client{};
    POINT origin{};
    if (!GetWindowRect(handle, &outer) || !GetClientRect(handle, &client) || !ClientToScreen(handle, &origin))
        return std::nullopt;
    // Since Windows 10 the outer rectangle also holds borders that are not
    // drawn, which the desktop window manager leaves out of the frame's
    // bounds: centred is what the player sees centred.
    RECT drawn{};
    if (SUCCEEDED(DwmGetWindowAttribute(handle, DWMWA_EXTENDED_FRAME_BOUNDS, &drawn, sizeof drawn)) &&
        drawn.right > drawn.left)
        outer = drawn;
    const QMarginsF frame(origin.x - outer.left, origin.y - outer.top, outer.right - (origin.x + client.right),
                          outer.bottom - (origin.y + client.bottom));
    return frame / window->windowHandle()->devicePixelRatio();
}

void onFrameReported(QWidget* /*window*/, std::function<void(const QMarginsF&)> /*framed*/)
{
    // Windows never reports a frame other than the one it told in advance.
}

} // namespace window
