// Windows' answers to what the window asks of its window manager: the frame
// is Windows' own, and known as soon as the native window exists.
#include "window/windowManager.h"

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
    const auto handle = reinterpret_cast<HWND>(window->winId());
    const QWindow* native = window->windowHandle();
    // The frame as drawn: since Windows 10 a window's outer rectangle also
    // holds borders that are not drawn, which the desktop window manager
    // leaves out of the frame's bounds. Its pixels are the screen's.
    RECT bounds{};
    RECT client{};
    POINT origin{};
    if (SUCCEEDED(DwmGetWindowAttribute(handle, DWMWA_EXTENDED_FRAME_BOUNDS, &bounds, sizeof bounds)) &&
        GetClientRect(handle, &client) && ClientToScreen(handle, &origin)) {
        const QMarginsF frame(origin.x - bounds.left, origin.y - bounds.top, bounds.right - (origin.x + client.right),
                              bounds.bottom - (origin.y + client.bottom));
        if (frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0)
            return frame / native->devicePixelRatio();
    }
    return QMarginsF(native->frameMargins());
}

void onFrameReported(QWidget* /*window*/, std::function<void(const QMarginsF&)> /*framed*/)
{
    // Windows never reports a frame other than the one it told in advance.
}

} // namespace window
