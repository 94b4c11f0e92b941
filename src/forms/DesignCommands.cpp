#include "DesignCommands.h"

#include "ChosenFile.h"
#include "LivePreview.h"
#include "PlatformError.h"
#include "Readability.h"
#include "ReadabilityWarnings.h"
#include "SchemeImport.h"
#include "SeedSkinDialog.h"
#include "SkinContrast.h"
#include "SkinGenerator.h"
#include "ToolbarPicture.h"
#include "SkinSession.h"
#include "SkinSlots.h"
#include "StateSeparation.h"

#include <QDir>
#include <QStringList>

namespace vsc {

namespace {

QString settingName(int line)
{
    return QStringLiteral("«%1»").arg(QString::fromUtf8(skinSlot(line).label).trimmed());
}

// A colour as the report shows it: a swatch, then #RRGGBB.
QString colourCell(std::uint32_t rgb)
{
    const QString hex = QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("<td bgcolor=\"%1\" width=\"14\">&nbsp;</td><td>%1</td>").arg(hex);
}

} // namespace

QString DesignCommands::importReport(const QString &schemeName, const SchemeImport &imported)
{
    QString html = QStringLiteral("<p>Схема «%1» импортирована.</p>").arg(schemeName.toHtmlEscaped());
    if (!imported.adjusted.empty()) {
        // One adjustment a row, each held on one line.
        html += QStringLiteral("<p>Исправлена читаемость:</p><table cellspacing=\"3\" style=\"white-space:nowrap\">");
        for (const ContrastAdjustment &a : imported.adjusted) {
            // A line that decides no pair has no ratio to show; one moved to tell two states
            // apart names the other.
            QStringList why;
            if (a.ratioBefore > 0)
                why << QStringLiteral("%1&nbsp;→&nbsp;%2").arg(contrastText(a.ratioBefore), contrastText(a.ratioAfter));
            if (a.apartFrom >= 0)
                why << QStringLiteral("отличается от %1").arg(settingName(a.apartFrom).toHtmlEscaped());
            html += QStringLiteral("<tr><td>%1:</td>%2<td>→</td>%3<td>(%4)</td></tr>")
                        .arg(settingName(a.line).toHtmlEscaped(), colourCell(a.beforeRgb), colourCell(a.afterRgb),
                             why.join(QStringLiteral("; ")));
        }
        html += QStringLiteral("</table>");
    }
    if (!imported.generatedLines.empty()) {
        QStringList names;
        for (int line : imported.generatedLines)
            names << settingName(line).toHtmlEscaped();
        html += QStringLiteral("<p>Нет в схеме, цвет по акценту схемы: %1.</p>").arg(names.join(QStringLiteral(", ")));
    }
    for (const SchemeNote &note : imported.leftOut)
        html += QStringLiteral("<p>Строка %1 схемы: %2.</p>").arg(note.line).arg(note.message.toHtmlEscaped());
    return html;
}

namespace {

// The document with the seed's 44 colours.
SkinDocument withSeedColours(const SkinDocument &document, const SkinSeed &seed)
{
    SkinDocument shown = document;
    applySkinColours(shown, generateSkinColours(seed));
    return shown;
}

} // namespace

DesignCommands::DesignCommands(SkinSession &session, LivePreview &preview, ReadabilityWarnings &readability,
                               Dialogs &dialogs, QWidget *window)
    : QObject(window)
    , m_session(session)
    , m_preview(preview)
    , m_readability(readability)
    , m_dialogs(dialogs)
    , m_window(window)
{
}

FileDialogOptions DesignCommands::schemeFileOptions()
{
    FileDialogOptions options;
    options.filterText = QStringLiteral("Схемы оформления (*.colors *.css *.theme)");
    options.filterPattern = QStringLiteral("*.colors *.css *.theme");
    // Until a scheme was imported: where the desktops keep theirs.
    QString userData = qEnvironmentVariable("XDG_DATA_HOME");
    if (userData.isEmpty() || !QDir::isAbsolutePath(userData))
        userData = QDir::homePath() + QLatin1String("/.local/share");
    options.startFolders = {QStringLiteral("/usr/share/color-schemes"), userData + QLatin1String("/color-schemes"),
                            QStringLiteral("/usr/share/themes")};
    return options;
}

void DesignCommands::fixAllContrast()
{
    runHandler(m_dialogs, m_window, [this] {
        SkinDocument fixed = m_session.document();
        const ContrastFixResult result = fixReadability(fixed, MinimumReadableContrast, m_readability.labelsFollowPanel());
        std::vector<EditHistory::LineText> texts;
        for (const ColourChange &change : result.changes)
            texts.push_back({change.line, change.after});
        m_session.writeLines(texts);
        if (result.unfixable.empty() && result.unseparated.empty())
            return;
        QStringList lines;
        for (const StatePair &pair : result.unseparated) {
            lines << QStringLiteral("%1: не удалось сделать отличным от %2, не ухудшив контраст текста.")
                         .arg(settingName(pair.second.from), settingName(pair.first.from));
        }
        for (const ContrastProposal &proposal : result.unfixable) {
            QString text = QStringLiteral("%1: ни один цвет не читается на всех фонах сразу.")
                               .arg(settingName(proposal.line));
            if (proposal.counterpartMove)
                text += QStringLiteral(" Меньше всего нужно изменить %1: это предложит меню знака предупреждения.")
                            .arg(settingName(proposal.counterpartMove->line));
            lines << text;
        }
        m_dialogs.showMessage(m_window, lines.join(QLatin1Char('\n')));
    });
}

void DesignCommands::createFromColour()
{
    runHandler(m_dialogs, m_window, [this] {
        const SkinDocument &document = m_session.document();
        // The dialog starts at the skin's own main colour, the tool panel's far end.
        const std::optional<ColorValue> own = tryParseColor(document.line(16));
        const std::uint32_t start = countedRgb(16, own.value_or(slotDefaultColor(16)));
        SeedSkinDialog dialog(m_dialogs, m_session.background(), start, m_window);
        connect(&dialog, &SeedSkinDialog::seedChanged, this, [this](const SkinSeed &seed) {
            m_preview.showColours(withSeedColours(m_session.document(), seed));
        });
        m_preview.showColours(withSeedColours(document, dialog.seed()));
        m_dialogs.execModal(&dialog);
        m_preview.showSessionColours();
        if (dialog.result() != QDialog::Accepted)
            return;
        const SkinSeed seed = dialog.seed();
        const std::array<std::uint32_t, 44> colours = generateSkinColours(seed);
        std::vector<EditHistory::LineText> texts;
        for (int line = FirstColourLine; line <= LastColourLine; ++line)
            texts.push_back({line, colorToHexText(plainColorValue(colours[size_t(line - FirstColourLine)]))});
        m_session.writeDesignedSkin(texts, generatedToolbarPicture(colours, seed));
    });
}

void DesignCommands::importScheme()
{
    readChosenFile(m_dialogs, m_window, QStringLiteral("SchemeOpenDialog"), schemeFileOptions(),
                   [this](const QString &path) { applySchemeFile(path); });
}

void DesignCommands::importSchemeFile(const QString &path)
{
    runHandler(m_dialogs, m_window, [this, &path] { applySchemeFile(path); });
}

void DesignCommands::applySchemeFile(const QString &path)
{
    ColourScheme scheme;
    try {
        scheme = readColourSchemeFile(path);
    } catch (const SchemeError &e) {
        const QString where = e.line() > 0 ? QStringLiteral("%1:%2").arg(schemeFileOf(path)).arg(e.line())
                                           : schemeFileOf(path);
        throw PlatformError(QStringLiteral("Схема оформления не импортирована.\n%1: %2").arg(where, e.message()));
    }
    const SchemeImport imported = importColourScheme(scheme, m_session.document());
    std::vector<EditHistory::LineText> texts;
    for (int line = 0; line < imported.document.lineCount(); ++line)
        texts.push_back({line, imported.document.wholeLine(line).toString()});
    m_session.writeDesignedSkin(texts, toolbarPictureOfSkin(imported.document));
    // Said when the import changed more than the scheme's own colours.
    if (!imported.adjusted.empty() || !imported.generatedLines.empty() || !imported.leftOut.empty())
        m_dialogs.showMessage(m_window, importReport(scheme.name, imported));
}

} // namespace vsc
