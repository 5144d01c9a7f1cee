/*
 * Tries the wanted name, then its substitutes in list order, and stops at the first hit, so an
 * installed family costs one lookup.
 */
#include "qt/faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace window {

QString installedFamily(const QString& family)
{
    if (QFontDatabase::hasFamily(family))
        return family;
    const QStringList substitutes = QFont::substitutes(family);
    for (const QString& substitute : substitutes) {
        if (QFontDatabase::hasFamily(substitute))
            return substitute;
    }
    return family;
}

} // namespace window
