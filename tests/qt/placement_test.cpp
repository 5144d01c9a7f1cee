// Where the game window and its boxes stand: the window centred on the
// screen, frame included; every box wide enough for its title and centred
// over the game window. On the offscreen platform nothing has a frame; the
// same placement under a real window manager is checked by
// desktop/placement_under_wm.sh.
#include "support/shownWindow.h"
#include "support/openBoxes.h"
#include "qt/placement.h"
#include "program/runProgram.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

using window::centredFrame;
using testing_support::whileBoxOpen;
using window::FormWindow;

class PlacementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { program::configureApplication(); }

    void theFrameIsCentredOnTheArea()
    {
        const QRect screen(0, 0, 1280, 1024);
        const struct {
            QRect area;
            QSize client;
            QMarginsF frame;
            QRect expected;
        } cases[] = {
            {screen, {506, 286}, {}, {387, 369, 506, 286}},             // no frame: the client area centred
            {screen, {506, 286}, {1, 20, 1, 1}, {387, 379, 506, 286}},   // a title bar moves the client down
            // At scale 2 the same frame is half as many logical pixels, and the
            // client's place is rounded once: its frame is then off by half a
            // screen pixel at most (1024 x 768 logical on a 2048 x 1536 screen).
            {{0, 0, 1024, 768}, {506, 286}, {0.5, 10, 0.5, 0.5}, {259, 246, 506, 286}},
            {{0, 30, 1280, 994}, {506, 286}, {4, 4, 4, 4}, {387, 384, 506, 286}}, // an area below a panel
            {{100, 200, 506, 286}, {282, 78}, {}, {212, 304, 282, 78}}, // a box over the game window
        };
        for (const auto& c : cases)
            QCOMPARE(centredFrame(c.area, c.client, c.frame), c.expected);
    }

    void boxesAreWideAndCentredOverTheWindow()
    {
        auto shown = testing_support::showWindow();
        FormWindow& game = *shown.window;
        const QPoint screenCentre = game.screen()->availableGeometry().center();
        QVERIFY((game.frameGeometry().center() - screenCentre).manhattanLength() <= 1);
        const QRect moved = game.geometry().translated(90, 90); // the player moved it
        game.setGeometry(moved);
        QTRY_COMPARE(game.geometry(), moved);

        const auto check = [&](QMessageBox& box) {
            QVERIFY2(box.width() >= window::kMinimumBoxWidth, qPrintable(QString::number(box.width())));
            const QPoint off = box.frameGeometry().center() - game.frameGeometry().center();
            QVERIFY2(off.manhattanLength() <= 1, qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
        };
        // A result box, then the exit question (whose default answer ends the game).
        game.findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->click();
        shown.random->then(1).then(1, 2813);
        whileBoxOpen([&] { game.findChild<QPushButton*>(QStringLiteral("Command1"))->click(); }, check);
        whileBoxOpen([&] { game.findChild<QPushButton*>(QStringLiteral("Command3"))->click(); }, check);
    }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
