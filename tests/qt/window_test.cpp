// The real window, driven through its widgets on the offscreen platform: the
// boxes are real QMessageBoxes, read and answered by the test while they are
// open.
#include "game/texts.h"
#include "runtime/RuntimeError.h"
#include "support/ScriptedRandom.h"
#include "support/runtimeErrors.h"
#include "support/openBoxes.h"
#include "support/shownWindow.h"
#include "qt/FormWindow.h"
#include "qt/faces.h"
#include "program/fonts.h"
#include "program/runProgram.h"
#include "qt/pictures.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using testing_support::ScriptedRandom;
using window::FormWindow;

namespace {

const QColor kBackground(192, 255, 192);

// A box as the player saw it, with the window behind it.
struct SeenBox {
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString purseBehind;
    QImage windowBehind;
};

// Presses one button of each box that opens while `action` runs, in order,
// and records each box.
QList<SeenBox> answerBoxes(FormWindow& window, QStringList presses, const std::function<void()>& action)
{
    QList<SeenBox> seen;
    const auto answer = [&](QMessageBox& box) {
        if (presses.isEmpty())
            return;
        SeenBox record{box.windowTitle(), box.text(), {}, box.icon(),
                       window.findChild<QLabel*>(QStringLiteral("Label2"))->text(), window.grab().toImage()};
        QAbstractButton* press = nullptr;
        for (QAbstractButton* button : box.buttons()) {
            record.buttons << button->text();
            if (button->text() == presses.first())
                press = button;
        }
        seen << record;
        presses.removeFirst();
        if (press)
            QTest::mouseClick(press, Qt::LeftButton);
        else
            box.reject();
    };
    testing_support::whileBoxesOpen(answer, action);
    return seen;
}

// The leftmost pixel of lane k's runner band (the rows of its picture above
// the lane line) that is not window background, leaving out the finish line.
int runnerX(const QImage& image, int lane)
{
    const int top = (120 + 720 * (lane - 1)) / 15;
    const int finishLine = 7080 / 15;
    for (int x = 30; x < image.width(); ++x)
        for (int y = top; y < top + 24; ++y)
            if (x != finishLine && image.pixelColor(x, y) != kBackground)
                return x;
    return -1;
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FormWindow> window;
    ScriptedRandom* random = nullptr;

    template <class Widget>
    Widget* control(const QString& name)
    {
        return testing_support::control<Widget>(*window, name);
    }
    QRadioButton* bet(int k) { return control<QRadioButton>(QStringLiteral("Option1(%1)").arg(k)); }
    QPushButton* button(int n) { return control<QPushButton>(QStringLiteral("Command%1").arg(n)); }
    QString purse() { return control<QLabel>(QStringLiteral("Label2"))->text(); }

private Q_SLOTS:
    void initTestCase() { program::configureApplication(); }

    void init()
    {
        auto shown = testing_support::showWindow();
        window = std::move(shown.window);
        random = shown.random;
    }

    void cleanup() { window.reset(); }

    void startsAsDesigned()
    {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Zandrel"));
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral(ZANDREL_EXPECTED_VERSION));

        QCOMPARE(window->windowTitle(), QStringLiteral("Zandrel"));
        QCOMPARE(window->size(), QSize(506, 286));
        const QPoint offCentre = window->frameGeometry().center() - window->screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, "centred on the screen");
        QVERIFY(!button(1)->isEnabled());
        QVERIFY(button(2)->isEnabled() && button(3)->isEnabled());
        QCOMPARE(button(1)->text(), QStringLiteral("开始"));
        QCOMPARE(button(1)->geometry(), QRect(304, 192, 73, 25));
        QCOMPARE(QRect(bet(3)->mapTo(window.get(), QPoint(0, 0)), bet(3)->size()), QRect(8, 112, 17, 17));
        for (int k = 1; k <= 4; ++k)
            QVERIFY(bet(k)->isEnabled() && !bet(k)->isChecked());
        QCOMPARE(purse(), QStringLiteral("40"));

