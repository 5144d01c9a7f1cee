/*
 * Gives assistive technology its view of the game window. Once the factory is installed, Qt calls
 * it for an object whose interface it needs; the factory chooses a role from the object's class,
 * its place under a FormWindow and its name, and declines the rest. The lane in a child's name
 * leads from the widget to the form's control arrays. Answers are worked out from the button or
 * the form when asked, so no copy has to be kept in step.
 */
#include "window/accessibility.h"

#include "game/Form1.h"
#include "game/race.h"
#include "window/FormWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace window {

namespace {

// Lane k of the form's control arrays, from a child's name "Option1(k)".
int laneOf(const QObject* object)
{
    // "Option1(3)" gives 3: the text after the bracket is "3)", and its last character is dropped
    // before the conversion. A name without a bracket gives 0, which is no lane.
    const QString name = object->objectName();
    const qsizetype open = name.indexOf(QLatin1Char('('));
    return open < 0 ? 0 : QStringView(name).mid(open + 1).chopped(1).toInt();
}

const FormWindow* formWindowOf(const QWidget* widget)
{
    // The walk begins at the widget itself, so a FormWindow finds itself.
    for (const QObject* object = widget; object; object = object->parent())
        if (const auto* form = qobject_cast<const FormWindow*>(object))
            return form;
    return nullptr;
}

// The bet buttons keep their exclusivity in the form, so Qt would call them
// check boxes; to a reader they are the radio buttons they look like.
class BetAccessible final : public QAccessibleWidget {
public:
    explicit BetAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description)
            return QStringLiteral("共 %1 道中的第 %2 道").arg(game::OptionGroup::kLast).arg(laneOf(button()));
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        // The widget base class knows no press action, so it is added here and carried out in
        // doAction.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // click() emits the same signals as a player's click and does nothing on a disabled
        // button.
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because the constructor accepts only a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A runner: a picture painted by the window, exposed as an image.
class RunnerAccessible final : public QAccessibleWidget {
public:
    explicit RunnerAccessible(QWidget* runner) : QAccessibleWidget(runner, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override
    {
        const int lane = laneOf(widget());
        if (kind == QAccessible::Name)
            return runnerName(lane);
        if (kind == QAccessible::Description) {
            const FormWindow* form = formWindowOf(widget());
            return form ? runnerProgress(form->form(), lane) : QString();
        }
        return QAccessibleWidget::text(kind);
    }
};

// Null leaves the object to Qt's other factories; a returned interface passes to Qt's cache, which
// deletes it.
QAccessibleInterface* accessibleFor(const QString& /*className*/, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (qobject_cast<FormWindow*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (!formWindowOf(widget))
        return nullptr;
    const QString name = widget->objectName();
    // The whole name must match, so that a button named "Option1(2)" is not taken for the group.
    if (name == QLatin1String("Option1"))
        return new QAccessibleWidget(widget, QAccessible::Grouping, QStringLiteral("押注"));
    if (auto* bet = qobject_cast<QRadioButton*>(widget))
        return new BetAccessible(bet);
    if (name.startsWith(QLatin1String("Image1(")))
        return new RunnerAccessible(widget);
    return nullptr;
}

} // namespace

void installAccessibility() { QAccessible::installFactory(accessibleFor); }

QString runnerName(int lane) { return QStringLiteral("第 %1 道的马").arg(lane); }

QString runnerProgress(const game::Form1& form, int lane)
{
    if (game::reachedFinish(form, lane))
        return QStringLiteral("已到终点");
    // The course runs from the start line to the finish line; a runner is as
    // far along it as its right edge.
    const game::Picture& runner = form.Image1(lane);
    const double course = form.Line5.X1 - form.Line1.X1;
    const double run = runner.Left + runner.Width - form.Line1.X1;
    // With the start at 1000, the finish at 9000 and the right edge at 4990, 100 * 3990 / 8000 is
    // 49.875 and gives 49. The clamp holds a runner short of the start at 0 and keeps 100% from
    // being told before reachedFinish holds.
    const int percent = static_cast<int>(std::clamp(std::floor(100 * run / course), 0.0, 99.0));
    return QStringLiteral("已跑完全程的 %1%").arg(percent);
}

QString raceResult(const game::Form1& form)
{
    const int winner = game::finishedLane(form);
    if (winner == 0)
        return {};
    QString result = QStringLiteral("第 %1 道获胜").arg(winner);
    for (int k = 1; k <= 4; ++k)
        if (form.Option1(k).Value())
            result += QStringLiteral("，你押的是第 %1 道").arg(k);
    const std::string& purse = form.Label2.Caption;
    const std::string settled = game::settledPurse(purse, form.Option1(winner).Value());
    return result + QStringLiteral("，") + purseChange(QString::fromStdString(purse), QString::fromStdString(settled));
}

QString purseChange(const QString& before, const QString& after)
{
    return QStringLiteral("赌金由 %1 变为 %2").arg(before, after);
}

} // namespace window
