// The monkey: thousands of random mouse presses and keys on the real window,
// every box answered at random through the real QMessageBox, and after every
// event a check of what the player can see. The monkey's choices come from a
// seed (ZANDREL_MONKEY_SEED, else a random one); the game keeps its own
// generator, which restarts with every program start, so a seed replays a run
// exactly. ZANDREL_MONKEY_EVENTS sets how many events it sends.
#include "support/openBoxes.h"
#include "support/shownWindow.h"
#include "qt/FormWindow.h"
#include "program/runProgram.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using testing_support::control;
using window::FormWindow;

namespace {

constexpr float kStartMark = 600;   // where the runners stand at program start
constexpr float kResetMark = 585;   // where Reset lines them up
constexpr float kFinishLeft = 6225; // a runner this far or further has finished
constexpr int kStartPurse = 40;
constexpr int kWinGain = 20;
constexpr int kLossCost = 10;
constexpr int kTopUpBelow = 10;
constexpr std::uint32_t kDefaultEvents = 20000;
// Answers tried on one box before the watchdog gives up on it.
constexpr int kBoxPatience = 200;
// An event that has not returned after this long has hung.
constexpr qint64 kEventPatienceMs = 30000;

const QString kWon = QStringLiteral("你赢了 !");
const QString kLost = QStringLiteral("你输了!");
const QString kTopUp = QStringLiteral("请充值！ ");
const QString kExitPrompt = QStringLiteral(" 你真的想退出吗？");
const QString kExitTitle = QStringLiteral("退出");
const QString kResultTitle = QStringLiteral("Zandrel");
const QString kYes = QStringLiteral("是");
const QString kClosed = QStringLiteral("(closed)");

std::optional<std::uint32_t> fromEnvironment(const char* name)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return std::nullopt;
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

// The test library's message handler, which the one below passes on to.
QtMessageHandler& testLibraryHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// The offscreen platform warns about size hints at every box it shows;
// thousands of those lines would bury a failure report.
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        testLibraryHandler()(type, context, message);
}

// What the player sees of the window. The runners' places are read from the
// form the window draws.
struct View {
    QString purse;
    std::array<float, 4> runners{};
    std::array<bool, 4> betEnabled{};
    std::array<bool, 4> betChecked{};
    bool start = false;
    bool reset = false;
    bool exit = false;

    friend bool operator==(const View&, const View&) = default;
};

QString describe(const View& view)
{
    QString runners;
    QString enabled;
    QString checked;
    for (std::size_t k = 0; k < 4; ++k) {
        runners += (k ? QStringLiteral("/") : QString()) + QString::number(view.runners[k]);
        enabled += view.betEnabled[k] ? QLatin1Char('1') : QLatin1Char('0');
        checked += view.betChecked[k] ? QLatin1Char('1') : QLatin1Char('0');
    }
    const auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    return QStringLiteral("purse \"%1\", runners %2, bets enabled %3 selected %4, Start %5, Reset %6, Exit %7")
        .arg(view.purse, runners, enabled, checked, onOff(view.start), onOff(view.reset), onOff(view.exit));
}

// The view of a window at program start.
View startView()
{
    View view;
    view.purse = QString::number(kStartPurse);
    view.runners.fill(kStartMark);
    view.betEnabled.fill(true);
    view.reset = view.exit = true;
    return view;
}

// The controls of one window, found by their names; only their being buttons
// and labels is relied on, not their classes or looks.
struct Controls {
    std::array<QAbstractButton*, 4> bets{};
    QAbstractButton* start = nullptr;
    QAbstractButton* reset = nullptr;
    QAbstractButton* exit = nullptr;
    QLabel* purse = nullptr;
    // Everything a click may aim at, with how often the monkey aims at it.
    std::vector<std::pair<QWidget*, double>> targets;

