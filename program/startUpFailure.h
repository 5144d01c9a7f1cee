#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <QString>

namespace program {

// A message Qt gave while the application object was being built.
struct StartUpMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What the player is told when Qt cannot start the application: one plain
// line when no display could be opened, otherwise Qt's own messages, each on
// its own line, so that an unknown platform plug-in or a failed mapping is
// reported as what it is.
QString startUpFailure(const QList<StartUpMessage>& heldBack, const QString& fatal);

} // namespace program
