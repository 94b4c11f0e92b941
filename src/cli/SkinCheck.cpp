/*
 * Reads a skin file as the editor's Open does and turns everything that file would show wrong into
 * Finding records, then prints them as text, JSON or GitHub workflow commands. check reads the
 * file and passes the document to checkDocument, which gathers, in turn, the short-file warning,
 * the colour findings, unknown font faces, low contrast under normal vision and each extra vision,
 * hover notes and states that look alike, and finally sorts them by file line. SkinChecker keeps
 * one verdict per font face across every file it checks, so a face is matched once per checker.
 * colourFindings is also used alone by the render and pack commands, and terminalSafe guards every
 * file name and message printed as text or GitHub commands.
 */
#include "SkinCheck.h"

#include "PlatformError.h"
#include "Readability.h"
#include "SkinDocument.h"
#include "SkinSlots.h"
#include "SkinSource.h"
#include "VisionReadability.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace vsc {

namespace {

using Severity = Finding::Severity;

// What a short file lacks: the skin name, the colours (each also an error of its own) and the
// fonts, each font setting once.
QString missingSettings(int lineCount)
{
    // Each part names one kind of missing setting, and the parts are joined with "; ".
    QStringList parts;
    if (lineCount == 0)
        parts << QStringLiteral("the skin name");
    if (lineCount <= LastColourLine) {
        const int first = std::max(lineCount, FirstColourLine) + 1;
        parts << (first == LastColourLine + 1 ? QStringLiteral("the colour of line %1").arg(first)
                                              : QStringLiteral("the colours of lines %1 to %2").arg(first).arg(LastColourLine + 1));
    }
    QStringList fonts;
    const char *lastId = nullptr;
    // Consecutive lines that share a slot id are named once: the first of the run gives the
    // caption, and later lines with the same id are skipped.
    for (int line = std::max(lineCount, FirstFontLine); line < SkinLineCount; ++line) {
        if (lastId && qstrcmp(lastId, skinSlot(line).id) == 0)
            continue;
        lastId = skinSlot(line).id;
        fonts << toolQuotedCaption(line);
    }
    if (!fonts.isEmpty())
        parts << QStringLiteral("the fonts %1").arg(fonts.join(QLatin1String(", ")));
    return parts.join(QLatin1String("; "));
}

// The editor's readability warning in the tool's English: "Контраст 2,8:1 с «Основной цвет»:
// текст может плохо читаться" on the line that decides the pair, naming the other side.
QString readabilityMessage(const ReadabilityFinding &finding, Vision vision)
{
    const QChar point = QLatin1Char('.');
    const PairColour &other = finding.other();
    const QString with = toolSideName(other);
    // The finding is marked "under the pointer" when some hover-only pair is decided on the same
    // line and has the finding's background at either end of its gradient.
    const bool hovered = std::any_of(readabilityPairs().begin(), readabilityPairs().end(), [&finding](const ReadabilityPair &p) {
        return p.whileHovered && p.decidingLine == finding.decidingLine
            && (p.backgroundFrom == finding.background || p.backgroundTo == finding.background);
    });
    // The ratio and the threshold are written with '.' as the decimal point, as the tool's English
    // expects.
    QString message = toolQuotedCaption(finding.decidingLine)
        + QStringLiteral(": contrast %1 with %2 (below %3): the text may be hard to read%4")
              .arg(contrastText(finding.ratio, point), with, contrastText(MinimumReadableContrast, point),
                   hovered ? QStringLiteral(" under the pointer") : QString());
    if (vision != Vision::Normal)
        message += QStringLiteral(" (%1)").arg(visionName(vision));
    return message;
}

// A look by its settings' labels: "Кнопка (верх)" - "Кнопка (низ)" for a gradient.
QString quotedLook(const StateLook &look)
{
    return look.from == look.to ? toolQuotedCaption(look.from)
                                : toolQuotedCaption(look.from) + QStringLiteral(" - ") + toolQuotedCaption(look.to);
}

// Names the second state's look first, because the finding is reported on its line, then the first
// look, the distance and the threshold, plus the vision when it is not normal.
QString statesAlikeMessage(const StateFinding &finding)
{
    const QChar point = QLatin1Char('.');
    QString distance = QStringLiteral("delta E %1").arg(distanceText(finding.distance.distance, point));
    if (finding.distance.vision != Vision::Normal)
        distance += QStringLiteral(" under ") + visionName(finding.distance.vision);
    return quotedLook(finding.pair.second)
        + QStringLiteral(": hardly differs from %1 (%2, below %3): the two states may look the same")
              .arg(quotedLook(finding.pair.first), distance, distanceText(StatesAlikeDistance, point));
}

QString shortFileMessage(int lineCount)
{
    QString message = QStringLiteral("the file has %1 of the %2 lines of a skin; missing: %3. The editor reads a "
                                     "missing line as empty text: ")
                          .arg(lineCount)
                          .arg(SkinLineCount)
                          .arg(missingSettings(lineCount));
    // The remark about colours is added only when at least one colour line is missing, matching
    // the per-line errors colourFindings gives for them.
    if (lineCount <= LastColourLine)
        message += QStringLiteral("a missing colour does not convert (each is an error here), ");
    message += QStringLiteral("a missing font leaves the preview's starting font, and Save writes back only the "
                              "lines the file has");
    return message;
}

} // namespace

