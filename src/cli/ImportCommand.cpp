#include "Commands.h"

#include "ColourScheme.h"
#include "PlatformError.h"
#include "Readability.h"
#include "SchemeImport.h"
#include "SkinCheck.h"
#include "SkinSlots.h"

namespace vsc {

namespace {

// A skin line as the file line it is on.
QString at(const QString &file, int skinLine)
{
    return file + QLatin1Char(':') + QString::number(skinLine + 1) + QLatin1String(": ");
}

} // namespace

int importScheme(const QString &file, const QString &output, std::FILE *out)
{
    // What the scheme says reaches the terminal: each line with its control characters escaped,
    // as check prints a skin's lines.
    QStringList lines;
    auto print = [&lines, out] {
        QByteArray bytes;
        for (const QString &line : std::as_const(lines))
            bytes += terminalSafe(line).toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
        std::fflush(out);
    };
    ColourScheme scheme;
    try {
        scheme = readColourSchemeFile(file);
    } catch (const SchemeError &e) {
        lines << QStringLiteral("%1:%2: error: %3").arg(schemeFileOf(file)).arg(e.line()).arg(e.message());
    } catch (const PlatformError &e) {
        lines << QStringLiteral("%1:0: error: %2").arg(schemeFileOf(file), e.commandLineMessage());
    }
    if (!lines.isEmpty()) {
        print();
        return ExitFailed;
    }

    const SchemeImport imported = importColourScheme(scheme, SkinDocument::defaults());
    try {
        imported.document.saveToFile(output);
    } catch (const PlatformError &e) {
        printFailure(e.commandLineMessage());
        return ExitFailed;
    }

    for (const SchemeNote &note : imported.leftOut)
        lines << QStringLiteral("%1:%2: note: %3").arg(schemeFileOf(file)).arg(note.line).arg(note.message);
    for (int line : imported.generatedLines)
        lines << at(output, line) + QStringLiteral("note: %1: the scheme has no colour for it; %2")
                                        .arg(toolQuotedCaption(line), generatedLineSource());
    for (const ContrastAdjustment &a : imported.adjusted) {
        // A line that decides no pair has no ratio to show; one moved to tell two states apart
        // names the other.
        QStringList why;
        if (a.ratioBefore > 0)
            why << QStringLiteral("%1 -> %2").arg(contrastText(a.ratioBefore, QLatin1Char('.')),
                                                  contrastText(a.ratioAfter, QLatin1Char('.')));
        if (a.apartFrom >= 0)
            why << QStringLiteral("apart from %1").arg(toolQuotedCaption(a.apartFrom));
        lines << at(output, a.line) + QStringLiteral("adjusted: %1 %2 -> %3 (%4)")
                                          .arg(toolQuotedCaption(a.line), skinColourText(a.beforeRgb), skinColourText(a.afterRgb),
                                               why.join(QLatin1String(", ")));
    }
    // A pair the fix could not settle is still told, on the line that decides it, as check does.
    for (const ReadabilityFinding &finding : readabilityFindings(imported.document)) {
        lines << at(output, finding.decidingLine)
                     + QStringLiteral("warning: %1: contrast %2, still below %3")
                           .arg(toolQuotedCaption(finding.decidingLine), contrastText(finding.ratio, QLatin1Char('.')),
                                contrastText(MinimumReadableContrast, QLatin1Char('.')));
    }
    print();
    return ExitOk;
}

} // namespace vsc
