#pragma once

#include <QMargins>
#include <QMarginsF>
#include <QMessageBox>
#include <QRect>

namespace window {

// A box is at least this wide, so that a window manager's title bar (its
// icon, the title and three buttons) has room to show the title.
inline constexpr int kMinimumBoxWidth = 260;

// The client rectangle of a window of `clientSize` whose frame, `frame` around
// it, is centred on `area`, all in logical pixels. With no frame the client
// area itself is centred. A scaled screen gives a frame of fractional logical
// pixels; the client's place is rounded only once, at the end.
QRect centredFrame(const QRect& area, QSize clientSize, const QMarginsF& frame);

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
