#pragma once

#include <QColor>
#include <QProxyStyle>

class QPushButton;

namespace window {

// The look of the form's push buttons, drawn over the application's style: a
// flat face in the design's colour, which keeps its colour when the button has
// the keyboard focus; a thin frame that turns into a thicker blue one to show
// the focus; a face that darkens while the button is pressed; and a greyed
// caption and frame when it is disabled. One instance serves all the buttons
// it is given to and must outlive them.
class PushButtonStyle final : public QProxyStyle {
public:
    // Gives `button` this look, with `face` as its colour.
    void apply(QPushButton& button, const QColor& face);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace window
