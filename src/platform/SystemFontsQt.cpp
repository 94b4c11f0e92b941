#include "SystemFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QSet>

// The desktop's fonts where the program is built without fontconfig: Qt's font database
// lists the faces (sorted, not in the desktop's order).

namespace vsc {

QStringList enumerateFontFaces()
{
    QStringList faces;
    QSet<QString> seen;
    for (QString family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        // Qt names a face found at several foundries "Face [Foundry]"; the face is listed once.
        if (family.endsWith(QLatin1Char(']'))) {
            const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
            if (open > 0)
                family.truncate(open);
        }
        const QString key = family.toCaseFolded();
        if (family.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        faces << family;
    }
    return faces;
}

void loadFontConfiguration()
{
}

FontMatch matchFontFace(const QString &name)
{
    // Qt lists a face by each of its names; what it draws for another name is its fallback.
    for (const QString &family : QFontDatabase::families()) {
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            return {family, true};
    }
    return {QFontInfo(QFont(name)).family(), false};
}

QStringList systemFontSubstitutes(const QString &)
{
    // Qt's own substitution table (QFont::substitutes), which the font pickers read beside
    // this one, is all there is without fontconfig.
    return {};
}

} // namespace vsc
