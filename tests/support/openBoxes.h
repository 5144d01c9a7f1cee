#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

#include <functional>

namespace testing_support {

// Runs `action` and, while it runs, hands every QMessageBox that is open as the
// modal widget to `answer`, on each turn of the event loop until it closes. A box
// blocks inside exec() with its own event loop, so a test can only read and
// answer the real box from such a timer.
inline void whileBoxesOpen(const std::function<void(QMessageBox&)>& answer, const std::function<void()>& action)
{
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible())
            answer(*box);
    });
    timer.start();
    action();
}

} // namespace testing_support
