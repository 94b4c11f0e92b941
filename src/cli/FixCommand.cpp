/*
 * Reads a skin file and applies the readability fix toward a target contrast ratio. Only the
 * changed lines are rewritten into the original bytes, and the result goes to the output file.
 * Each change is then reported, followed by each text that could not reach the target and each
 * pair of states that could not be set apart. A failed read or write, or any leftover problem,
 * makes the run fail.
 */
#include "Commands.h"

#include "FileIo.h"
#include "PlatformError.h"
#include "Readability.h"
#include "SkinCheck.h"
#include "SkinContrast.h"
#include "SkinDocument.h"
#include "SkinFileLines.h"
#include "SkinSlots.h"
#include "StateSeparation.h"

#include <map>

namespace vsc {

namespace {

QString ratioText(double ratio)
{
    // Formats a contrast ratio with a point as the decimal separator.
    return contrastText(ratio, QLatin1Char('.'));
}

// One line, its control characters and the bytes of a name that is not UTF-8 escaped.
void printLine(std::FILE *out, const QString &text)
{
    const QByteArray bytes = terminalSafe(text).toUtf8() + '\n';
    // The byte count is given explicitly, so the whole UTF-8 line is written.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
}

} // namespace

int fixSkin(const QString &file, const QString &output, double target, std::FILE *out)
{
    QByteArray bytes;
    try {
        // A read failure ends with ExitFailed and prints nothing else.
        bytes = readWholeFile(file);
    } catch (const PlatformError &error) {
        printFailure(error.commandLineMessage());
        return ExitFailed;
    }
    SkinDocument document = SkinDocument::fromFileBytes(bytes);
    const ContrastFixResult result = fixReadability(document, target, panelLabelsFollowAfterOpen(document));

    // Keyed by line, so a line changed more than once keeps its last colour; every other line
    // keeps its original bytes.
    std::map<int, QString> changed;
    for (const ColourChange &change : result.changes)
        changed[change.line] = change.after;
    try {
        // The file is written before any report, so a write failure returns without listing
        // changes that never reached the disk.
        writeWholeFile(output, withLinesReplaced(bytes, changed));
    } catch (const PlatformError &error) {
        printFailure(error.commandLineMessage());
        return ExitFailed;
    }

    for (const ColourChange &change : result.changes) {
        // A line that decides no pair has no ratio to show; one moved to tell two states apart
        // names the other.
        QStringList why;
        if (change.ratioBefore > 0)
            why << QStringLiteral("%1 -> %2").arg(ratioText(change.ratioBefore), ratioText(change.ratioAfter));
        if (change.apartFrom >= 0)
            why << QStringLiteral("apart from %1").arg(toolQuotedCaption(change.apartFrom));
        printLine(out, QStringLiteral("%1:%2: fixed: %3 %4 -> %5 (%6)")
                           .arg(file).arg(change.line + 1).arg(toolQuotedCaption(change.line), change.before, change.after,
                                                                why.join(QLatin1String(", "))));
    }
    for (const ContrastProposal &proposal : result.unfixable) {
        QString text = QStringLiteral("%1:%2: error: %3 cannot reach %4 against all the colours it meets at once (%5 now); ")
                           .arg(file).arg(proposal.line + 1)
                           .arg(toolQuotedCaption(proposal.line), ratioText(target), ratioText(proposal.ratio));
        // When present, this is the single smallest counterpart change, which the message names.
        if (proposal.counterpartMove) {
            const ColourChange &move = *proposal.counterpartMove;
            text += QStringLiteral("the one needing the smallest change is %1 %2 -> %3")
                        .arg(toolQuotedCaption(move.line), move.before, move.after);
        } else {
            text += QStringLiteral("no change of one of them is enough");
        }
        printLine(out, text);
    }
    for (const StatePair &pair : result.unseparated) {
        // Reported on the pair's line, naming the second state first.
        printLine(out, QStringLiteral("%1:%2: error: %3 cannot be set apart from %4 while every text keeps its contrast")
                           .arg(file).arg(pair.line() + 1).arg(toolQuotedCaption(pair.second.from), toolQuotedCaption(pair.first.from)));
    }
    // Flushed so the whole report is out before the exit code is returned.
    std::fflush(out);
    // Changes alone still succeed; only unfixable texts or unseparated pairs fail.
    return result.unfixable.empty() && result.unseparated.empty() ? ExitOk : ExitFailed;
}

} // namespace vsc
