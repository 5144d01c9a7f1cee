#include "program/runProgram.h"

#include "program/commandLine.h"
#include "program/fonts.h"
#include "program/session.h"
#include "program/startUpFailure.h"
#include "qt/FormWindow.h"
#include "qt/PushButtonStyle.h"
#include "qt/accessibility/accessibleForm.h"
#include "qt/pictures.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace program {

namespace {

QList<StartUpMessage> startUpMessages;

// While the application object is built, Qt's messages are held back. When
// it cannot start, Qt ends with a fatal message and an abort; the player gets
// what failed in plain words and status 1 instead.
void startUpHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(startUpFailure(startUpMessages, message)));
        std::_Exit(1);
    }
    startUpMessages.append({type, QByteArray(context.category), message});
}

// The sizes a title bar, a task switcher and a box use. Every window and box
// sends all of them to the X server, so larger ones would only cost time and
// memory; docks and menus take the large sizes from the installed hicolor
// icons. Raw pixels, so no image plug-in is loaded.
QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 24, 48}) {
        const QString resource = QStringLiteral(":/icon/zandrel-%1.rgba").arg(size);
        icon.addPixmap(QPixmap::fromImage(window::rawPicture(resource, size, size)));
    }
    return icon;
}

} // namespace

void configureApplication()
{
    // The application name is also the window class that the desktop entry's
    // StartupWMClass names.
    QApplication::setApplicationName(QString::fromUtf8(runtime::kApplicationTitle));
    QApplication::setApplicationVersion(QString::fromUtf8(kVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zandrel.Zandrel"));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QApplication::setStyle(window::kWindowStyle);
    QApplication::setWindowIcon(applicationIcon());
    installFonts();
    window::installAccessibility();
}

int runProgram(char* programName, std::string_view platform)
{
    std::string chosen = prepareSession(platform);
    static char platformOption[] = "-platform";
    std::vector<char*> arguments{programName};
    if (!chosen.empty())
        arguments.insert(arguments.end(), {platformOption, chosen.data()});
    int argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);

    const QtMessageHandler previous = qInstallMessageHandler(startUpHandler);
    QApplication application(argc, arguments.data());
    qInstallMessageHandler(previous);
    // Once Qt has started, what it said goes where it would have gone: to the
    // handler before ours, in its format (QT_MESSAGE_PATTERN).
    for (const StartUpMessage& message : std::as_const(startUpMessages))
        previous(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()), message.text);

    configureApplication();

    window::FormWindow form;
    QObject::connect(&form, &window::FormWindow::programEnded, &application, &QCoreApplication::exit,
                     Qt::QueuedConnection);
    form.showCentred();
    return QApplication::exec();
}

} // namespace program
