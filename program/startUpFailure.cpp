#include "program/startUpFailure.h"

#include <QStringList>

namespace program {

namespace {

// The platform plug-ins' words for a display that is not there: the X11
// plug-in's for a missing or refused DISPLAY, the Wayland plug-in's for a
// missing compositor.
bool saysNoDisplay(const StartUpMessage& message)
{
    return message.text.startsWith(QLatin1String("could not connect to display")) ||
           message.text.startsWith(QLatin1String("Failed to create wl_display"));
}

} // namespace

QString startUpFailure(const QList<StartUpMessage>& heldBack, const QString& fatal)
{
    for (const StartUpMessage& message : heldBack)
        if (saysNoDisplay(message))
            return QStringLiteral("zandrel: cannot open a display; start Zandrel from a graphical desktop session");

    QStringList lines;
    for (const StartUpMessage& message : heldBack)
        lines << (message.category.isEmpty() || message.category == "default"
                      ? message.text
                      : QString::fromLatin1(message.category) + QLatin1String(": ") + message.text);
    lines << fatal.trimmed();
    return QStringLiteral("zandrel: cannot start: ") + lines.join(QLatin1Char('\n'));
}

} // namespace program
