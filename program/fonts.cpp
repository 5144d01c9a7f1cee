#include "program/fonts.h"

#include "qt/faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace program {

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

    // An installed face named "宋体" is found under that name; otherwise SimSun
    // where a desktop has it, then the embedded subset that every machine has.
    // No other installed face: mapping a large CJK face costs megabytes of
    // memory and start-up time, and the subset covers every text the game shows.
    QStringList song = {QStringLiteral("SimSun")};
    if (!loadedFamily().isEmpty())
        song.append(loadedFamily());
    QFont::insertSubstitutions(kSongFamily, song);

    QFont font = QGuiApplication::font();
    font.setFamilies({window::installedFamily(kSongFamily)});
    QGuiApplication::setFont(font);
}

} // namespace program
