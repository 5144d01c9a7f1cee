#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QTest>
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

// Runs `action`; calls `inspect` on the first box it opens while that box is
// showing, then presses the default button of that box and of any box after it.
inline void whileBoxOpen(const std::function<void()>& action, const std::function<void(QMessageBox&)>& inspect)
{
    bool inspected = false;
    whileBoxesOpen(
        [&](QMessageBox& box) {
            if (!inspected)
                inspect(box);
            inspected = true;
            box.defaultButton()->click();
        },
        action);
    QVERIFY(inspected);
}

} // namespace testing_support
