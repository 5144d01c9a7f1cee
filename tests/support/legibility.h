#pragma once

#include "game/Form1.h"
#include "qt/pixels.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

// How legible the window is, measured on its pixels as a player sees them:
// the contrast of each text and line against the background it is drawn on,
// and how far the checked mark and the keyboard focus stand out from what
// they replace. Shared by the window test (the window rendered offscreen)
// and the desktop test (screenshots of the real program).
namespace testing_support {

// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on
// white), as WCAG 2 defines it.
inline double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text's contrast: that of the cores of its strokes, the pixels of `area`
// that stand out most from `background`, which antialiasing leaves in the
// text's own colour.
inline double textContrast(const QImage& image, const QRect& area, const QColor& background)
{
    double strongest = 1;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            strongest = std::max(strongest, contrast(image.pixelColor(x, y), background));
    return strongest;
}

// How a mark shows that a change of state draws in `area` (the checked dot, a
// focus frame): the pixels that differ between `before` and `after` are the
// mark, and each is held against the unchanged pixels beside it, what
// surrounds the mark; the contrast that at least `pixels` of them reach.
inline double markContrast(const QImage& before, const QImage& after, const QRect& area, std::size_t pixels)
{
    if (before.size() != after.size())
        return 1;
    const QRect inside = area & after.rect();
    const auto changed = [&](int x, int y) { return before.pixel(x, y) != after.pixel(x, y); };
    std::vector<double> seen;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (!changed(x, y))
                continue;
            double weakest = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (after.rect().contains(x + dx, y + dy) && !changed(x + dx, y + dy)) {
                        const double c = contrast(after.pixelColor(x, y), after.pixelColor(x + dx, y + dy));
                        weakest = weakest == 0 ? c : std::min(weakest, c);
                    }
            if (weakest > 0)
                seen.push_back(weakest);
        }
    std::ranges::sort(seen, std::greater<>());
    return seen.size() < pixels ? 1.0 : seen[pixels - 1];
}

// The window in the states a player sees it in, each image its client area.
struct WindowViews {
    QImage initial;       // as started: Start greyed, no bet
    QImage checked;       // lane 2 backed with a click
    QImage betFocused;    // then Tab: lane 3's bet button has the keyboard focus
    QImage buttonFocused; // then Tab three times: Reset has it
};

// What the measures must reach: WCAG's 4.5:1 for text (and here the lines),
// 3:1 for the marks of controls against what surrounds them; the greyed
// caption as faint as the default look makes it (2.6:1) and no fainter.
constexpr double kTextContrast = 4.5;
constexpr double kMarkContrast = 3.0;
constexpr double kGreyedContrast = 2.5;
// A mark shows when at least this many of its pixels stand out: a third of
// the ring round a bet button's circle, fewer than the checked dot has.
constexpr std::size_t kMarkPixels = 12;

struct Legibility {
    double purse = 0;
    double purseCaption = 0; // 赌金：
    double caption = 0;      // the weaker of 复位 and 退出
    double line = 0;         // the weakest pixel of the five lines
    double greyed = 0;       // the disabled 开始
    double checkedMark = 0;
    double betFocus = 0;
    double buttonFocus = 0;

    QString row() const
    {
        QString text;
        for (double value : {purse, purseCaption, caption, line, greyed, checkedMark, betFocus, buttonFocus})
            text += QStringLiteral("| %1 ").arg(value, 0, 'f', 2);
        return text + u'|';
    }

    static QString header()
    {
        return QStringLiteral("| purse | 赌金： | caption | line | greyed 开始 | checked mark | bet focus | button focus |");
    }

    // What falls short, one line each; empty when the window reads well.
    QStringList failures() const
    {
        QStringList short_;
        const auto atLeast = [&](const char* what, double value, double floor) {
            if (value < floor)
                short_ << QStringLiteral("%1: %2 < %3").arg(QString::fromUtf8(what)).arg(value, 0, 'f', 2).arg(floor);
        };
        atLeast("purse", purse, kTextContrast);
        atLeast("赌金：", purseCaption, kTextContrast);
        atLeast("caption", caption, kTextContrast);
        atLeast("line", line, kTextContrast);
        atLeast("greyed caption", greyed, kGreyedContrast);
        atLeast("checked mark", checkedMark, kMarkContrast);
        atLeast("bet focus", betFocus, kMarkContrast);
        atLeast("button focus", buttonFocus, kMarkContrast);
        if (greyed >= caption / 2)
            short_ << QStringLiteral("the greyed caption (%1) reads almost as well as the others (%2)")
                          .arg(greyed, 0, 'f', 2)
                          .arg(caption, 0, 'f', 2);
        return short_;
    }
};

inline Legibility measure(const WindowViews& views, const game::Form1& design = game::Form1())
{
    using window::toColor;
    using window::toPixels;
    const QColor window = toColor(design.BackColor);
    // Inside a button, clear of its frame.
    const auto face = [](const game::PushButton& button) { return toPixels(button).adjusted(3, 3, -3, -3); };

    Legibility seen;
    seen.purse = textContrast(views.initial, toPixels(design.Label2), window);
    seen.purseCaption = textContrast(views.initial, toPixels(design.Label1), window);
    seen.caption = std::min(textContrast(views.initial, face(design.Command2), toColor(design.Command2.BackColor)),
                            textContrast(views.initial, face(design.Command3), toColor(design.Command3.BackColor)));
    seen.greyed = textContrast(views.initial, face(design.Command1), toColor(design.Command1.BackColor));

    // Every pixel of every line, except where a runner stands over it.
    seen.line = 21;
    for (const game::Line* line : {&design.Line1, &design.Line2, &design.Line3, &design.Line4, &design.Line5}) {
        const QRect pixels = QRect(toPixels(line->X1, line->Y1), toPixels(line->X2, line->Y2)).normalized();
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                bool underRunner = false;
                for (int k = 1; k <= 4; ++k)
                    underRunner |= toPixels(design.Image1(k)).contains(x, y);
                if (!underRunner)
                    seen.line = std::min(seen.line, contrast(views.initial.pixelColor(x, y), window));
            }
    }

    seen.checkedMark = markContrast(views.initial, views.checked, toPixels(design.Option1(2)), kMarkPixels);
    seen.betFocus = markContrast(views.checked, views.betFocused, toPixels(design.Option1(3)), kMarkPixels);
    seen.buttonFocus = markContrast(views.betFocused, views.buttonFocused, toPixels(design.Command2), kMarkPixels);
    return seen;
}

} // namespace testing_support
