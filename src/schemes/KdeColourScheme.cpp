#include "KdeColourScheme.h"

#include "IniLines.h"

#include <QList>

#include <array>

namespace vsc {

namespace {

// The defaults arrays of kSets are indexed in this order, so reordering these keys means
// reordering every defaults row.
constexpr std::array<const char *, 12> kSetKeys = {
    "BackgroundNormal", "BackgroundAlternate", "ForegroundNormal", "ForegroundInactive",
    "ForegroundActive", "ForegroundLink", "ForegroundVisited", "ForegroundNegative",
    "ForegroundNeutral", "ForegroundPositive", "DecorationFocus", "DecorationHover"};

// A colour set and KDE's own defaults for its keys (those of Breeze Light), in kSetKeys' order.
struct KdeSet
{
    const char *name;
    std::array<std::uint32_t, 12> defaults;
};

// The defaults are plain 0xRRGGBB. Filling ORs in 0xFF000000 to make them opaque.
const std::array<KdeSet, 6> kSets = {{
    {"Window", {0xEFF0F1, 0xE3E5E7, 0x232629, 0x707D8A, 0x3DAEE9, 0x2980B9, 0x9B59B6, 0xDA4453, 0xF67400, 0x27AE60, 0x3DAEE9, 0x93CEE9}},
    {"View", {0xFFFFFF, 0xF7F7F7, 0x232629, 0x707D8A, 0x3DAEE9, 0x2980B9, 0x9B59B6, 0xDA4453, 0xF67400, 0x27AE60, 0x3DAEE9, 0x93CEE9}},
    {"Button", {0xFCFCFC, 0xA3D4FA, 0x232629, 0x707D8A, 0x3DAEE9, 0x2980B9, 0x9B59B6, 0xDA4453, 0xF67400, 0x27AE60, 0x3DAEE9, 0x93CEE9}},
    {"Selection", {0x3DAEE9, 0xA3D4FA, 0xFFFFFF, 0x707D8A, 0xFFFFFF, 0xFDBC4B, 0x9B59B6, 0xB03745, 0xC65C00, 0x176839, 0x3DAEE9, 0x93CEE9}},
    // Header's defaults are only reached when the Window set lacks the key too.
    {"Header", {0xDEE0E2, 0xEFF0F1, 0x232629, 0x707D8A, 0x3DAEE9, 0x2980B9, 0x9B59B6, 0xDA4453, 0xF67400, 0x27AE60, 0x3DAEE9, 0x93CEE9}},
    {"Tooltip", {0xF7F7F7, 0xEFF0F1, 0x232629, 0x707D8A, 0x3DAEE9, 0x2980B9, 0x9B59B6, 0xDA4453, 0xF67400, 0x27AE60, 0x3DAEE9, 0x93CEE9}},
}};

// The title bar's keys and the header key that stands in for each when [WM] lacks it.
struct WmKey
{
    const char *key;
    const char *fallback;
};
// Every fallback names a Header role, which the set pass has always filled, so the final lookup
// never comes back empty.
const std::array<WmKey, 6> kWmKeys = {{
    {"activeBackground", "Header/BackgroundNormal"},
    {"activeForeground", "Header/ForegroundNormal"},
    {"inactiveBackground", "Header/BackgroundNormal"},
    {"inactiveForeground", "Header/ForegroundInactive"},
    {"activeBlend", "Header/ForegroundNormal"},
    {"inactiveBlend", "Header/ForegroundInactive"},
}};

// "r,g,b" or "r,g,b,a", each from 0 to 255.
std::uint32_t parseKdeColour(const QString &value, int line)
{
    // For example, "61,174,233" gives 0xFF3DAEE9. Alpha stays 255 when only three parts are given.
    const QList<QStringView> parts = QStringView(value).split(QLatin1Char(','));
    std::array<int, 4> channels{0, 0, 0, 255};
    bool ok = parts.size() == 3 || parts.size() == 4;
    for (qsizetype i = 0; ok && i < parts.size(); ++i) {
        const QStringView part = parts.at(i).trimmed();
        // Each trimmed part must be one to three digits, which rules out signs, inner spaces and
        // empty parts such as "1,,2". Its value must then be at most 255, so "256" throws.
        ok = !part.isEmpty() && part.size() <= 3;
        for (QChar c : part)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (ok) {
            channels[size_t(i)] = part.toInt();
            ok = channels[size_t(i)] <= 255;
        }
    }
    if (!ok)
        throw SchemeError(line, QStringLiteral("\"%1\" is not a colour: expected r,g,b or r,g,b,a, each from 0 to 255")
                                    .arg(value.left(40)));
    // Packs the channels as 0xAARRGGBB, alpha in the top byte.
    return std::uint32_t(channels[3]) << 24 | std::uint32_t(channels[0]) << 16 | std::uint32_t(channels[1]) << 8
           | std::uint32_t(channels[2]);
}

// KConfig's escapes in a text value.
QString unescaped(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        QChar c = value.at(i);
        // "\s", "\t" and "\n" become a space, a tab and a newline. Any other escaped character
        // stands for itself, and a lone trailing backslash is kept.
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            c = next == QLatin1Char('s') ? QChar(QLatin1Char(' '))
                : next == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                : next == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
                                          : next;
        }
        out += c;
    }
    return out;
}

} // namespace

