// What a screen reader meets in the real window, walked through Qt's
// accessibility tree (the tree the AT-SPI bridge hands to a reader): at
// start, after a bet, with the result box open and after the race.
#include "game/Form1.h"
#include "support/ScriptedRandom.h"
#include "support/shownWindow.h"
#include "support/openBoxes.h"
#include "qt/FormWindow.h"
#include "program/runProgram.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QHash>
#include <QTest>

#include <memory>

using testing_support::ScriptedRandom;
using testing_support::whileBoxOpen;
using window::FormWindow;

namespace {

QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface* child = parent->child(i); child && child->text(QAccessible::Name) == name)
            return child;
    return nullptr;
}

QString description(QAccessibleInterface* iface) { return iface->text(QAccessible::Description); }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// What was announced to a reader, by the object it was announced for.
QHash<QObject*, QString> announced;

void recordAnnouncement(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Announcement)
        announced[event->object()] += static_cast<QAccessibleAnnouncementEvent*>(event)->message();
}
#endif

// What Orca speaks of a box between its title and its buttons. Orca 43 (with
// Qt 6.4) speaks the box's text and then its description. Orca 48 (with Qt 6.8)
// speaks the description in place of the text, then anything announced.
QString heardWith(QMessageBox& box)
{
    const QString told = description(QAccessible::queryAccessibleInterface(&box));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QCoreApplication::processEvents(); // an announcement would follow the box's showing at once
    return told + announced.take(&box);
#else
    return told.isEmpty() ? box.text() : box.text() + u' ' + told;
#endif
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FormWindow> window;
    ScriptedRandom* random = nullptr;
    QAccessibleInterface* frame = nullptr;
    QAccessibleInterface* group = nullptr;

    QAccessibleInterface* bet(int k) { return childNamed(group, QStringLiteral("第 %1 道").arg(k)); }
    QAccessibleInterface* runner(int k) { return childNamed(frame, QStringLiteral("第 %1 道的马").arg(k)); }
    QAccessibleInterface* button(const char* caption) { return childNamed(frame, QString::fromUtf8(caption)); }
    QAccessibleInterface* purse()
    {
        for (int i = 0; i < frame->childCount(); ++i)
            for (const auto& [other, relation] : frame->child(i)->relations(QAccessible::Label))
                if (other->text(QAccessible::Name) == QStringLiteral("赌金："))
                    return frame->child(i);
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        program::configureApplication();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessible::installUpdateHandler(recordAnnouncement);
        QAccessible::setActive(true);
#endif
    }

    void init()
    {
        auto shown = testing_support::showWindow();
        window = std::move(shown.window);
        random = shown.random;
        frame = QAccessible::queryAccessibleInterface(window.get());
        QVERIFY(frame);
        group = childNamed(frame, QStringLiteral("押注"));
        QVERIFY(group);
    }

    void cleanup() { window.reset(); }

    void atStart()
    {
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Zandrel"));

        // The bets: one group of four radio buttons, in lane order, none chosen.
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->parent()->object(), window.get());
        QCOMPARE(group->childCount(), 4);
        for (int k = 1; k <= 4; ++k) {
            QAccessibleInterface* b = bet(k);
            QVERIFY(b);
            QCOMPARE(group->indexOfChild(b), k - 1);
            QCOMPARE(b->role(), QAccessible::RadioButton);
            QCOMPARE(description(b), QStringLiteral("共 4 道中的第 %1 道").arg(k));
            QVERIFY(b->state().checkable && !b->state().checked && !b->state().disabled && b->state().focusable);
        }

        // The runners: images on the lanes, where the window paints them.
        for (int k = 1; k <= 4; ++k) {
            QAccessibleInterface* r = runner(k);
            QVERIFY(r);
            QCOMPARE(r->role(), QAccessible::Graphic);
            QCOMPARE(description(r), QStringLiteral("已跑完全程的 0%"));
            QCOMPARE(r->rect(), QRect(window->mapToGlobal(QPoint(40, 8 + 48 * (k - 1))), QSize(57, 25)));
            QVERIFY(!r->state().focusable);
        }

        QVERIFY(button("开始")->state().disabled);
        QCOMPARE(button("开始")->role(), QAccessible::Button);

        // The purse: a label named by its amount, labelled by 赌金：.
        QAccessibleInterface* amount = purse();
        QVERIFY(amount);
        QCOMPARE(amount->role(), QAccessible::StaticText);
        QCOMPARE(amount->text(QAccessible::Name), QStringLiteral("40"));
        QCOMPARE(description(amount), QString());
    }

    void aBetIsCheckedAndCanBeMadeByTheReader()
    {
        QTest::mouseClick(qobject_cast<QWidget*>(bet(2)->object()), Qt::LeftButton);
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(bet(k)->state().checked, k == 2);
        QVERIFY(!button("开始")->state().disabled);

        // A reader's press action is a click: the form selects lane 3.
        QAccessibleActionInterface* action = bet(3)->actionInterface();
        QVERIFY(action && action->actionNames().contains(QAccessibleActionInterface::pressAction()));
        action->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(window->form().Option1(3).Value());
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(bet(k)->state().checked, k == 3);
        action->doAction(QAccessibleActionInterface::pressAction()); // pressing the chosen one keeps it
        QVERIFY(bet(3)->state().checked);
    }

    void theResultBoxTellsWhichLaneWonAndTheRaceIsLeftReadable()
    {
        QTest::mouseClick(qobject_cast<QWidget*>(bet(2)->object()), Qt::LeftButton);
        random->then(3).then(1, 5).then(2, 100).then(3, 2813); // lane 3 wins, the bet was on 2
        whileBoxOpen([&] { QTest::mouseClick(qobject_cast<QWidget*>(button("开始")->object()), Qt::LeftButton); },
                     [&](QMessageBox& box) {
                         QCOMPARE(box.text(), QStringLiteral("你输了!"));
                         QCOMPARE(heardWith(box),
                                  QStringLiteral("你输了! 第 3 道获胜，你押的是第 2 道，赌金由 40 变为 30"));
                         QCOMPARE(description(runner(3)), QStringLiteral("已到终点"));
                         QCOMPARE(purse()->text(QAccessible::Name), QStringLiteral("40"));
                     });

        // 200 twips of a 5640-twip course; lane 1 moved 10, lane 4 not at all.
        QCOMPARE(description(runner(2)), QStringLiteral("已跑完全程的 3%"));
        QCOMPARE(description(runner(1)), QStringLiteral("已跑完全程的 0%"));
        QCOMPARE(description(runner(3)), QStringLiteral("已到终点"));
        QCOMPARE(purse()->text(QAccessible::Name), QStringLiteral("30"));
        QCOMPARE(description(purse()), QStringLiteral("赌金由 40 变为 30"));
        QVERIFY(bet(2)->state().checked && bet(2)->state().disabled && !bet(4)->state().disabled);

        // Reset lines them up again; the purse keeps its last change.
        QTest::mouseClick(qobject_cast<QWidget*>(button("复位")->object()), Qt::LeftButton);
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(description(runner(k)), QStringLiteral("已跑完全程的 0%"));
        QCOMPARE(description(purse()), QStringLiteral("赌金由 40 变为 30"));
    }

    // A modal box holds off the mouse and keys but not a reader's actions:
    // pressing 开始, 复位, 退出 or a bet through them while any box is open
    // changes nothing, opens no second box, and the race is settled once.
    void pressesWhileABoxIsOpenChangeNothing()
    {
        const auto press = [](QAccessibleInterface* iface) {
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        };
        int boxesPressedIn = 0;
        const auto pressEverything = [&](QMessageBox& box) {
            // Only the result box tells the race's outcome; the top-up box and
            // the exit question are heard as they read.
            const bool result = box.text() == QStringLiteral("你输了!");
            QCOMPARE(heardWith(box) == box.text(), !result);
            const game::Form1 before = window->form();
            for (const char* caption : {"开始", "复位", "退出"})
                press(button(caption));
            press(bet(4));
            // A push button's press action animates the press and clicks once
            // it is released, a moment later.
            for (const char* caption : {"开始", "复位", "退出"})
                QTRY_VERIFY(!qobject_cast<QPushButton*>(button(caption)->object())->isDown());
            QCOMPARE(QApplication::activeModalWidget(), &box);
            for (int k = 1; k <= 4; ++k) {
                QCOMPARE(window->form().Image1(k).Left, before.Image1(k).Left);
                QCOMPARE(window->form().Option1(k).Value(), before.Option1(k).Value());
                QCOMPARE(bet(k)->state().checked, before.Option1(k).Value()); // the radio button shows the form again
            }
            QCOMPARE(window->form().Label2.Caption, before.Label2.Caption);
            QCOMPARE(window->form().Command1.Enabled, before.Command1.Enabled);
            ++boxesPressedIn;
        };

        // Three lost races from 40 leave 10; the fourth leaves 0: a result box, then the top-up box.
        for (const char* purse : {"30", "20", "10", "0"}) {
            QTest::mouseClick(qobject_cast<QWidget*>(button("复位")->object()), Qt::LeftButton);
            QTest::mouseClick(qobject_cast<QWidget*>(bet(1)->object()), Qt::LeftButton);
            random->then(2).then(1).then(3).then(4).then(2, 2820);
            testing_support::whileBoxesOpen(
                [&](QMessageBox& box) {
                    pressEverything(box);
                    box.defaultButton()->click();
                },
                [&] { QTest::mouseClick(qobject_cast<QWidget*>(button("开始")->object()), Qt::LeftButton); });
            QCOMPARE(window->form().Label2.Caption, std::string(purse));
        }
        QCOMPARE(boxesPressedIn, 5);
        QCOMPARE(random->taken(), random->size()); // no second race drew anything

        // The exit question, answered No: the 退出 pressed inside it asked nothing more.
        testing_support::whileBoxesOpen(
            [&](QMessageBox& box) {
                pressEverything(box);
                box.escapeButton()->click();
            },
            [&] { QTest::mouseClick(qobject_cast<QWidget*>(button("退出")->object()), Qt::LeftButton); });
        QCOMPARE(boxesPressedIn, 6);
        QVERIFY(window->isVisible());
    }

    void onlyTheResultBoxCarriesTheOutcome()
    {
        whileBoxOpen([&] { QTest::mouseClick(qobject_cast<QWidget*>(button("退出")->object()), Qt::LeftButton); },
                     [&](QMessageBox& box) {
                         QCOMPARE(heardWith(box), QStringLiteral(" 你真的想退出吗？"));
                     });
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