SkinChecker::SkinChecker(FontFacts fonts)
    : m_fonts(std::move(fonts))
{
}

// The first request for a face calls m_fonts.match and stores the answer; later requests, even for
// other files, reuse it. shownIn is filled only when the face is absent.
const SkinChecker::FaceVerdict &SkinChecker::verdictFor(const QString &face)
{
    auto found = m_verdicts.constFind(face);
    if (found != m_verdicts.constEnd())
        return *found;
    const FontMatch match = m_fonts.match(face);
    FaceVerdict verdict;
    verdict.present = match.byName;
    if (!verdict.present)
        verdict.shownIn = match.face;
    return *m_verdicts.insert(face, verdict);
}

std::vector<Finding> SkinChecker::check(const QString &file)
{
    SkinDocument document;
    try {
        // A package (folder or archive) is checked by its View.vrk.
        document = readSkinDocument(file);
    } catch (const PlatformError &error) {
        Finding unreadable{file, 0, Severity::Error, error.commandLineMessage()};
        unreadable.rule = QStringLiteral("unreadable-file");
        return {unreadable};
    }
    return checkDocument(file, document);
}

std::vector<Finding> SkinChecker::checkDocument(const QString &file, const SkinDocument &document)
{
    std::vector<Finding> findings;
    // Turns a skin line into its file line and records the skin line as the setting; the returned
    // reference is only valid until the next push_back.
    auto add = [&](int skinLine, Severity severity, const QString &message, const char *rule) -> Finding & {
        findings.push_back({file, skinLine + 1, severity, message, QLatin1String(rule), skinLine});
        return findings.back();
    };

    // Placed on the first missing file line (lineCount + 1), with no setting, since it concerns
    // the whole rest of the file.
    if (document.lineCount() < SkinLineCount) {
        Finding shortFile{file, document.lineCount() + 1, Severity::Warning, shortFileMessage(document.lineCount())};
        shortFile.rule = QStringLiteral("short-file");
        findings.push_back(shortFile);
    }

    for (Finding &finding : colourFindings(file, document))
        findings.push_back(std::move(finding));

    // Only the font lines the file actually has are looked at; an empty one keeps the preview's
    // starting font, so it is skipped.
    for (int line = FirstFontLine; line < std::min(document.lineCount(), SkinLineCount); ++line) {
        const QStringView text = document.line(line);
        if (text.isEmpty())
            continue;
        // The face is cut to MaxFaceLength before matching, so the verdict is for the name the
        // preview really uses.
        const QString face = text.left(MaxFaceLength).toString();
        const FaceVerdict &verdict = verdictFor(face);
        if (!verdict.present) {
            add(line, Severity::Warning,
                toolQuotedCaption(line)
                    + QStringLiteral(": this machine has no face '%1'; it is shown in '%2'").arg(face, verdict.shownIn),
                "unknown-face");
        }
    }

    // The texts the editor warns of once it has opened the file, as it does: on the line that
    // decides the pair.
    const bool labelsFollow = panelLabelsFollowAfterOpen(document);
    // Normal vision always comes first, followed by the visions from setVisions in the order they
    // were given.
    std::vector<Vision> visions{Vision::Normal};
    visions.insert(visions.end(), m_visions.begin(), m_visions.end());
    // A text shown on its background only under the pointer is a note about the hover state.
    for (Vision vision : visions) {
        const auto report = [&](const ReadabilityFinding &finding, Severity severity, const char *rule) {
            Finding &added = add(finding.decidingLine, severity, readabilityMessage(finding, vision), rule);
            added.ratio = finding.ratio;
            // A background that is a fixed colour and not a setting gets 0; otherwise its skin
            // line is turned into a file line.
            added.backgroundLine = finding.background.isLine() ? finding.background.line + 1 : 0;
            if (vision != Vision::Normal)
                added.vision = visionName(vision);
        };
        for (const ReadabilityFinding &finding : readabilityFindings(document, labelsFollow, vision))
            report(finding, Severity::Warning, "low-contrast");
        for (const ReadabilityFinding &finding : hoverReadabilityNotes(document, seenBy(vision)))
            report(finding, Severity::Note, "low-contrast-hover");
    }
    // Two states the reader cannot tell apart, on the second state's line.
    for (const StateFinding &finding : statesAlikeFindings(document)) {
        Finding &added = add(finding.line(), Severity::Warning, statesAlikeMessage(finding), "states-alike");
        added.distance = finding.distance.distance;
        // The first state's from line, turned into a file line, lets scripts find the look it is
        // confused with.
        added.alikeLine = finding.pair.first.from + 1;
        if (finding.distance.vision != Vision::Normal)
            added.vision = visionName(finding.distance.vision);
    }

    // In line order; on one line the warning about the whole rest of the file comes first.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding &a, const Finding &b) {
        return a.line < b.line;
    });
    return findings;
}