ColourScheme readKdeColourScheme(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    ColourScheme scheme;
    scheme.format = SchemeFormat::Kde;
    // As KConfig does, a key given twice takes its last value.
    for (const IniEntry &entry : readIniEntries(text, u"#")) {
        if (entry.group == QLatin1String("General") && entry.key == QLatin1String("Name")) {
            scheme.name = unescaped(entry.value).trimmed();
            continue;
        }
        QString role;
        // Only the six title-bar keys get a role, named "WM/<key>". Other [WM] keys are skipped
        // without error.
        if (entry.group == QLatin1String("WM")) {
            for (const WmKey &k : kWmKeys) {
                if (entry.key == QLatin1String(k.key))
                    role = QStringLiteral("WM/") + entry.key;
            }
        } else if (entry.group.startsWith(QLatin1String("Colors:"))) {
            // Drops the seven characters of "Colors:", so "Colors:View" gives "View". A set not in
            // kSets gives no role.
            const QStringView set = QStringView(entry.group).mid(7);
            for (const KdeSet &s : kSets) {
                if (set != QLatin1String(s.name))
                    continue;
                for (const char *key : kSetKeys) {
                    if (entry.key == QLatin1String(key))
                        role = set.toString() + QLatin1Char('/') + entry.key;
                }
            }
        }
        // An unrecognised key is skipped. A recognised key with a malformed value throws with its
        // line.
        if (!role.isEmpty())
            scheme.colours[role] = SchemeColour{parseKdeColour(entry.value, entry.line), entry.line};
    }

    for (const KdeSet &s : kSets) {
        for (size_t k = 0; k < kSetKeys.size(); ++k) {
            const QString key = QLatin1String(kSetKeys[k]);
            const QString role = QLatin1String(s.name) + QLatin1Char('/') + key;
            // A colour the file gave is kept as it is.
            if (scheme.colours.count(role))
                continue;
            const bool header = qstrcmp(s.name, "Header") == 0;
            const SchemeColour *window = header ? scheme.colour(QStringLiteral("Window/") + key) : nullptr;
            const bool windowGiven = window && window->line != 0;
            // A fallback counts as not given by the file, even when it copies a given colour.
            scheme.colours[role] = SchemeColour{windowGiven ? window->argb : 0xFF000000u | s.defaults[k], 0};
        }
    }
    for (const WmKey &k : kWmKeys) {
        const QString role = QStringLiteral("WM/") + QLatin1String(k.key);
        if (!scheme.colours.count(role))
            scheme.colours[role] = SchemeColour{scheme.colour(QLatin1String(k.fallback))->argb, 0};
    }
    return scheme;
}

} // namespace vsc
