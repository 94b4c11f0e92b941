#include "Commands.h"

#include "ColorText.h"
#include "DrawnColor.h"
#include "FileIo.h"
#include "PlatformError.h"
#include "SkinGenerator.h"

#include <QRegularExpression>

namespace vsc {

std::optional<std::uint32_t> parseSeedColour(const QString &text)
{
    static const QRegularExpression web(QStringLiteral("^#([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch match = web.match(text);
    if (match.hasMatch())
        return match.captured(1).toUInt(nullptr, 16);
    // "$00BBGGRR" or a decimal: a plain colour as the skin files write it.
    const std::optional<ColorValue> value = tryParseColor(text);
    if (!value || colorForm(*value) != ColorForm::Plain)
        return std::nullopt;
    return drawnRgb(*value);
}

int writeGeneratedSkin(const SkinSeed &seed, const QString &output)
{
    try {
        writeWholeFile(output, generatedSkin(seed).toFileBytes());
    } catch (const PlatformError &error) {
        printFailure(error.commandLineMessage());
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace vsc
