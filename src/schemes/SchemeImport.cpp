/*
 * Builds a skin document from a parsed ColourScheme. It starts from the current skin, or from the
 * defaults when that skin is short. It sets the name if Windows-1251 can hold it, and writes each
 * mapped line from the first role the scheme has, laid over the base colour. The generator fills
 * the lines no role covers, and the contrast fix then runs over the whole document. When lines are
 * locked, keepLocks puts them back and solves the others around them, recording each further
 * change in adjusted.
 */
#include "SchemeImport.h"

#include "AnsiCodec.h"
#include "Readability.h"
#include "SchemeRoles.h"
#include "SkinSlots.h"

#include <QStringList>

#include <algorithm>

namespace vsc {

namespace {

// The colour of the first role of the cell the scheme has.
const SchemeColour *firstRole(const ColourScheme &scheme, const char *cell)
{
    // The cell lists role names split by "|", in order of preference: "a|b" tries a, then b. Empty
    // pieces are dropped.
    const QStringList roles = QString::fromLatin1(cell).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &role : roles) {
        if (const SchemeColour *colour = scheme.colour(role))
            return colour;
    }
    return nullptr;
}

// The colour laid on the base, as it shows.
std::uint32_t opaque(std::uint32_t argb, std::uint32_t baseRgb)
{
    const std::uint32_t alpha = argb >> 24;
    std::uint32_t rgb = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const std::uint32_t top = (argb >> shift) & 0xFF;
        const std::uint32_t under = (baseRgb >> shift) & 0xFF;
        // Rounded alpha blend per channel. For example, top 0xFF over 0x00 at alpha 0x80 gives
        // (255·128 + 127) / 255 = 128, that is 0x80. Alpha 255 keeps the top colour, and alpha 0
        // gives the base.
        rgb |= ((top * alpha + under * (255 - alpha) + 127) / 255) << shift;
    }
    return rgb;
}

// The locked lines put back as `current` has them, the others solved around them; what the
// scheme's import said of a locked line goes, as the line is the author's.
void keepLocks(SchemeImport &result, const SkinDocument &current, const std::vector<int> &locked)
{
    SkinDocument &document = result.document;
    const auto isLocked = [&locked](int line) { return std::find(locked.begin(), locked.end(), line) != locked.end(); };
    for (int line : locked) {
        // A locked line beyond the end of current keeps what the import wrote there.
        if (line < current.lineCount())
            document.setLine(line, current.wholeLine(line));
    }
    auto &generated = result.generatedLines;
    // Locked lines are neither generated nor contrast-adjusted any more, so they leave both lists.
    generated.erase(std::remove_if(generated.begin(), generated.end(), isLocked), generated.end());
    auto &adjusted = result.adjusted;
    adjusted.erase(std::remove_if(adjusted.begin(), adjusted.end(),
                                  [&isLocked](const ContrastAdjustment &a) { return isLocked(a.line); }),
                   adjusted.end());
    // Two states the locks put on the other side of each other need only be apart.
    const SkinDocument before = document;
    result.conflict = solveAroundLocks(document, locked, MinimumReadableContrast, panelLabelsFollowAfterOpen(document),
                                       &before);
    // An existing entry for a changed line keeps its first before colour and its ratios; only its
    // after colour changes. A new entry has zero ratios and no apartFrom.
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        if (document.wholeLine(line) == before.wholeLine(line))
            continue;
        const std::uint32_t from = countedRgb(line, parseColor(before.line(line)));
        const std::uint32_t to = countedRgb(line, parseColor(document.line(line)));
        const auto earlier = std::find_if(adjusted.begin(), adjusted.end(),
                                          [line](const ContrastAdjustment &a) { return a.line == line; });
        if (earlier != adjusted.end())
            earlier->afterRgb = to;
        else
            adjusted.push_back({line, from, to, 0, 0, -1});
    }
}

} // namespace

SchemeImport importColourScheme(const ColourScheme &scheme, const SkinDocument &current, const std::vector<int> &locked)
{
    SchemeImport result;
    SkinDocument &document = result.document;
    // A short current document is replaced by the defaults, and only its lines from FirstFontLine
    // onward are copied over. The loop condition is false whenever current is full length.
    document = current.lineCount() >= SkinLineCount ? current : SkinDocument::defaults();
    for (int line = FirstFontLine; line < current.lineCount() && current.lineCount() < SkinLineCount; ++line)
        document.setLine(line, current.wholeLine(line));
    // A skin file holds only what Windows-1251 can: a name it cannot hold stays out.
    if (const QString character = firstUnencodableCharacter(scheme.name); !character.isEmpty()) {
        result.leftOut.push_back({0, QStringLiteral("the name '%1' holds '%2' (%3), which a skin file cannot hold; "
                                                    "the skin keeps the name '%4'")
                                         .arg(scheme.name, character, codePointText(character), document.lineText(0))});
    } else if (!scheme.name.isEmpty()) {
        document.setLine(0, scheme.name);
    }

    const SchemeFormatRoles formatRoles = schemeFormatRoles(scheme.format);
    const SchemeColour *base = scheme.colour(QLatin1String(formatRoles.base));
    // Without a base role, white is the base, and the base's own alpha is ignored.
    const std::uint32_t baseRgb = base ? base->argb & 0xFFFFFF : 0xFFFFFF;
    const SchemeColour *accent = scheme.colour(QLatin1String(formatRoles.accent));
    // With no accent role, the base colour itself seeds the generator.
    const std::uint32_t accentRgb = accent ? opaque(accent->argb, baseRgb) : baseRgb;

    for (const SchemeLineRoles &row : schemeLineRoles()) {
        if (const SchemeColour *colour = firstRole(scheme, schemeRolesOf(row, scheme.format)))
            document.setLine(row.line, skinColourText(opaque(colour->argb, baseRgb)));
        else
            result.generatedLines.push_back(row.line);
    }
    // The generator makes a dark skin when the base is darker than mid-grey. It must run before
    // the contrast fix, so generated lines are fixed too.
    generateMissingLines(document, result.generatedLines, accentRgb, relativeLuminance(baseRgb) < MidGreyLuminance);
    result.adjusted = fixImportedContrast(document);
    // The fix runs before the locks are restored, and keepLocks then removes its entries for
    // locked lines.
    if (!locked.empty())
        keepLocks(result, current, locked);
    // The scheme's own left-out notes follow the import's.
    result.leftOut.insert(result.leftOut.end(), scheme.leftOut.cbegin(), scheme.leftOut.cend());
    return result;
}

} // namespace vsc
