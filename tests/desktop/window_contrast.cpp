// The desktop test's eyes on the real window, on the X display of DISPLAY:
//   window_contrast grab WINDOW-ID FILE.png
//     saves the window as the X server shows it, and prints the palette the
//     desktop gives a Qt program started with the same environment:
//     "dark" or "light" (its window text lighter than its window, or not),
//     then its window and text colours, and with Qt 6.5 on the colour scheme
//     Qt reads from the desktop
//   window_contrast plugins
//     prints the folder Qt loads its plug-ins from
//   window_contrast measure INITIAL CHECKED BET-FOCUSED BUTTON-FOCUSED
//     measures the four screenshots (the states of WindowViews), prints a
//     row of the contrasts and then what falls short; status 1 if anything does
#include "support/legibility.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyleHints>

#include <cstdio>
#include <cstring>

namespace {

int grab(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QPalette palette = QGuiApplication::palette();
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    std::printf("%s %s %s", text.lightness() > window.lightness() ? "dark" : "light", qPrintable(window.name()),
                qPrintable(text.name()));
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // From Qt 6.5 on, Qt also follows the desktop's colour scheme.
    const Qt::ColorScheme scheme = QGuiApplication::styleHints()->colorScheme();
    std::printf(", scheme %s", scheme == Qt::ColorScheme::Dark ? "dark" : scheme == Qt::ColorScheme::Light ? "light" : "unknown");
#endif
    std::printf("\n");
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(QString::fromLatin1(argv[2]).toULongLong(nullptr, 0));
    return !shot.isNull() && shot.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}

int measure(char** files)
{
    testing_support::WindowViews views;
    QImage* images[] = {&views.initial, &views.checked, &views.betFocused, &views.buttonFocused};
    for (QImage* image : images) {
        *image = QImage(QString::fromLocal8Bit(*files++));
        if (image->isNull()) {
            std::printf("cannot read %s\n", files[-1]);
            return 1;
        }
    }
    const testing_support::Legibility seen = testing_support::measure(views);
    std::printf("%s\n", qPrintable(seen.row()));
    const QStringList failures = seen.failures();
    for (const QString& failure : failures)
        std::printf("FAIL: %s\n", qPrintable(failure));
    return failures.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "grab") == 0)
        return grab(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "plugins") == 0)
        return std::printf("%s\n", qPrintable(QLibraryInfo::path(QLibraryInfo::PluginsPath))) < 0;
    if (argc == 6 && std::strcmp(argv[1], "measure") == 0)
        return measure(argv + 2);
    std::fprintf(stderr, "usage: window_contrast grab WINDOW-ID FILE.png | plugins | measure INITIAL CHECKED BET-FOCUSED BUTTON-FOCUSED\n");
    return 2;
}