        const QImage image = window->grab().toImage();
        QCOMPARE(image.pixelColor(300, 60), kBackground);
        QCOMPARE(image.pixelColor(200, 32), window->palette().color(QPalette::WindowText)); // lane line 1
        QCOMPARE(image.pixelColor(472, 100), window->palette().color(QPalette::WindowText)); // finish line
        QCOMPARE(image.pixelColor(300, 33), kBackground); // lines are one pixel wide
        QCOMPARE(image.pixelColor(340, 200), QColor(255, 255, 192)); // Start's face
        for (int k = 2; k <= 4; ++k)
            QCOMPARE(runnerX(image, k), runnerX(image, 1)); // all four stand at 600 / 15
        QVERIFY(runnerX(image, 1) >= 40 && runnerX(image, 1) < 50);

        // The purse label shows its 40 on the window: dark pixels in its box,
        // none where the label's text ends.
        int ink = 0;
        for (int y = 192; y < 241; ++y)
            for (int x = 136; x < 225; ++x)
                ink += QColor(image.pixel(x, y)).lightness() < 100;
        QVERIFY2(ink > 100, qPrintable(QStringLiteral("%1 dark pixels").arg(ink)));
        QCOMPARE(image.pixelColor(250, 230), kBackground); // no background of the label's own
    }

    void betRaceSettleAndReset()
    {
        // Where the picture's first opaque column lies inside its box.
        const int margin = runnerX(window->grab().toImage(), 1) - 40;
        QTest::mouseClick(bet(2), Qt::LeftButton);
        QVERIFY(bet(2)->isChecked());
        QVERIFY(button(1)->isEnabled());
        QTest::mouseClick(bet(3), Qt::LeftButton);
        QVERIFY(bet(3)->isChecked() && !bet(2)->isChecked());

        random->then(3).then(1, 5).then(3, 2813); // lane 3 wins at 6226
        const auto boxes = answerBoxes(*window, {QStringLiteral("确定")},
                                       [&] { QTest::mouseClick(button(1), Qt::LeftButton); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Zandrel"));
        QCOMPARE(boxes[0].text, QStringLiteral("你赢了 !"));
        QCOMPARE(boxes[0].buttons, QStringList{QStringLiteral("确定")});
        QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
        QCOMPARE(boxes[0].purseBehind, QStringLiteral("40")); // the purse changes after the box closes
        QCOMPARE(runnerX(boxes[0].windowBehind, 3), 415 + margin); // the winner at 6226 / 15, behind the box
        QCOMPARE(runnerX(boxes[0].windowBehind, 1), 41 + margin);  // 610 / 15 = 40.7
        QCOMPARE(runnerX(boxes[0].windowBehind, 2), 40 + margin);

        QCOMPARE(purse(), QStringLiteral("60"));
        QVERIFY(!button(1)->isEnabled());
        QVERIFY(!bet(1)->isEnabled() && !bet(3)->isEnabled() && bet(2)->isEnabled());
        QVERIFY(bet(3)->isChecked());

        QTest::mouseClick(button(2), Qt::LeftButton);
        const QImage image = window->grab().toImage();
        for (int k = 1; k <= 4; ++k) {
            QVERIFY(bet(k)->isEnabled());
            QCOMPARE(runnerX(image, k), 39 + margin); // 585 / 15
        }
        QVERIFY(!button(1)->isEnabled());
        QVERIFY(bet(3)->isChecked());
    }

    void losingToNothingLeavesOnlyExit()
    {
        for (int race = 0; race < 4; ++race) {
            QTest::mouseClick(button(2), Qt::LeftButton);
            QTest::mouseClick(bet(1), Qt::LeftButton);
            random->then(2).then(1).then(3).then(4).then(2, 2820);
            const auto boxes = answerBoxes(*window, {QStringLiteral("确定"), QStringLiteral("确定")},
                                           [&] { QTest::mouseClick(button(1), Qt::LeftButton); });
            QCOMPARE(boxes.first().text, QStringLiteral("你输了!"));
            if (race == 3) {
                QCOMPARE(boxes.size(), 2);
                QCOMPARE(boxes[1].text, QStringLiteral("请充值！ "));
                QCOMPARE(boxes[1].purseBehind, QStringLiteral("0"));
            } else {
                QCOMPARE(boxes.size(), 1);
            }
        }
        QCOMPARE(purse(), QStringLiteral("0"));
        QVERIFY(!button(1)->isEnabled() && !button(2)->isEnabled() && button(3)->isEnabled());
    }

    void exitAsksThenEnds()
    {
        QSignalSpy ended(window.get(), &FormWindow::programEnded);
        auto boxes = answerBoxes(*window, {QStringLiteral("否")}, [&] { QTest::mouseClick(button(3), Qt::LeftButton); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("退出"));
        QCOMPARE(boxes[0].text, QStringLiteral(" 你真的想退出吗？"));
        QCOMPARE(boxes[0].buttons, (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
        QCOMPARE(boxes[0].icon, QMessageBox::Question);
        QVERIFY(window->isVisible());
        QCOMPARE(ended.count(), 0);

        boxes = answerBoxes(*window, {QStringLiteral("是")}, [&] { QTest::mouseClick(button(3), Qt::LeftButton); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.first().first().toInt(), 0);
        QVERIFY(!window->isVisible());
    }

    void closingEndsWithoutAQuestion()
    {
        QSignalSpy ended(window.get(), &FormWindow::programEnded);
        const auto boxes = answerBoxes(*window, {QStringLiteral("是")}, [&] { window->close(); });
        QVERIFY(boxes.isEmpty());
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.first().first().toInt(), 0);
    }

    void keyboardFollowsTheTabPositions()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        bet(1)->setFocus();
        const auto tabTo = [&](QWidget* expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            return QApplication::focusWidget() == expected;
        };
        // Start is disabled, so Tab passes it by.
        QVERIFY(tabTo(bet(2)));
        QVERIFY(tabTo(bet(3)));
        QVERIFY(tabTo(bet(4)));
        QVERIFY(tabTo(button(2)));
        QVERIFY(tabTo(button(3)));
        QVERIFY(tabTo(bet(1)));

        // Space selects a bet; Start then takes its place in the order.
        QTest::keyClick(bet(1), Qt::Key_Tab);
        QTest::keyClick(bet(2), Qt::Key_Space);
        QVERIFY(bet(2)->isChecked() && button(1)->isEnabled());
        QTest::keyClick(bet(2), Qt::Key_Tab);
        QTest::keyClick(bet(3), Qt::Key_Tab);
        QTest::keyClick(bet(4), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(1));

        // Enter and Escape press nothing; Space on Start runs the race.
        random->then(2).then(2, 2813);
        QTest::keyClick(button(1), Qt::Key_Return);
        QTest::keyClick(button(1), Qt::Key_Enter);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QCOMPARE(random->taken(), 0u);
        const auto boxes = answerBoxes(*window, {QStringLiteral("确定")},
                                       [&] { QTest::keyClick(button(1), Qt::Key_Space); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(purse(), QStringLiteral("60"));
        QVERIFY(!button(1)->isEnabled());
    }

    // The face keeps the design's colour with the keyboard focus, which shows
    // in the frame alone; pressing darkens the face; disabling greys the caption.
    void pushButtonsShowFocusByTheirFrameAlone()
    {
        const QColor face(255, 255, 192);
        QPushButton* reset = button(2);
        const QPoint facePixel = reset->geometry().topLeft() + QPoint(6, 5); // clear of the caption
        const QPoint innerFrame = reset->geometry().topLeft() + QPoint(1, 12); // a focus frame's second pixel
        const auto seen = [&](QPoint at) { return window->grab().toImage().pixelColor(at); };

        QCOMPARE(seen(facePixel), face);
        QCOMPARE(seen(innerFrame), face);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        reset->setFocus();
        QVERIFY(reset->hasFocus());
        QCOMPARE(seen(facePixel), face);
        QVERIFY2(seen(innerFrame) != face, "the frame shows the focus");

        reset->setDown(true);
        QCOMPARE(seen(facePixel).rgb(), face.darker(112).rgb());
        reset->setDown(false);

        // Start is disabled: its caption is greyed, not black.
        const QImage image = window->grab().toImage();
        int black = 0;
        int grey = 0;
        for (int y = button(1)->y() + 3; y < button(1)->geometry().bottom() - 2; ++y)
            for (int x = button(1)->x() + 3; x < button(1)->geometry().right() - 2; ++x) {
                const int lightness = image.pixelColor(x, y).lightness();
                black += lightness < 60;
                grey += lightness >= 60 && lightness < 200;
            }
        QCOMPARE(black, 0);
        QVERIFY2(grey > 20, qPrintable(QStringLiteral("%1 grey caption pixels").arg(grey)));
    }

    // The pictures are carried as raw pixels; each must be its source picture
    // (the runner GIF's first frame, the icon PNGs) pixel for pixel.
    void rawPicturesAreTheirSources()
    {
        QCOMPARE(window::runnerPicture(),
                 QImage(QStringLiteral(ZANDREL_ASSETS "/runner/runner.gif")).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        for (int size : {16, 24, 48}) {
            const QImage png(QStringLiteral(ZANDREL_ASSETS "/icon/zandrel-%1.png").arg(size));
            QVERIFY(!png.isNull());
            QCOMPARE(window::rawPicture(QStringLiteral(":/icon/zandrel-%1.rgba").arg(size), size, size),
                     png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        const QList<QSize> iconSizes = window->windowIcon().availableSizes();
        QCOMPARE(iconSizes, (QList<QSize>{{16, 16}, {24, 24}, {48, 48}}));
        QVERIFY(window::rawPicture(QStringLiteral(":/icon/zandrel-16.rgba"), 24, 24).isNull()); // not a whole picture
    }

    void aRuntimeErrorEndsThroughAnErrorBox_data()
    {
        QTest::addColumn<int>("race");
        for (std::size_t n = 0; n < testing_support::kRuntimeErrorRaces.size(); ++n)
            QTest::newRow(testing_support::kRuntimeErrorRaces[n].when) << static_cast<int>(n);
    }

    void aRuntimeErrorEndsThroughAnErrorBox()
    {
        // A draw outside [0, 1) is something the generator never yields: it
        // makes a lane that does not exist, and the error must reach the player.
        QFETCH(int, race);
        const auto& errorRace = testing_support::kRuntimeErrorRaces[static_cast<std::size_t>(race)];
        QTest::mouseClick(bet(1), Qt::LeftButton);
        *random = ScriptedRandom(errorRace.draws);
        QSignalSpy ended(window.get(), &FormWindow::programEnded);
        const auto boxes = answerBoxes(*window, {QStringLiteral("确定")},
                                       [&] { QTest::mouseClick(button(1), Qt::LeftButton); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QString::fromUtf8(errorRace.boxText));
        QCOMPARE(boxes[0].title, QStringLiteral("Zandrel"));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.first().first().toInt(), 1);
        QTest::mouseClick(button(2), Qt::LeftButton);
        QCOMPARE(ended.count(), 1); // no click is delivered after the end
    }

    void everyTextIsInASongFaceWithNoFontInstalled()
    {
        // The tests run with no system fonts at all: "宋体" must still reach a
        // Song face, the embedded one, for the labels, the buttons and boxes.
        const QString song = program::embeddedSongFamily();
        QCOMPARE(song, QStringLiteral("Zandrel Serif"));
        for (const char* name : {"Label1", "Label2", "Command1", "Option1(1)"}) {
            auto* widget = control<QWidget>(QString::fromLatin1(name));
            QCOMPARE(QFontInfo(widget->font()).family(), song);
            // Asked for by a family that is installed: Qt searches every
            // installed face for an alias of a missing one.
            const QStringList asked = widget->font().families();
            QVERIFY2(!asked.isEmpty() && QFontDatabase::hasFamily(asked.first()), name);
        }
        QCOMPARE(QFontInfo(control<QLabel>(QStringLiteral("Label1"))->font()).pixelSize(), 32);
        QCOMPARE(QFontInfo(control<QLabel>(QStringLiteral("Label2"))->font()).pixelSize(), 48);
        QCOMPARE(QFontInfo(QMessageBox().font()).family(), song);
        // On a desktop, "宋体" may reach an installed SimSun, else the embedded
        // face, never another installed face (a sans one, or a large CJK face
        // that would be mapped into memory).
        // (Qt keeps substitutes in lower case.)
        QCOMPARE(QFont::substitutes(program::kSongFamily), (QStringList{QStringLiteral("simsun"), song.toLower()}));
    }

    void aFaceIsAskedForByItsFirstInstalledName_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("substitutes");
        QTest::addColumn<QString>("installed");
        const QString song = program::embeddedSongFamily();
        QTest::newRow("installed") << song << QStringList{} << song;
        QTest::newRow("missing, an installed substitute after a missing one")
            << QStringLiteral("Missing Face A") << QStringList{QStringLiteral("Missing Face B"), song} << song.toLower();
        QTest::newRow("missing, no substitute installed")
            << QStringLiteral("Missing Face C") << QStringList{QStringLiteral("Missing Face D")}
            << QStringLiteral("Missing Face C");
    }

    void aFaceIsAskedForByItsFirstInstalledName()
    {
        QFETCH(QString, family);
        QFETCH(QStringList, substitutes);
        QFETCH(QString, installed);
        QFont::insertSubstitutions(family, substitutes);
        QCOMPARE(window::installedFamily(family), installed);
        QFont::removeSubstitutions(family);
    }

    // The design sizes its labels for a Song face whose line is one em high:
    // each label's text, its ink included, fits the box the design gives it,
    // and the purse keeps its box rather than growing to hold its digits.
    void eachLabelsTextFitsItsDesignedBox()
    {
        const QImage image = window->grab().toImage();
        const struct {
            const char* name;
            QRect design;
            bool sizesItself;
        } labels[] = {
            {"Label1", QRect(16, 192, 96, 33), true}, // "赌金：", 24 pt
            {"Label2", QRect(136, 192, 89, 49), false}, // the purse, 36 pt
        };
        for (const auto& label : labels) {
            const auto* widget = control<QLabel>(QString::fromLatin1(label.name));
            const QString where = QStringLiteral("%1 in %2,%3 %4x%5")
                                      .arg(QString::fromLatin1(label.name))
                                      .arg(label.design.x())
                                      .arg(label.design.y())
                                      .arg(label.design.width())
                                      .arg(label.design.height());
            QVERIFY2(label.design.contains(QRect(label.design.topLeft(), widget->sizeHint())), qPrintable(where));
            if (label.sizesItself) {
                // Qt gives a one-em line of 32 px the height of 32 px, the design 33.
                QCOMPARE(widget->geometry().topLeft(), label.design.topLeft());
                QCOMPARE(widget->width(), label.design.width());
                QVERIFY2(widget->height() >= label.design.height() - 1 && widget->height() <= label.design.height(),
                         qPrintable(where));
            } else {
                QCOMPARE(widget->geometry(), label.design);
            }
            // The ink of the text, searched for well around the box.
            QRect ink;
            const QRect around = label.design.adjusted(-8, -8, 8, 24);
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x)
                    if (QColor(image.pixel(x, y)).lightness() < 100)
                        ink |= QRect(x, y, 1, 1);
            QVERIFY2(!ink.isEmpty(), qPrintable(where));
            QVERIFY2(label.design.contains(ink), qPrintable(QStringLiteral("%1: ink in %2,%3 %4x%5")
                                                                .arg(where)
                                                                .arg(ink.x())
                                                                .arg(ink.y())
                                                                .arg(ink.width())
                                                                .arg(ink.height())));
        }
    }

    void theEmbeddedFaceCoversEveryText()
    {
        QFile file(QStringLiteral(":/fonts/ZandrelSerif.otf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QRawFont font(file.readAll(), 32);
        QVERIFY(font.isValid());
        QCOMPARE(program::embeddedSongFamily(), font.familyName());

        const game::Form1& f = window->form();
        QStringList texts = {QString::fromStdString(f.Caption),         QString::fromStdString(f.Label1.Caption),
                             QString::fromStdString(f.Label2.Caption),  QString::fromStdString(f.Command1.Caption),
                             QString::fromStdString(f.Command2.Caption), QString::fromStdString(f.Command3.Caption),
                             QString::fromUtf8(game::kWonText),         QString::fromUtf8(game::kLostText),
                             QString::fromUtf8(game::kTopUpText),       QString::fromUtf8(game::kExitPrompt),
                             QString::fromUtf8(game::kExitTitle),       QStringLiteral("运行时错误：-0123456789.")};
        for (const auto style : {runtime::MsgBoxStyle::Ok, runtime::MsgBoxStyle::YesNoQuestion})
            for (const runtime::BoxButton& button : runtime::messageBox({}, style, {}).buttons)
                texts << QString::fromUtf8(button.caption.data(), static_cast<qsizetype>(button.caption.size()));
        for (auto code : {runtime::ErrorCode::TypeMismatch, runtime::ErrorCode::Overflow,
                          runtime::ErrorCode::SubscriptOutOfRange})
            texts << QString::fromStdString(runtime::errorText(code));
        for (const QString& text : texts)
            for (const char32_t c : text.toUcs4())
                QVERIFY2(font.supportsCharacter(c), qPrintable(QStringLiteral("U+%1 of \"%2\"")
                                                                   .arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'))
                                                                   .arg(text)));
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
