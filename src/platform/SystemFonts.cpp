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

// Each font's own family name (its first) once, in the order of fontconfig's list of the fonts
// with the properties in `objects` (every property when null).
QStringList listedFaces(FcObjectSet *objects)
{
    QStringList faces;
    if (!FcInit())
        return faces;
    FcPattern *pattern = FcPatternCreate();
    FcFontSet *set = pattern ? FcFontList(nullptr, pattern, objects) : nullptr;
    if (set) {
        QSet<QString> seen;
        for (int i = 0; i < set->nfont; ++i) {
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
        FcFontSetDestroy(set);
    }
    if (pattern)
        FcPatternDestroy(pattern);
    return faces;
}

} // namespace

QStringList enumerateFontFaces()
{
    // Every font whole, in the order the configuration holds them (as the desktop's fc-list
    // shows them).
    return listedFaces(nullptr);
}

QStringList installedFontFaces()
{
    // The family names alone: fontconfig copies no other property of any font (a twentieth
    // of the time of the whole list), and orders the list by them.
    FcObjectSet *familyOnly = FcObjectSetBuild(FC_FAMILY, static_cast<char *>(nullptr));
    if (!familyOnly)
        return {};
    const QStringList faces = listedFaces(familyOnly);
    FcObjectSetDestroy(familyOnly);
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

QString matchedFontFace(const QString &name)
{
    if (!FcInit())
        return QString();
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return QString();
    const QByteArray utf8 = name.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(utf8.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    QString face;
    FcChar8 *family = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
        face = QString::fromUtf8(reinterpret_cast<const char *>(family));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return face;
}

} // namespace vsc
