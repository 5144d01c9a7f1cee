#pragma once

#include "support/ScriptedRandom.h"
#include "qt/FormWindow.h"

#include <QTest>

#include <memory>

namespace testing_support {

// The real game window, shown centred and exposed, whose races follow the
// draws the test scripts into `random`.
struct ShownWindow {
    std::unique_ptr<window::FormWindow> window;
    ScriptedRandom* random = nullptr;
};

// The window's control named `name` ("Command1", "Option1(2)", "Label2"); a test
// that cannot find it cannot go on.
template <class Widget>
Widget* control(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<Widget*>(name);
    if (!widget)
        qFatal("the window has no control %s", qPrintable(name));
    return widget;
}

inline ShownWindow showWindow()
{
    auto scripted = std::make_unique<ScriptedRandom>();
    ShownWindow shown{nullptr, scripted.get()};
    shown.window = std::make_unique<window::FormWindow>(std::move(scripted));
    shown.window->showCentred();
    if (!QTest::qWaitForWindowExposed(shown.window.get()))
        qFatal("the game window was never exposed");
    return shown;
}

} // namespace testing_support
