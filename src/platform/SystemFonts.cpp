#include "SystemFonts.h"

#include <QSet>

#include <fontconfig/fontconfig.h>

namespace vsc {

namespace {

// The family list fontconfig builds for a name: the name, the faces its alias rules add,
// then the general fallback faces.
QStringList substitutedFamilies(const QString &name)
{
    QStringList families;
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return families;
    const QByteArray utf8 = name.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(utf8.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcChar8 *family = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        families << QString::fromUtf8(reinterpret_cast<const char *>(family));
    FcPatternDestroy(pattern);
    return families;
}

// A family name as fontconfig compares it: without blanks, in any letter case.
QString withoutBlanks(const QString &family)
{
    QString folded = family.toCaseFolded();
    folded.remove(QLatin1Char(' '));
    return folded;
}

} // namespace

void loadFontConfiguration()
{
    FcInit();
}

QStringList enumerateFontFaces()
{
    // Fontconfig's own sets, the desktop's fonts and then the program's, in the order it found
    // them (its folders, then the files in each). Asking it for a list instead would copy every
    // font and hand them back in the order of its hash table.
    QStringList faces;
    FcConfig *config = FcConfigReference(nullptr);   // kept alive while its sets are read
    if (!config)
        return faces;
    QSet<QString> seen;
    for (const FcSetName name : {FcSetSystem, FcSetApplication}) {
        const FcFontSet *set = FcConfigGetFonts(config, name);
        for (int i = 0; set && i < set->nfont; ++i) {
            FcChar8 *family = nullptr;
            // The first family name is the face's own; later ones name styles of it.
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch)
                continue;
            const QString face = QString::fromUtf8(reinterpret_cast<const char *>(family));
            const QString key = face.toCaseFolded();
            if (face.isEmpty() || seen.contains(key))
                continue;
            seen.insert(key);
            faces << face;
        }
    }
    FcConfigDestroy(config);
    return faces;
}

QStringList systemFontSubstitutes(const QString &name)
{
    if (name.isEmpty() || !FcInit())
        return {};
    // What any unknown name gets, to tell the general fallback from real alias rules.
    static const QStringList fallback = [] {
        QStringList families = substitutedFamilies(QStringLiteral("Vorim Skin Creator No Such Face"));
        if (!families.isEmpty())
            families.removeFirst();
        return families;
    }();
    static const QStringList generic = {QStringLiteral("sans-serif"), QStringLiteral("serif"),
                                        QStringLiteral("monospace"), QStringLiteral("cursive"),
                                        QStringLiteral("fantasy"), QStringLiteral("system-ui"),
                                        QStringLiteral("emoji"), QStringLiteral("math")};
    QStringList substitutes;
    const QStringList families = substitutedFamilies(name);
    for (qsizetype i = 1; i < families.size(); ++i) {
        const QString &family = families.at(i);
        if (generic.contains(family, Qt::CaseInsensitive) || fallback.contains(family, Qt::CaseInsensitive))
            break;
        if (family.compare(name, Qt::CaseInsensitive) != 0 && !substitutes.contains(family, Qt::CaseInsensitive))
            substitutes << family;
    }
    return substitutes;
}

FontMatch matchFontFace(const QString &name)
{
    if (!FcInit())
        return {};
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return {};
    const QByteArray utf8 = name.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(utf8.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    const QString wanted = withoutBlanks(name);
    FontMatch found;
    FcChar8 *family = nullptr;
    for (int i = 0; match && FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (i == 0)
            found.face = QString::fromUtf8(reinterpret_cast<const char *>(family));
        found.byName = found.byName || withoutBlanks(QString::fromUtf8(reinterpret_cast<const char *>(family))) == wanted;
    }
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

} // namespace vsc
