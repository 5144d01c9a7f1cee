#include "window/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace window {

namespace {

QString& loadedFamily()
{
    static QString family;
    return family;
}

} // namespace

QString embeddedSongFamily() { return loadedFamily(); }

void installFonts()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/ZandrelSerif.otf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
        loadedFamily() = families.first();

    // Song faces a desktop may have, in the order a Chinese desktop would
    // prefer them, then the embedded subset that every machine has.
    QStringList song = {QStringLiteral("SimSun"), QStringLiteral("NSimSun"), QStringLiteral("Noto Serif CJK SC"),
                        QStringLiteral("Source Han Serif SC"), QStringLiteral("AR PL UMing CN")};
    if (!loadedFamily().isEmpty())
        song.append(loadedFamily());
    QFont::insertSubstitutions(kSongFamily, song);

    QFont font = QGuiApplication::font();
    font.setFamilies({kSongFamily});
    QGuiApplication::setFont(font);
}

} // namespace window
