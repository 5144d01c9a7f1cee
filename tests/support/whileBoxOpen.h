#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace testing_support {

// Runs `action`; while the first box it opens is showing, calls `inspect` on
// it, then presses its default button (and that of any box after it).
inline void whileBoxOpen(const std::function<void()>& action, const std::function<void(QMessageBox&)>& inspect)
{
    bool inspected = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (!inspected)
            inspect(*box);
        inspected = true;
        box->defaultButton()->click();
    });
    timer.start();
    action();
    QVERIFY(inspected);
}

} // namespace testing_support
