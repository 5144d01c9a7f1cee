#include "qt/placement.h"

#include <QGridLayout>
#include <QSpacerItem>

namespace window {

namespace {

QMargins knownFrame(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

} // namespace

QRect centredFrame(const QRect& area, QSize clientSize, const QMarginsF& frame)
{
    const QSizeF frameSize = QSizeF(clientSize).grownBy(frame);
    const QPointF clientTopLeft(area.left() + (area.width() - frameSize.width()) / 2 + frame.left(),
                                area.top() + (area.height() - frameSize.height()) / 2 + frame.top());
    return {clientTopLeft.toPoint(), clientSize};
}

PlacedMessageBox::PlacedMessageBox(QWidget* parent) : QMessageBox(parent)
{
    // Placed in showEvent rather than by the dialog's own guess at the frame.
    setAttribute(Qt::WA_Moved);
}

void PlacedMessageBox::showEvent(QShowEvent* event)
{
    // The box sizes itself to its layout's minimum width when shown; a spacer
    // across the last row of the layout (which is rebuilt whenever the icon
    // changes, so only now is it final) holds that width up.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()); grid && !widened_) {
        grid->addItem(new QSpacerItem(kMinimumBoxWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
        widened_ = true;
    }
    QMessageBox::showEvent(event); // settles the box's size
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    if (!over || !over->isVisible())
        return;
    // The box is already visible here, too late to ask the window manager for
    // its frame: it is taken to get the same frame as the window it belongs to.
    setGeometry(centredFrame(over->frameGeometry(), size(), knownFrame(over)));
}

} // namespace window