std::vector<Finding> colourFindings(const QString &file, const SkinDocument &document)
{
    std::vector<Finding> findings;
    auto add = [&](int skinLine, Severity severity, const QString &message, const char *rule) {
        findings.push_back({file, skinLine + 1, severity, message, QLatin1String(rule), skinLine});
    };
    // Every colour line is checked, even those past the end of a short file: a missing line reads
    // as empty text and fails to convert.
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        const QStringView text = document.line(line);
        const std::optional<ColorValue> value = tryParseColor(text);
        if (!value) {
            add(line, Severity::Error,
                toolQuotedCaption(line) + QLatin1String(": ") + PlatformError::invalidInteger(text).message(), "bad-colour");
        } else if (colorForm(*value) == ColorForm::Unknown) {
            add(line, Severity::Warning,
                toolQuotedCaption(line)
                    + QStringLiteral(": '%1' has the flag byte $%2, which the preview does not know; it shows the "
                                     "element's own colour there")
                          .arg(text.toString())
                          .arg(QString::number(quint32(*value) >> 24, 16).toUpper().rightJustified(2, QLatin1Char('0'))),
                "unknown-flag");
        }
    }
    return findings;
}

QString terminalSafe(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // The bidirectional controls too: in a file name they would reorder what the terminal
        // shows of the line.
        const bool bidi = u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E)
            || (u >= 0x2066 && u <= 0x2069);
        // A surrogate is paired when its partner is next to it in the right order; only unpaired
        // ones are escaped.
        const bool paired = (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            || (c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate());
        // For example ESC (0x1B) becomes "\x1b"; both the C0 range below 0x20 and DEL through the
        // C1 range are handled.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            safe += QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'));
        else if (c.isLowSurrogate() && !paired && u >= 0xDC80 && u <= 0xDCFF)
            safe += QStringLiteral("\\x%1").arg(uint(u - 0xDC00), 2, 16, QLatin1Char('0'));   // a byte of no UTF-8 name
        else if (bidi || (c.isSurrogate() && !paired))
            safe += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        else
            safe += c;
    }
    return safe;
}