    explicit Controls(FormWindow& window)
    {
        for (int k = 1; k <= 4; ++k)
            bets[static_cast<std::size_t>(k - 1)] =
                control<QAbstractButton>(window, QStringLiteral("Option1(%1)").arg(k));
        start = control<QAbstractButton>(window, QStringLiteral("Command1"));
        reset = control<QAbstractButton>(window, QStringLiteral("Command2"));
        exit = control<QAbstractButton>(window, QStringLiteral("Command3"));
        purse = control<QLabel>(window, QStringLiteral("Label2"));
        QLabel* caption = control<QLabel>(window, QStringLiteral("Label1"));
        // Exit is rare, so that games last long enough to run out of money.
        for (QAbstractButton* bet : bets)
            targets.emplace_back(bet, 3.0);
        targets.insert(targets.end(), {{start, 4.0}, {reset, 3.0}, {exit, 0.25}, {purse, 0.5}, {caption, 0.5}});
    }

    View view(const FormWindow& window) const
    {
        View view;
        view.purse = purse->text();
        for (std::size_t k = 0; k < 4; ++k) {
            view.runners[k] = window.form().Image1(static_cast<int>(k + 1)).Left;
            view.betEnabled[k] = bets[k]->isEnabled();
            view.betChecked[k] = bets[k]->isChecked();
        }
        view.start = start->isEnabled();
        view.reset = reset->isEnabled();
        view.exit = exit->isEnabled();
        return view;
    }
};

// A key a player may press, and how often the monkey presses it.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
    double weight;
};

