#include "window/runProgram.h"

#include "window/FormWindow.h"
#include "window/fonts.h"
#include "window/pictures.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace window {

namespace {

QStringList startUpMessages;

// While the application object is built, Qt's messages are held back. When
// no display can be opened Qt ends with a fatal message and an abort; the
// player gets one plain line and status 1 instead.
void startUpHandler(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs("zandrel: cannot open a display; start Zandrel from a graphical desktop session\n", stderr);
        std::_Exit(1);
    }
    startUpMessages.append(message);
}

// The sizes a title bar, a task switcher and a box use. Every window and box
// sends all of them to the X server, so larger ones would only cost time and
// memory; docks and menus take the large sizes from the installed hicolor
// icons. Raw pixels, so no image plug-in is loaded.
QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 24, 48})
        icon.addPixmap(QPixmap::fromImage(rawPicture(QStringLiteral(":/icon/zandrel-%1.rgba").arg(size), size, size)));
    return icon;
}

} // namespace

void configureApplication()
{
    QApplication::setApplicationName(QStringLiteral("Zandrel"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zandrel.Zandrel"));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // One look on every desktop; it also honours the buttons' face colour.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(applicationIcon());
    installFonts();
}

int runProgram(int argc, char** argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(startUpHandler);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : std::as_const(startUpMessages))
        std::fprintf(stderr, "%s\n", qPrintable(message));

    configureApplication();

    FormWindow form;
    QObject::connect(&form, &FormWindow::programEnded, &application, &QCoreApplication::exit,
                     Qt::QueuedConnection);
    form.showCentred();
    return QApplication::exec();
}

} // namespace window
