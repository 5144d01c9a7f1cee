#pragma once

#include <QColor>
#include <QProxyStyle>
#include <QString>

class QPushButton;

namespace window {

// The style of the whole window, one look on every desktop; it honours the
// buttons' face colour.
inline const QString kWindowStyle = QStringLiteral("Fusion");

// The look of the form's push buttons, drawn over the window's style, whatever
// style the desktop or QT_STYLE_OVERRIDE asks for: a
// flat face in the design's colour, which keeps its colour when the button has
// the keyboard focus; a thin frame that turns into a thicker blue one to show
// the focus; a face that darkens while the button is pressed; and a greyed
// caption and frame when it is disabled. One instance serves all the buttons
// it is given to and must outlive them.
class PushButtonStyle final : public QProxyStyle {
public:
    PushButtonStyle();

    // Gives `button` this look, with `face` as its colour.
    void apply(QPushButton& button, const QColor& face);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace window
