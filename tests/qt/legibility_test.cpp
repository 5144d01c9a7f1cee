// The window under the palettes a desktop may give the application: Qt's
// default, a dark one, a high-contrast inverse one, a light one with coloured
// text, and one whose colours are all the same. Each text and line is measured
// on the rendered pixels against the design's background it stands on, and
// the checked mark and the keyboard focus against what they replace. The
// message boxes, which follow the desktop, are measured under the same
// palettes.
#include "support/legibility.h"
#include "support/openBoxes.h"
#include "support/shownWindow.h"
#include "program/runProgram.h"
#include "qt/FormWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using testing_support::Legibility;
using testing_support::WindowViews;
using window::FormWindow;

namespace {

struct Colours {
    QColor window, windowText, base, text, button, buttonText, highlight, highlightedText, disabledText;
};

// A desktop's palette from its main colours, as a platform theme hands it to
// Qt: every role of every group set.
QPalette desktopPalette(const Colours& c)
{
    QPalette palette(c.windowText, c.button, c.button.lighter(130), c.button.darker(130), c.button.darker(115),
                     c.text, c.text, c.base, c.window);
    palette.setColor(QPalette::ButtonText, c.buttonText);
    palette.setColor(QPalette::Highlight, c.highlight);
    palette.setColor(QPalette::HighlightedText, c.highlightedText);
    palette.setColor(QPalette::AlternateBase, c.base);
    palette.setColor(QPalette::ToolTipBase, c.base);
    palette.setColor(QPalette::ToolTipText, c.text);
    palette.setColor(QPalette::PlaceholderText, c.disabledText);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, c.disabledText);
    return palette;
}

// GNOME's Adwaita dark colours.
QPalette darkPalette()
{
    return desktopPalette({QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec), QColor(0x2d, 0x2d, 0x2d), Qt::white,
                           QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec), QColor(0x15, 0x53, 0x9e), Qt::white,
                           QColor(0x91, 0x91, 0x90)});
}

// High contrast inverse: white and yellow on black.
QPalette inversePalette()
{
    return desktopPalette({Qt::black, Qt::white, Qt::black, Qt::white, Qt::black, Qt::white, Qt::yellow, Qt::black,
                           QColor(0x80, 0x80, 0x80)});
}

// A light desktop whose texts are coloured: blue, dark red, dark green.
QPalette colouredTextPalette()
{
    return desktopPalette({QColor(0xf6, 0xf5, 0xf4), QColor(0x10, 0x20, 0xa0), Qt::white, QColor(0x80, 0x00, 0x00),
                           QColor(0xe8, 0xe8, 0xf0), QColor(0x00, 0x60, 0x00), QColor(0xe0, 0x60, 0x00), Qt::white,
                           QColor(0xa0, 0xa0, 0xb0)});
}

// A broken theme: one colour for everything, the window's own green, on which
// any text of the desktop's would vanish.
QPalette allTheSamePalette()
{
    const QColor green(192, 255, 192);
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setColor(group, QPalette::ColorRole(role), green);
    return palette;
}

// The window in the states the measures need, reached as a player reaches
// them: a click on lane 2's button, then the Tab key.
WindowViews viewsOf(FormWindow& window)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("the game window never became active");
    const auto control = [&](const char* name) { return testing_support::control<QWidget>(window, QString::fromLatin1(name)); };
    WindowViews views;
    views.initial = window.grab().toImage();
    QTest::mouseClick(control("Option1(2)"), Qt::LeftButton);
    views.checked = window.grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    views.betFocused = window.grab().toImage();
    for (int n = 0; n < 3; ++n)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() != control("Command2"))
        qFatal("Tab did not reach 复位");
    views.buttonFocused = window.grab().toImage();
    return views;
}

} // namespace

class LegibilityTest : public QObject {
    Q_OBJECT

private:
    QPalette initialPalette;
    WindowViews defaultViews;

    void addPalettes()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("Qt's default") << initialPalette;
        QTest::newRow("dark") << darkPalette();
        QTest::newRow("high contrast inverse") << inversePalette();
        QTest::newRow("light, coloured text") << colouredTextPalette();
    }

private Q_SLOTS:
    void initTestCase()
    {
        program::configureApplication();
        initialPalette = QApplication::palette();
        auto shown = testing_support::showWindow();
        defaultViews = viewsOf(*shown.window);
        qInfo("| palette %s", qPrintable(Legibility::header()));
    }

    void cleanup() { QApplication::setPalette(initialPalette); }

    // Whatever the palette, and whether the desktop gives it before the window
    // shows or changes to it while the window is open, every text and line
    // reads, the marks show, and the window is drawn exactly as with Qt's
    // default palette.
    void legibleUnderEveryPalette_data()
    {
        addPalettes();
        QTest::newRow("all one colour") << allTheSamePalette();
    }

    void legibleUnderEveryPalette()
    {
        QFETCH(QPalette, palette);
        for (const bool whileOpen : {false, true}) {
            if (!whileOpen)
                QApplication::setPalette(palette);
            auto shown = testing_support::showWindow();
            if (whileOpen)
                QApplication::setPalette(palette);
            const WindowViews views = viewsOf(*shown.window);
            const Legibility seen = testing_support::measure(views);
            qInfo("| %s%s %s", QTest::currentDataTag(), whileOpen ? " (changed while open)" : "", qPrintable(seen.row()));
            QVERIFY2(seen.failures().isEmpty(), qPrintable(seen.failures().join(QStringLiteral("; "))));
            QCOMPARE(views.initial, defaultViews.initial);
            QCOMPARE(views.checked, defaultViews.checked);
            QCOMPARE(views.betFocused, defaultViews.betFocused);
            QCOMPARE(views.buttonFocused, defaultViews.buttonFocused);
            QApplication::setPalette(initialPalette);
        }
    }

    // The boxes are the desktop's: they take its palette, and its texts read
    // on its own backgrounds.
    void boxesFollowTheDesktop_data() { addPalettes(); }

    void boxesFollowTheDesktop()
    {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        auto shown = testing_support::showWindow();
        auto* exit = testing_support::control<QPushButton>(*shown.window, QStringLiteral("Command3"));
        testing_support::whileBoxOpen([&] { QTest::mouseClick(exit, Qt::LeftButton); }, [&](QMessageBox& box) {
            QCOMPARE(box.palette().color(QPalette::Window), palette.color(QPalette::Window));
            QCOMPARE(box.palette().color(QPalette::WindowText), palette.color(QPalette::WindowText));
            auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(text);
            const double seen = testing_support::textContrast(box.grab().toImage(), text->geometry(),
                                                              palette.color(QPalette::Window));
            qInfo("| %s | box text %.2f |", QTest::currentDataTag(), seen);
            QVERIFY2(seen >= testing_support::kTextContrast, qPrintable(QString::number(seen)));
        });
    }
};

QTEST_MAIN(LegibilityTest)
#include "legibility_test.moc"