QByteArray findingsAsText(const std::vector<Finding> &findings)
{
    QByteArray out;
    for (const Finding &f : findings) {
        out += terminalSafe(f.file).toUtf8();
        // Gives "FILE:N: ", where N is 0 for a finding about the whole file.
        out += ':' + QByteArray::number(f.line) + ": ";
        out += f.severity == Severity::Error ? "error: " : f.severity == Severity::Warning ? "warning: " : "note: ";
        out += terminalSafe(f.message).toUtf8();
        out += '\n';
    }
    return out;
}

QByteArray findingsAsJson(const std::vector<Finding> &findings)
{
    QJsonArray array;
    for (const Finding &f : findings) {
        QJsonObject object{
            {QStringLiteral("file"), f.file},
            {QStringLiteral("line"), f.line},
            {QStringLiteral("severity"), f.severity == Severity::Error     ? QStringLiteral("error")
                                         : f.severity == Severity::Warning ? QStringLiteral("warning")
                                                                           : QStringLiteral("note")},
            {QStringLiteral("message"), f.message},
            {QStringLiteral("rule"), f.rule},
        };
        // Added only for findings about one setting; short-file and unreadable-file findings keep
        // -1 and leave it out.
        if (f.setting >= 0)
            object.insert(QStringLiteral("setting"), QString::fromLatin1(skinSlot(f.setting).id));
        if (f.rule == QLatin1String("low-contrast") || f.rule == QLatin1String("low-contrast-hover")) {
            // Rounded to two decimals, so 2.8461 becomes 2.85; delta_e below is rounded to three.
            object.insert(QStringLiteral("ratio"), std::round(f.ratio * 100.0) / 100.0);
            if (f.backgroundLine > 0)
                object.insert(QStringLiteral("background_line"), f.backgroundLine);
        }
        if (f.rule == QLatin1String("states-alike")) {
            object.insert(QStringLiteral("delta_e"), std::round(f.distance * 1000.0) / 1000.0);
            object.insert(QStringLiteral("alike_line"), f.alikeLine);
        }
        if (!f.vision.isEmpty())
            object.insert(QStringLiteral("vision"), f.vision);
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QByteArray findingsAsGithub(const std::vector<Finding> &findings)
{
    // Escapes '%' first so the "%0D" and "%0A" it adds are not escaped again, and it keeps a
    // message on one command line.
    auto data = [](QString text) {
        text.replace(QLatin1Char('%'), QLatin1String("%25"));
        text.replace(QLatin1Char('\r'), QLatin1String("%0D"));
        text.replace(QLatin1Char('\n'), QLatin1String("%0A"));
        return text;
    };
    // Property values also escape ':' and ',', which would otherwise end the property list or
    // start a new property.
    auto property = [&data](const QString &text) {
        return data(text).replace(QLatin1Char(':'), QLatin1String("%3A")).replace(QLatin1Char(','), QLatin1String("%2C"));
    };
    QString out;
    for (const Finding &f : findings) {
        out += f.severity == Severity::Error     ? QLatin1String("::error file=")
            : f.severity == Severity::Warning ? QLatin1String("::warning file=")
                                              : QLatin1String("::notice file=");
        // terminalSafe runs after escaping, so CR and LF have already become "%0D" and "%0A" and
        // only the other control characters are written as "\x..".
        out += terminalSafe(property(f.file));
        if (f.line > 0)
            out += QLatin1String(",line=") + QString::number(f.line);
        out += QLatin1String("::") + terminalSafe(data(f.message)) + QLatin1Char('\n');
    }
    return out.toUtf8();
}

} // namespace vsc
