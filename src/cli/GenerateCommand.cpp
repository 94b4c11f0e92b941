/*
 * Turns command-line input into a generated skin. A seed colour is accepted as a web hex colour or
 * as a plain colour in the skin files' own notation. A lock conflict becomes one error message
 * that suggests the smallest lock change. writeGeneratedSkin generates around the locks and writes
 * a default skin recoloured with the result.
 */
#include "Commands.h"

#include "ColorText.h"
#include "DrawnColor.h"
#include "FileIo.h"
#include "PlatformError.h"
#include "Readability.h"
#include "SkinGenerator.h"
#include "SkinLocks.h"
#include "SkinSlots.h"

#include <QRegularExpression>

namespace vsc {

std::optional<std::uint32_t> parseSeedColour(const QString &text)
{
    // Anchored to exactly six hex digits, so "#1A2B3C" gives 0x1A2B3C, while "#abc" falls through
    // to the skin notation.
    static const QRegularExpression web(QStringLiteral("^#([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch match = web.match(text);
    if (match.hasMatch())
        return match.captured(1).toUInt(nullptr, 16);
    // "$00BBGGRR" or a decimal: a plain colour as the skin files write it.
    const std::optional<ColorValue> value = tryParseColor(text);
    // Only the plain form is accepted; any other form of a valid colour is rejected.
    if (!value || colorForm(*value) != ColorForm::Plain)
        return std::nullopt;
    return drawnRgb(*value);
}

namespace {

// A side of a pair with its line number, as the --lock option takes it.
QString lockSideName(const PairColour &side)
{
    return side.isLine() ? QStringLiteral("line %1 %2").arg(side.line + 1).arg(toolSideName(side)) : toolSideName(side);
}

} // namespace

QString lockConflictMessage(const LockConflict &conflict)
{
    const QString first = lockSideName(conflict.first);
    const QString second = lockSideName(conflict.second);
    const QChar point = QLatin1Char('.');
    QString message = QStringLiteral("generate: the locked colours cannot all be kept: ");
    switch (conflict.rule) {
    case LockConflict::Rule::Readability:
        message += QStringLiteral("%1 on %2 reaches %3, below %4")
                       .arg(first, second, contrastText(conflict.ratio, point), contrastText(conflict.needed, point));
        break;
    case LockConflict::Rule::Mark:
        message += QStringLiteral("%1 stands out from %2 at %3, below %4")
                       .arg(first, second, contrastText(conflict.ratio, point), contrastText(conflict.needed, point));
        break;
    case LockConflict::Rule::States:
        message += QStringLiteral("%1 and %2 cannot be told apart").arg(first, second);
        break;
    }
    // A suggested lock change is given one-based with its new and old hex colours.
    if (conflict.lockToChange >= 0)
        message += QStringLiteral("; the smallest change: --lock %1=%2 (not %3)")
                       .arg(conflict.lockToChange + 1).arg(rgbToHexText(conflict.lockTo), rgbToHexText(conflict.lockFrom));
    else
        message += QStringLiteral("; no change of one lock is enough");
    // Every conflict message ends this way, matching writeGeneratedSkin, which returns before
    // writing.
    return message + QStringLiteral("; nothing is written");
}

int writeGeneratedSkin(const SkinSeed &seed, const std::vector<LockedColour> &locks, const QString &output,
                       std::array<std::uint32_t, 44> *written)
{
    const LockedSkinColours generated = generateAroundLocks(seed, locks);
    // A conflict is caught before *written or the output file is touched.
    if (generated.conflict) {
        printFailure(lockConflictMessage(*generated.conflict));
        return ExitFailed;
    }
    // Filled before the write, so it holds the colours even if writing then fails.
    if (written)
        *written = generated.colours;
    // Starts from the defaults, so every setting the 44 colours do not cover keeps its default
    // value.
    SkinDocument document = SkinDocument::defaults();
    applySkinColours(document, generated.colours);
    try {
        writeWholeFile(output, document.toFileBytes());
    } catch (const PlatformError &error) {
        printFailure(error.commandLineMessage());
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace vsc
