/*
 * Paints push buttons flat on top of a base style. apply stores the face colour in the button's
 * palette and makes this object its style; when the button later paints, drawPrimitive reads that
 * colour back from the style option. The object keeps no state per button, so what differs between
 * buttons travels in their palettes.
 */
#include "qt/PushButtonStyle.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace window {

PushButtonStyle::PushButtonStyle() : QProxyStyle(kWindowStyle) {}

namespace {

const QColor kFrame(0x7a, 0x7a, 0x5c);
const QColor kFocusFrame(0x1e, 0x4f, 0xa8);
const QColor kDisabledFrame(0xb4, 0xb4, 0x9a);
const QColor kDisabledCaption(0xa0, 0xa0, 0x8a);
constexpr int kPressedDarker = 112; // QColor::darker's factor for a pressed face

bool isPushButton(const QWidget* widget) { return qobject_cast<const QPushButton*>(widget) != nullptr; }

} // namespace

void PushButtonStyle::apply(QPushButton& button, const QColor& face)
{
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, face);
    // Set for the disabled group alone, so the caption greys and recovers as the button is
    // disabled and enabled; the face above goes to all groups.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kDisabledCaption);
    button.setPalette(palette);
    button.setStyle(this);
}

void PushButtonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    // A null widget fails this test too and goes to the base style.
    if (!isPushButton(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    switch (element) {
    case PE_PanelButtonCommand: {
        const bool pressed = option->state & (State_Sunken | State_On);
        const bool enabled = option->state & State_Enabled;
        const bool focused = enabled && (option->state & State_HasFocus);
        const QColor face = option->palette.color(QPalette::Button);
        painter->fillRect(option->rect, pressed ? face.darker(kPressedDarker) : face);
        // The frame lies inside the button's rectangle, 1 or 2 pixels wide.
        const int width = focused ? 2 : 1;
        const QColor frame = focused ? kFocusFrame : enabled ? kFrame : kDisabledFrame;
        const QRect r = option->rect;
        painter->fillRect(r.left(), r.top(), r.width(), width, frame);
        // QRect::bottom() is top + height - 1, hence the + 1: with top 0, height 30 and width 2
        // the strip starts at 28 and covers rows 28 and 29.
        painter->fillRect(r.left(), r.bottom() - width + 1, r.width(), width, frame);
        painter->fillRect(r.left(), r.top(), width, r.height(), frame);
        painter->fillRect(r.right() - width + 1, r.top(), width, r.height(), frame);
        return;
    }
    case PE_FrameFocusRect:
    case PE_FrameDefaultButton:
        return; // the frame alone shows the focus; no button is a default one
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

} // namespace window