const Key kTab{Qt::Key_Tab, Qt::NoModifier, "Tab", 3};
const Key kSpace{Qt::Key_Space, Qt::NoModifier, "Space", 3};
const Key kReturn{Qt::Key_Return, Qt::NoModifier, "Return", 1};
const Key kEnter{Qt::Key_Enter, Qt::KeypadModifier, "Enter", 1};
const Key kEscape{Qt::Key_Escape, Qt::NoModifier, "Escape", 1};
const std::array<Key, 10> kWindowKeys = {kTab,
                                         {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab", 2},
                                         kSpace,
                                         kReturn,
                                         kEnter,
                                         kEscape,
                                         {Qt::Key_Up, Qt::NoModifier, "Up", 0.5},
                                         {Qt::Key_Down, Qt::NoModifier, "Down", 0.5},
                                         {Qt::Key_Left, Qt::NoModifier, "Left", 0.5},
                                         {Qt::Key_Right, Qt::NoModifier, "Right", 0.5}};
// Keys on an open box; each is as likely as a click on one of its buttons or
// closing it.
const std::array<Key, 5> kBoxKeys = {kReturn, kEnter, kEscape, kSpace, kTab};

// A box as the monkey saw it open and answered it.
struct SeenBox {
    QString title;
    QString text;
    QString purseBehind;
    QString answer = kClosed; // the text of the button it reported, if any
    bool dismissed = false;   // its last answer was Escape or its close button
};

QString describe(const QList<SeenBox>& boxes)
{
    QStringList parts;
    for (const SeenBox& box : boxes)
        parts << QStringLiteral("\"%1\" (title \"%2\", answered %3)").arg(box.text, box.title, box.answer);
    return parts.isEmpty() ? QStringLiteral("no box") : parts.join(QStringLiteral(", "));
}

// One event the monkey sends to the window.
struct Event {
    QString text;
    std::function<void()> send;
    bool fromKeyboard = false;
    bool pressesNothing = false; // a right click, or Return, Enter or Escape to the game window
    bool closesWindow = false;
};

// What one event set off.
struct Outcome {
    QStringList clicked; // object names of the controls that reported a click
    QList<SeenBox> boxes;
    std::optional<int> ended; // the program's exit status
    QString trouble;          // found while a box was open
};

// What the player has learnt since the program started.
struct Tally {
    int wins = 0;
    int losses = 0;
    bool armed = false;   // a bet was placed since the last race or Reset
    bool deadEnd = false; // the purse ran out
    View deadEndView;

    int purse() const { return kStartPurse + kWinGain * wins - kLossCost * losses; }
};

struct Statistics {
    int races = 0;
    int wins = 0;
    int losses = 0;
    int programStarts = 0;
    int deadEnds = 0;
    int exitQuestions = 0;
    int keyboardClicks = 0;
    int boxAnswers = 0;
};

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private:
    std::uint32_t seed = 0;
    std::uint32_t events = kDefaultEvents;
    std::uint32_t eventNumber = 0;
    std::mt19937 monkey;
    std::unique_ptr<FormWindow> window;
    std::unique_ptr<Controls> controls;
    Outcome outcome;
    Tally tally;
    Statistics statistics;
    QString eventText;
    // The events and box answers since the program started, for the failure
    // report: the steps that lead to a fault.
    QStringList trail;
    QPointer<QMessageBox> currentBox;
    int boxTries = 0;
    QElapsedTimer eventClock;

    template <class Integer>
    Integer uniform(Integer low, Integer high)
    {
        return std::uniform_int_distribution<Integer>(low, high)(monkey);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(monkey); }

    // One of the items, each as likely as its weight.
    template <class Items, class Weight>
    const auto& pickWeighted(const Items& items, Weight weight)
    {
        std::vector<double> weights;
        for (const auto& item : items)
            weights.push_back(weight(item));
        return items[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(monkey)];
    }

    void remember(const QString& line)
    {
        constexpr qsizetype kLongest = 1000;
        trail << line;
        if (trail.size() > kLongest)
            trail.removeFirst();
    }

    QString replay() const
    {
        return QStringLiteral("seed %1 (replay: ZANDREL_MONKEY_SEED=%1 ZANDREL_MONKEY_EVENTS=%2 "
                              "ctest --test-dir %3 -R monkey_test --output-on-failure)")
            .arg(seed)
            .arg(events)
            .arg(QCoreApplication::applicationDirPath());
    }

    QString report(const QString& what) const
    {
        return QStringLiteral("monkey %1\nevent %2 of %3: %4\n%5\nthe steps since the program started:\n  %6")
            .arg(replay())
            .arg(eventNumber)
            .arg(events)
            .arg(eventText, what, trail.join(QStringLiteral("\n  ")));
    }

    // A new program start: a new window with its own generator, shown as the
    // program shows it.
    bool startProgram()
    {
        controls.reset();
        window = std::make_unique<FormWindow>();
        controls = std::make_unique<Controls>(*window);
        tally = Tally{};
        ++statistics.programStarts;
        trail.clear();
        remember(QStringLiteral("-- program start %1").arg(statistics.programStarts));

        const auto clicked = [this](QAbstractButton* button) {
            connect(button, &QAbstractButton::clicked, this,
                    [this, button] { outcome.clicked << button->objectName(); });
        };
        for (QAbstractButton* bet : controls->bets)
            clicked(bet);
        clicked(controls->start);
        clicked(controls->reset);
        clicked(controls->exit);
        connect(window.get(), &FormWindow::programEnded, this, [this](int status) { outcome.ended = status; });

        window->showCentred();
        window->activateWindow();
        return QTest::qWaitForWindowExposed(window.get()) && QTest::qWaitForWindowActive(window.get());
    }

    QPoint somewhere(const QRect& area)
    {
        return {uniform(area.left(), area.right()), uniform(area.top(), area.bottom())};
    }

    // A point on the widget: mostly its middle, now and then anywhere on it.
    QPoint on(const QWidget* widget)
    {
        // In the window's coordinates: a control may sit inside a group.
        const QRect area(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
        return chance(0.7) ? area.center() : somewhere(area);
    }

    QString nameAt(const QPoint& point) const
    {
        const QWidget* child = window->childAt(point);
        return child ? child->objectName() : QStringLiteral("the window");
    }

    static QString at(const QPoint& point) { return QStringLiteral("(%1,%2)").arg(point.x()).arg(point.y()); }

    Event pickEvent()
    {
        QWindow* handle = window->windowHandle();
        const Qt::MouseButton button = chance(0.95) ? Qt::LeftButton : Qt::RightButton;
        const bool rightButton = button == Qt::RightButton;
        const QString buttonName = rightButton ? QStringLiteral("right") : QStringLiteral("left");
        switch (std::discrete_distribution<int>({500, 120, 50, 328, 1})(monkey)) {
        case 0: { // a click on a control
            QWidget* target = pickWeighted(controls->targets, [](const auto& target) { return target.second; }).first;
            const QPoint point = on(target);
            return {QStringLiteral("%1 click on %2 at %3").arg(buttonName, target->objectName(), at(point)),
                    [=] { QTest::mouseClick(handle, button, {}, point); }, false, rightButton};
        }
        case 1: { // a click anywhere in the window
            const QPoint point = somewhere(window->rect().adjusted(1, 1, -1, -1));
            return {QStringLiteral("%1 click at %2 on %3").arg(buttonName, at(point), nameAt(point)),
                    [=] { QTest::mouseClick(handle, button, {}, point); }, false, rightButton};
        }
        case 2: { // pressed on a control, released anywhere
            const QPoint from = on(controls->targets[uniform<std::size_t>(0, controls->targets.size() - 1)].first);
            const QPoint to = somewhere(window->rect().adjusted(1, 1, -1, -1));
            return {QStringLiteral("%1 press at %2 on %3, release at %4 on %5")
                        .arg(buttonName, at(from), nameAt(from), at(to), nameAt(to)),
                    [=] {
                        QTest::mousePress(handle, button, {}, from);
                        QTest::mouseRelease(handle, button, {}, to);
                    },
                    false, rightButton};
        }
        case 3: { // a key, to whatever has the focus
            const Key key = pickWeighted(kWindowKeys, [](const Key& key) { return key.weight; });
            const QWidget* focus = window->focusWidget();
            Event event{QStringLiteral("key %1 (focus on %2)")
                            .arg(QLatin1String(key.name), focus ? focus->objectName() : QStringLiteral("nothing")),
                        [=] { QTest::keyClick(handle, key.key, key.modifiers); }, true};
            event.pressesNothing = key.key == Qt::Key_Return || key.key == Qt::Key_Enter || key.key == Qt::Key_Escape;
            return event;
        }
        default: { // the window's close button
            Event event{QStringLiteral("close the window"), [=] { handle->close(); }};
            event.closesWindow = true;
            return event;
        }
        }
    }

    // Called on every turn of a box's event loop while it is open: records a
    // box the first time, then answers it one random way.
    void answerBox(QMessageBox& box)
    {
        if (currentBox != &box) {
            currentBox = &box;
            boxTries = 0;
            outcome.boxes << SeenBox{box.windowTitle(), box.text(), controls->purse->text()};
            const qsizetype index = outcome.boxes.size() - 1;
            connect(&box, &QMessageBox::buttonClicked, this,
                    [this, index](QAbstractButton* button) { outcome.boxes[index].answer = button->text(); });
        }
        if (++boxTries > kBoxPatience) {
            outcome.trouble =
                QStringLiteral("the box \"%1\" stayed open after %2 answers").arg(box.text()).arg(kBoxPatience);
            box.done(QDialog::Rejected);
            return;
        }
        ++statistics.boxAnswers;
        QWindow* handle = box.windowHandle();
        const QList<QAbstractButton*> buttons = box.buttons();
        const auto action = uniform<std::size_t>(0, kBoxKeys.size() + 1);
        outcome.boxes.last().dismissed =
            action > kBoxKeys.size() || (action > 0 && kBoxKeys[action - 1].key == Qt::Key_Escape);
        if (action == 0) {
            QAbstractButton* button = buttons.at(uniform<qsizetype>(0, buttons.size() - 1));
            remember(QStringLiteral("   box \"%1\": click on %2").arg(box.text(), button->text()));
            QTest::mouseClick(handle, Qt::LeftButton, {}, button->mapTo(&box, button->rect().center()));
        } else if (action > kBoxKeys.size()) {
            remember(QStringLiteral("   box \"%1\": close").arg(box.text()));
            handle->close();
        } else {
            const Key& key = kBoxKeys[action - 1];
            const auto* focus = qobject_cast<const QAbstractButton*>(box.focusWidget());
            remember(QStringLiteral("   box \"%1\": %2 (focus on %3)")
                         .arg(box.text(), QLatin1String(key.name), focus ? focus->text() : QStringLiteral("the box")));
            QTest::keyClick(handle, key.key, key.modifiers);
        }
    }

    // The race a click on Start ran, as the player saw it; fills in the view
    // expected after it. Returns what went wrong, if anything.
    QString checkRace(const View& before, const View& after, View& expected)
    {
        ++statistics.races;
        const QList<SeenBox>& boxes = outcome.boxes;
        if (boxes.isEmpty() || (boxes[0].text != kWon && boxes[0].text != kLost) || boxes[0].title != kResultTitle)
            return QStringLiteral("Start showed %1; expected \"%2\" or \"%3\" titled %4 first")
                .arg(describe(boxes), kWon, kLost, kResultTitle);
        if (boxes[0].purseBehind != before.purse)
            return QStringLiteral(
                       "the purse showed \"%1\" behind the result box; it changes only once the box is closed")
                .arg(boxes[0].purseBehind);
        const bool won = boxes[0].text == kWon;
        ++(won ? tally.wins : tally.losses);
        ++(won ? statistics.wins : statistics.losses);

        const bool onMarks = std::ranges::all_of(before.runners, [](float x) { return x == kStartMark; }) ||
            std::ranges::all_of(before.runners, [](float x) { return x == kResetMark; });
        if (onMarks) {
            const auto finished = std::ranges::count_if(after.runners, [](float x) { return x >= kFinishLeft; });
            if (finished != 1)
                return QStringLiteral("a race from the marks ended with %1 runners at or past the finish: %2")
                    .arg(finished)
                    .arg(describe(after));
            const auto winner =
                std::ranges::find_if(after.runners, [](float x) { return x >= kFinishLeft; }) - after.runners.begin();
            if (after.betChecked[static_cast<std::size_t>(winner)] != won)
                return QStringLiteral("lane %1 won and the box said \"%2\", but the selected bets are %3")
                    .arg(winner + 1)
                    .arg(boxes[0].text, describe(after));
        }

        const int purse = tally.purse();
        const bool topUp = purse < kTopUpBelow;
        if (boxes.size() != (topUp ? 2 : 1) || (topUp && boxes[1].text != kTopUp))
            return QStringLiteral("after the race the purse should be %1 and the boxes %2; seen %3")
                .arg(purse)
                .arg(topUp ? QStringLiteral("the result, then \"%1\"").arg(kTopUp) : QStringLiteral("the result only"),
                     describe(boxes));
        if (topUp && boxes[1].purseBehind != QString::number(purse))
            return QStringLiteral("the purse showed \"%1\" behind \"%2\"; expected %3")
                .arg(boxes[1].purseBehind, kTopUp)
                .arg(purse);

        expected.purse = QString::number(purse);
        expected.runners = after.runners;
        for (std::size_t k = 0; k < 4; ++k)
            if (after.runners[k] != before.runners[k])
                expected.betEnabled[k] = false; // a runner that moved cannot be backed before a Reset
        expected.start = false;
        expected.reset = !topUp;
        if (topUp) {
            ++statistics.deadEnds;
            tally.deadEnd = true;
            tally.deadEndView = expected;
        }
        return {};
    }

    // Everything the event changed that the player can see, against what the
    // controls it clicked may change. Returns what went wrong, if anything.
    QString check(const Event& event, const View& before)
    {
        if (!outcome.trouble.isEmpty())
            return outcome.trouble;
        if (outcome.clicked.size() > 1)
            return QStringLiteral("one event clicked %1").arg(outcome.clicked.join(QStringLiteral(" and ")));
        const QString clicked = outcome.clicked.value(0);
        if (!clicked.isEmpty())
            remember(QStringLiteral("   clicked %1").arg(clicked));
        if (!clicked.isEmpty() && event.pressesNothing)
            return QStringLiteral("it clicked %1; right clicks, Enter and Escape press nothing in the game window")
                .arg(clicked);
        statistics.keyboardClicks += event.fromKeyboard && !clicked.isEmpty();
        const bool start = clicked == controls->start->objectName();
        const bool exit = clicked == controls->exit->objectName();
        if (!start && !exit && !outcome.boxes.isEmpty())
            return QStringLiteral("%1 was shown though %2")
                .arg(describe(outcome.boxes),
                     clicked.isEmpty() ? QStringLiteral("no control was clicked")
                                       : clicked + QStringLiteral(" was clicked"));
        if (exit) {
            ++statistics.exitQuestions;
            if (outcome.boxes.size() != 1 || outcome.boxes[0].text != kExitPrompt ||
                outcome.boxes[0].title != kExitTitle)
                return QStringLiteral("Exit showed %1; expected one box \"%2\" titled %3")
                    .arg(describe(outcome.boxes), kExitPrompt, kExitTitle);
        }
        const bool exitAnsweredYes = exit && outcome.boxes[0].answer == kYes;
        if (exit && outcome.boxes[0].dismissed && (exitAnsweredYes || outcome.ended))
            return QStringLiteral("the Exit question was dismissed, yet %1")
                .arg(outcome.ended ? QStringLiteral("the program ended") : QStringLiteral("it answered ") + kYes);

        if (outcome.ended) {
            if (*outcome.ended != 0)
                return QStringLiteral("the program ended with status %1 after %2")
                    .arg(*outcome.ended)
                    .arg(describe(outcome.boxes));
            if (!exitAnsweredYes && !event.closesWindow)
                return QStringLiteral("the program ended, with neither Exit answered %1 nor the window closed; %2")
                    .arg(kYes, describe(outcome.boxes));
            if (window->isVisible())
                return QStringLiteral("the program ended but its window is still shown");
            return {};
        }
        if (event.closesWindow)
            return QStringLiteral("the window was closed but the program did not end");
        if (exitAnsweredYes)
            return QStringLiteral("Exit was answered %1 but the program did not end").arg(kYes);

        const View after = controls->view(*window);
        View expected = before;
        if (clicked.startsWith(QStringLiteral("Option1("))) {
            const auto lane = static_cast<std::size_t>(clicked.mid(8, 1).toInt() - 1);
            for (std::size_t k = 0; k < 4; ++k)
                expected.betChecked[k] = k == lane;
            expected.start = true;
            tally.armed = true;
        } else if (clicked == controls->reset->objectName()) {
            expected.runners.fill(kResetMark);
            expected.betEnabled.fill(true);
            expected.start = false;
            tally.armed = false;
        } else if (start) {
            tally.armed = false;
            if (QString error = checkRace(before, after, expected); !error.isEmpty())
                return error;
        }
        if (after != expected)
            return QStringLiteral("expected %1\n    seen %2").arg(describe(expected), describe(after));

        // The rules the player relies on, stated once more on their own.
        bool ok = false;
        const int purse = after.purse.toInt(&ok);
        if (!ok || purse != tally.purse())
            return QStringLiteral("the purse shows \"%1\" after %2 wins and %3 losses; expected %4")
                .arg(after.purse)
                .arg(tally.wins)
                .arg(tally.losses)
                .arg(tally.purse());
        if (after.start != tally.armed)
            return after.start ? QStringLiteral("Start is enabled with no bet since the last race or Reset")
                               : QStringLiteral("a bet was placed but Start is disabled");
        if (tally.deadEnd && after != tally.deadEndView)
            return QStringLiteral("the purse ran out, yet the window changed: was %1\n    now %2")
                .arg(describe(tally.deadEndView), describe(after));
        if (tally.deadEnd && (after.start || after.reset || std::ranges::any_of(after.betEnabled, std::identity{})))
            return QStringLiteral("the purse ran out, yet a race can still be set up: %1").arg(describe(after));
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        program::configureApplication();
        QApplication::setQuitOnLastWindowClosed(false);
        testLibraryHandler() = qInstallMessageHandler(dropSizeHintWarnings);
        const std::optional<std::uint32_t> chosen = fromEnvironment("ZANDREL_MONKEY_SEED");
        seed = chosen ? *chosen : std::random_device{}();
        events = fromEnvironment("ZANDREL_MONKEY_EVENTS").value_or(kDefaultEvents);
        monkey.seed(seed);
        qInfo("monkey: %s", qPrintable(replay()));
    }

    void everyEventKeepsWhatThePlayerSeesConsistent()
    {
        QVERIFY2(startProgram(), qPrintable(report(QStringLiteral("the window was not shown"))));
        if (controls->view(*window) != startView())
            QFAIL(qPrintable(
                report(QStringLiteral("the program started with %1").arg(describe(controls->view(*window))))));

        // A hang anywhere in an event's nested event loops ends the run with the seed.
        QTimer watchdog;
        watchdog.setInterval(1000);
        connect(&watchdog, &QTimer::timeout, this, [this] {
            if (eventClock.isValid() && eventClock.elapsed() > kEventPatienceMs)
                qFatal(
                    "%s",
                    qPrintable(report(QStringLiteral("the event has not returned after %1 ms").arg(kEventPatienceMs))));
        });
        watchdog.start();

        for (eventNumber = 1; eventNumber <= events; ++eventNumber) {
            const Event event = pickEvent();
            eventText = event.text;
            remember(QStringLiteral("%1: %2").arg(eventNumber).arg(event.text));
            const View before = controls->view(*window);
            outcome = Outcome{};
            eventClock.start();
            testing_support::whileBoxesOpen([this](QMessageBox& box) { answerBox(box); }, event.send);
            eventClock.invalidate();

            if (const QString error = check(event, before); !error.isEmpty())
                QFAIL(qPrintable(report(error)));
            if (outcome.ended) {
                QVERIFY2(startProgram(), qPrintable(report(QStringLiteral("the restarted window was not shown"))));
                if (const View view = controls->view(*window); view != startView())
                    QFAIL(qPrintable(report(QStringLiteral("a new program start shows %1").arg(describe(view)))));
            }
        }

        qInfo("monkey: %u events, %d races (%d won, %d lost), %d program starts, %d purses run out, "
              "%d Exit questions, %d controls clicked from the keyboard, %d box answers",
              events, statistics.races, statistics.wins, statistics.losses, statistics.programStarts,
              statistics.deadEnds, statistics.exitQuestions, statistics.keyboardClicks, statistics.boxAnswers);
        if (events >= kDefaultEvents) {
            // A run this long that never raced, ended or emptied the purse
            // has not tested what it claims to.
            QVERIFY2(statistics.races > static_cast<int>(events / 50), qPrintable(replay()));
            QVERIFY2(statistics.programStarts > 2, qPrintable(replay()));
            QVERIFY2(statistics.deadEnds > 0, qPrintable(replay()));
            QVERIFY2(statistics.keyboardClicks > 0, qPrintable(replay()));
        }
    }

    void cleanupTestCase()
    {
        controls.reset();
        window.reset();
    }
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
