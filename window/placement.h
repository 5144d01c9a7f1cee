#pragma once

#include <QMargins>
#include <QMessageBox>
#include <QRect>

#include <optional>

namespace window {

// A box is at least this wide, so that a window manager's title bar (its
// icon, the title and three buttons) has room to show the title.
inline constexpr int kMinimumBoxWidth = 260;

// The client rectangle of a window of `clientSize` whose frame, `frame` around
// it, is centred on `area`. With no frame the client area itself is centred.
QRect centredFrame(const QRect& area, QSize clientSize, const QMargins& frame);

// The frame the window manager will put around `window`, asked before the
// window is first shown, so that it can be placed frame included without a
// visible jump. Nothing where there is no window manager to ask (offscreen,
// Wayland, a bare X server) or the frame is already known.
std::optional<QMargins> expectedFrame(QWidget* window);

// A game box: at least kMinimumBoxWidth wide, its frame (taken to be the same
// as that of the window it belongs to) centred over that window's frame,
// placed before it is first shown.
class PlacedMessageBox final : public QMessageBox {
public:
    explicit PlacedMessageBox(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool widened_ = false;
};

} // namespace window
