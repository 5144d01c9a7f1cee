/*
 * Gives Qt the accessible objects for the game window and its children, chosen by type and object
 * name. Each one finds its lane by parsing its widget's name, and a runner reaches the form
 * through its parents. Texts and states are worked out when asked for, so nothing here has to be
 * refreshed after a click.
 */
#include "qt/accessibility/accessibleForm.h"

#include "game/descriptions.h"
#include "qt/accessibility/FormView.h"
#include "qt/accessibility/descriptions.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>

namespace window {

namespace {

// Lane k of the form's control arrays, from a child's name "Option1(k)".
int laneOf(const QObject* object)
{
    const QString name = object->objectName();
    const qsizetype open = name.indexOf(QLatin1Char('('));
    // For "Image1(3)" the bracket is at 6, mid(7) gives "3)" and dropping the last character
    // leaves 3. A name without a bracket gives lane 0.
    return open < 0 ? 0 : QStringView(name).mid(open + 1).chopped(1).toInt();
}

const FormView* formViewOf(const QWidget* widget)
{
    // The walk starts at the widget itself, so the window is found as its own view.
    for (const QObject* object = widget; object; object = object->parent())
        if (const auto* view = dynamic_cast<const FormView*>(object))
            return view;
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
        // QAccessibleWidget knows nothing of check marks, so both flags are added to its state
        // here.
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description)
            return spoken(game::betDescription(laneOf(button())));
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // click() emits clicked as a mouse press and release would, so a reader's press takes the
        // player's path; a disabled button ignores it.
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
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
            return spoken(game::runnerName(lane));
        if (kind == QAccessible::Description) {
            const FormView* view = formViewOf(widget());
            return view ? spoken(game::runnerProgress(view->form(), lane)) : QString();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleFor(const QString& /*className*/, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // Tested before the parent walk below, which would also succeed for the window and so could
    // not tell it from its children.
    if (dynamic_cast<FormView*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (!formViewOf(widget))
        return nullptr;
    const QString name = widget->objectName();
    // An exact match: the buttons inside the group are named "Option1(k)" and must go on to the
    // next test.
    if (name == QLatin1String("Option1"))
        return new QAccessibleWidget(widget, QAccessible::Grouping, spoken(game::kBetGroupName));
    if (auto* bet = qobject_cast<QRadioButton*>(widget))
        return new BetAccessible(bet);
    if (name.startsWith(QLatin1String("Image1(")))
        return new RunnerAccessible(widget);
    // Null leaves the widget, such as a label or push button, to Qt's own interfaces.
    return nullptr;
}

} // namespace

void installAccessibility() { QAccessible::installFactory(accessibleFor); }

} // namespace window
