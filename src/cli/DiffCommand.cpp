/*
 * Compares two skin files and reports how they differ, either as text lines or as an indented JSON
 * array. diffSkins reads both documents, then collects the setting differences and the contrast
 * crossings between them. It renders both lists with one of the two formatters and writes the
 * result once. The exit code depends only on whether any setting differs: a failed read gives
 * ExitUsage before anything is written.
 */
#include "Commands.h"

#include "PlatformError.h"
#include "Readability.h"
#include "SkinCheck.h"
#include "SkinComparison.h"
#include "SkinDocument.h"
#include "SkinSource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace vsc {

namespace {

QString quotedName(int line)
{
    // The setting name for a zero-based skin line, wrapped in double quotes for the text report.
    return QLatin1Char('"') + settingName(line) + QLatin1Char('"');
}

// A value as the file holds it; an empty line as ''.
QString valueText(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("''") : text;
}

QString ratioText(double ratio)
{
    return contrastText(ratio, QLatin1Char('.'));
}

QByteArray differencesAsText(const std::vector<SettingDifference> &settings,
                             const std::vector<ContrastCrossing> &crossings)
{
    QByteArray text;
    // Every output line goes through terminalSafe before UTF-8 encoding, so a value's control
    // characters are never written raw.
    auto add = [&text](const QString &line) { text += terminalSafe(line).toUtf8() + '\n'; };
    for (const SettingDifference &d : settings) {
        QString line = QStringLiteral("%1: %2: %3 -> %4").arg(d.line + 1).arg(quotedName(d.line), valueText(d.before), valueText(d.after));
        // Only some differences carry a ΔE; it is printed with three decimals, so 2.34567 shows as
        // 2.346.
        if (d.deltaE)
            line += QStringLiteral(", ΔE %1").arg(*d.deltaE, 0, 'f', 3);
        add(line);
    }
    // Crossings follow all setting differences, each naming its deciding line, the other side of
    // the pair and the readability threshold it crosses.
    for (const ContrastCrossing &c : crossings) {
        add(QStringLiteral("%1: %2: contrast %3 -> %4 with %5 (crosses %6)")
                .arg(c.decidingLine + 1)
                .arg(quotedName(c.decidingLine), ratioText(c.before), ratioText(c.after), toolSideName(c.other()),
                     ratioText(MinimumReadableContrast)));
    }
    return text;
}

double rounded(double value, double scale)
{
    // Rounds to steps of 1/scale: rounded(2.34567, 1000.0) gives 2.346, and rounded(4.4949, 100.0)
    // gives 4.49.
    return std::round(value * scale) / scale;
}

QByteArray differencesAsJson(const std::vector<SettingDifference> &settings,
                             const std::vector<ContrastCrossing> &crossings)
{
    QJsonArray array;
    for (const SettingDifference &d : settings) {
        QJsonObject object{{QStringLiteral("kind"), QStringLiteral("setting")},
                           {QStringLiteral("line"), d.line + 1},
                           {QStringLiteral("setting"), settingName(d.line)},
                           {QStringLiteral("old"), d.before},
                           {QStringLiteral("new"), d.after}};
        if (d.deltaE)
            object.insert(QStringLiteral("delta_e"), rounded(*d.deltaE, 1000.0));
        array.append(object);
    }
    for (const ContrastCrossing &c : crossings) {
        array.append(QJsonObject{{QStringLiteral("kind"), QStringLiteral("contrast")},
                                 {QStringLiteral("line"), c.decidingLine + 1},
                                 {QStringLiteral("background_line"), c.background.isLine() ? c.background.line + 1 : 0},
                                 {QStringLiteral("before"), rounded(c.before, 100.0)},
                                 {QStringLiteral("after"), rounded(c.after, 100.0)}});
    }
    // With no differences at all this is an empty JSON array.
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

} // namespace

int diffSkins(const QString &before, const QString &after, DiffFormat format, std::FILE *out)
{
    SkinDocument a;
    SkinDocument b;
    try {
        // Both reads share one try, so a failure in either stops before anything is compared.
        a = readSkinDocument(before);
        b = readSkinDocument(after);
    } catch (const PlatformError &error) {
        printFailure(error.commandLineMessage());
        return ExitUsage;
    }
    const std::vector<SettingDifference> settings = settingDifferences(a, b);
    const std::vector<ContrastCrossing> crossings = contrastCrossings(a, b);
    writeOutput(out, format == DiffFormat::Json ? differencesAsJson(settings, crossings)
                                                : differencesAsText(settings, crossings));
    // Contrast crossings alone still give ExitOk, because only setting differences decide the exit
    // code.
    return settings.empty() ? ExitOk : ExitFailed;
}

} // namespace vsc
