/*
 * Carries out the colour-design commands on the session. fixAllContrast, createFromColour and the
 * scheme import each work out the new colours apart from the session's document. They then write
 * them with one session call, either writeLines or writeDesignedSkin. When the locked colour lines
 * leave no result, they show lockConflictText instead and write nothing. lockedColours reads the
 * locks with their colours for the generator, and seedLineTexts turns generated colours into texts
 * for the unlocked lines only. importReport and lockConflictText only build message text.
 */
#include "DesignCommands.h"

#include "ChosenFile.h"
#include "ColorText.h"
#include "LivePreview.h"
#include "PlatformError.h"
#include "PreviewScene.h"
#include "PreviewToolBar.h"
#include "Readability.h"
#include "ReadabilityWarnings.h"
#include "SchemeImport.h"
#include "SeedSkinDialog.h"
#include "SkinContrast.h"
#include "SkinGenerator.h"
#include "SkinLocks.h"
#include "ToolbarPicture.h"
#include "SkinSession.h"
#include "SkinSlots.h"
#include "StateSeparation.h"

#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QStringList>

#include <algorithm>

namespace vsc {

namespace {

// A colour as the report shows it: a swatch, then #RRGGBB.
QString colourCell(std::uint32_t rgb)
{
    // The same hex text serves as the cell's background colour and as its visible text.
    const QString hex = rgbToHexText(rgb);
    return QStringLiteral("<td bgcolor=\"%1\" width=\"14\">&nbsp;</td><td>%1</td>").arg(hex);
}

} // namespace

QString DesignCommands::importReport(const QString &schemeName, const SchemeImport &imported)
{
    // The report is rich text, so the scheme name is escaped, as are all captions and messages
    // below. colourCell and contrastText output goes in as markup.
    QString html = QStringLiteral("<p>Схема «%1» импортирована.</p>").arg(schemeName.toHtmlEscaped());
    if (!imported.adjusted.empty()) {
        // One adjustment a row, each held on one line.
        html += QStringLiteral("<p>Исправлена читаемость:</p><table cellspacing=\"3\" style=\"white-space:nowrap\">");
        for (const ContrastAdjustment &a : imported.adjusted) {
            // A line that decides no pair has no ratio to show; one moved to tell two states
            // apart names the other.
            QStringList why;
            // The &nbsp; around the arrow keeps the two ratios together on one line.
            if (a.ratioBefore > 0)
                why << QStringLiteral("%1&nbsp;→&nbsp;%2").arg(contrastText(a.ratioBefore), contrastText(a.ratioAfter));
            // A negative apartFrom means the line was not moved to tell it from another state.
            if (a.apartFrom >= 0)
                why << QStringLiteral("отличается от %1").arg(quotedCaption(a.apartFrom).toHtmlEscaped());
            // A line moved to keep a lock readable has neither.
            const QString reason = why.isEmpty() ? QString() : QStringLiteral("(%1)").arg(why.join(QStringLiteral("; ")));
            // A row reads: the caption, the before swatch, an arrow, the after swatch, then the
            // reason, which may be empty.
            html += QStringLiteral("<tr><td>%1:</td>%2<td>→</td>%3<td>%4</td></tr>")
                        .arg(quotedCaption(a.line).toHtmlEscaped(), colourCell(a.beforeRgb), colourCell(a.afterRgb), reason);
        }
        html += QStringLiteral("</table>");
    }
    if (!imported.generatedLines.empty()) {
        QStringList names;
        for (int line : imported.generatedLines)
            names << quotedCaption(line).toHtmlEscaped();
        html += QStringLiteral("<p>Нет в схеме, цвет по акценту схемы: %1.</p>").arg(names.join(QStringLiteral(", ")));
    }
    // Each scheme line left out gets its own paragraph, with the line number from the scheme file.
    for (const SchemeNote &note : imported.leftOut)
        html += QStringLiteral("<p>Строка %1 схемы: %2.</p>").arg(note.line).arg(note.message.toHtmlEscaped());
    return html;
}

namespace {

// The locked lines of the session with the colours they count with; a line whose text does
// not convert stays as it is but holds no colour to solve around.
std::vector<LockedColour> lockedColours(const SkinSession &session)
{
    std::vector<LockedColour> locks;
    for (int line : session.lockedLines()) {
        if (const std::optional<ColorValue> value = tryParseColor(session.document().line(line)))
            locks.push_back({line, countedRgb(line, *value)});
    }
    return locks;
}

// The seed's colours around the session's locks, as texts of the lines that are not locked.
std::vector<EditHistory::LineText> seedLineTexts(const SkinSession &session, const std::array<std::uint32_t, 44> &colours)
{
    std::vector<EditHistory::LineText> texts;
    // colours is indexed from FirstColourLine, so line FirstColourLine + 3 takes colours[3]. A
    // locked line gets no text, so writing these texts leaves it untouched.
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        if (!session.isLocked(line))
            texts.push_back({line, colorToHexText(plainColorValue(colours[size_t(line - FirstColourLine)]))});
    }
    return texts;
}

// The document with the seed's colours, the locked lines kept, and the toolbar picture made
// with them.
SeedSkin seedSkin(const SkinSession &session, const SkinSeed &seed)
{
    // The conflict of the generated result is not looked at here, because this only feeds the
    // preview and thumbnails; createFromColour checks it after OK.
    const LockedSkinColours generated = generateAroundLocks(seed, lockedColours(session));
    SeedSkin skin{session.document(), generatedToolbarPicture(generated.colours, seed).image()};
    for (const EditHistory::LineText &text : seedLineTexts(session, generated.colours))
        skin.document.setLine(text.line, text.text);
    return skin;
}

// Where the screen has room, the dialog stands left of the preview, which shows its choice.
void keepPreviewInSight(QDialog &dialog, const QWidget &preview)
{
    // The window manager's frame is not known before the dialog is shown: room for one.
    constexpr int Frame = 16;
    // Resized to its hint first, so its width and height are final before it is placed.
    dialog.adjustSize();
    const QRect screen = preview.screen()->availableGeometry();
    const QPoint corner = preview.mapToGlobal(QPoint(0, 0));
    // The dialog's right edge plus one frame meets the preview's left edge. If that would cross
    // the screen's left edge, the dialog keeps the place it already has.
    const int left = corner.x() - Frame - dialog.width();
    if (left < screen.left())
        return;
    // lowest is the highest top that still keeps the dialog on screen; the max keeps a dialog
    // taller than the screen at the screen's top, which also keeps clamp's range valid. For
    // example, with a screen from 0 to 1079 and a dialog 500 high, lowest is 547, and a preview at
    // y 700 puts the dialog at 547.
    const int lowest = std::max(screen.top(), screen.bottom() - 2 * Frame - dialog.height());
    dialog.move(left, std::clamp(corner.y(), screen.top(), lowest));
}

} // namespace

QString DesignCommands::lockConflictText(const LockConflict &conflict)
{
    QString text = QStringLiteral("Закреплённые цвета не дают этого сделать, ничего не изменено.\n");
    // The setting first: a fixed colour reads as the end of the sentence.
    const bool swap = !conflict.first.isLine();
    const QString first = sideName(swap ? conflict.second : conflict.first);
    const QString second = sideName(swap ? conflict.first : conflict.second);
    switch (conflict.rule) {
    case LockConflict::Rule::Readability:
        text += QStringLiteral("%1 с %2: контраст %3, нужно не меньше %4.")
                    .arg(first, second, contrastText(conflict.ratio), contrastText(conflict.needed));
        break;
    case LockConflict::Rule::Mark:
        text += QStringLiteral("%1 не выделяется на %2: контраст %3, нужно не меньше %4.")
                    .arg(first, second, contrastText(conflict.ratio), contrastText(conflict.needed));
        break;
    case LockConflict::Rule::States:
        text += QStringLiteral("%1 и %2 не удаётся сделать различимыми.").arg(first, second);
        break;
    }
    // A non-negative lockToChange names the one lock whose move from lockFrom to lockTo would make
    // the rule possible.
    if (conflict.lockToChange >= 0) {
        text += QStringLiteral("\nМеньше всего нужно изменить закреплённый цвет %1: %2 вместо %3 (или открепить его).")
                    .arg(quotedCaption(conflict.lockToChange), rgbToHexText(conflict.lockTo), rgbToHexText(conflict.lockFrom));
    } else {
        text += QStringLiteral("\nИзменения одного закреплённого цвета для этого мало: открепите некоторые из них.");
    }
    return text;
}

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
        // A copy, so the fixers change only this document; the session changes only through the
        // writeLines below.
        SkinDocument fixed = m_session.document();
        // With locks, the result is all or nothing: either a conflict message and no write, or
        // every change written. That path reports no unfixable lines.
        if (!m_session.lockedLines().empty()) {
            const LockedFix result = fixAroundLocks(fixed, m_session.lockedLines(), MinimumReadableContrast,
                                                    m_readability.labelsFollowPanel());
            if (result.conflict) {
                m_dialogs.showMessage(m_window, lockConflictText(*result.conflict));
                return;
            }
            std::vector<EditHistory::LineText> texts;
            for (const ColourChange &change : result.changes)
                texts.push_back({change.line, change.after});
            m_session.writeLines(texts);
            return;
        }
        // Without locks, the changes found are written even when some settings stay unfixable; the
        // message afterwards lists what is left.
        const ContrastFixResult result = fixReadability(fixed, MinimumReadableContrast, m_readability.labelsFollowPanel());
        std::vector<EditHistory::LineText> texts;
        for (const ColourChange &change : result.changes)
            texts.push_back({change.line, change.after});
        m_session.writeLines(texts);
        if (result.unfixable.empty() && result.unseparated.empty())
            return;
        QStringList lines;
        // Each unseparated pair names its second state's line first, then the one it could not be
        // told apart from.
        for (const StatePair &pair : result.unseparated) {
            lines << QStringLiteral("%1: не удалось сделать отличным от %2, не ухудшив контраст текста.")
                         .arg(quotedCaption(pair.second.from), quotedCaption(pair.first.from));
        }
        for (const ContrastProposal &proposal : result.unfixable) {
            QString text = QStringLiteral("%1: ни один цвет не читается на всех фонах сразу.")
                               .arg(quotedCaption(proposal.line));
            if (proposal.counterpartMove)
                text += QStringLiteral(" Меньше всего нужно изменить %1: это предложит меню знака предупреждения.")
                            .arg(quotedCaption(proposal.counterpartMove->line));
            lines << text;
        }
        // One problem per line, unseparated pairs before unfixable settings.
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
        // While the preview shows the toolbar picture, it shows each seed's own, as OK would
        // apply it; the thumbnails too.
        PreviewToolBar &toolBar = *m_preview.scene().toolBar();
        // The session's picture is saved here so it can be put back later. A null picture means
        // the preview shows none, and then no seed's picture is shown either.
        const QImage sessionPicture = toolBar.background();
        const bool showsPicture = !sessionPicture.isNull();
        auto show = [this, &toolBar, showsPicture](const SkinSeed &seed) {
            const SeedSkin skin = seedSkin(m_session, seed);
            m_preview.showColours(skin.document);
            if (showsPicture)
                toolBar.setBackground(skin.toolBarPicture);
        };
        SeedSkinDialog dialog(m_dialogs, m_session.background(),
                              [this](const SkinSeed &seed) { return seedSkin(m_session, seed); },
                              showsPicture, start, m_window);
        connect(&dialog, &SeedSkinDialog::seedChanged, this, show);
        // The first seed is shown before the dialog opens; seedChanged shows each later one.
        show(dialog.seed());
        keepPreviewInSight(dialog, *m_preview.scene().groupBox());
        m_dialogs.execModal(&dialog);
        // The preview goes back to the session's colours and picture on OK and on cancel alike,
        // before the result is read.
        m_preview.showSessionColours();
        toolBar.setBackground(sessionPicture);
        if (dialog.result() != QDialog::Accepted)
            return;
        const SkinSeed seed = dialog.seed();
        // Generated again from the final seed against the locks as they are now. Here a conflict
        // stops the write with its message.
        const LockedSkinColours generated = generateAroundLocks(seed, lockedColours(m_session));
        if (generated.conflict) {
            m_dialogs.showMessage(m_window, lockConflictText(*generated.conflict));
            return;
        }
        // Only unlocked colour lines are written, together with a toolbar picture made from the
        // generated colours.
        m_session.writeDesignedSkin(seedLineTexts(m_session, generated.colours),
                                    generatedToolbarPicture(generated.colours, seed));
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
        // A SchemeError becomes a PlatformError naming the file, and also the line when it is
        // above zero, as in "file:12".
        scheme = readColourSchemeFile(path);
    } catch (const SchemeError &e) {
        const QString where = e.line() > 0 ? QStringLiteral("%1:%2").arg(schemeFileOf(path)).arg(e.line())
                                           : schemeFileOf(path);
        throw PlatformError(QStringLiteral("Схема оформления не импортирована.\n%1: %2").arg(where, e.message()));
    }
    // The import is made against the current document and its locks; the session is untouched
    // until writeDesignedSkin.
    const SchemeImport imported = importColourScheme(scheme, m_session.document(), m_session.lockedLines());
    if (imported.conflict) {
        m_dialogs.showMessage(m_window, lockConflictText(*imported.conflict));
        return;
    }
    std::vector<EditHistory::LineText> texts;
    // Every line of the imported document is written with its whole text, not only the colour
    // lines.
    for (int line = 0; line < imported.document.lineCount(); ++line)
        texts.push_back({line, imported.document.wholeLine(line).toString()});
    m_session.writeDesignedSkin(texts, toolbarPictureOfSkin(imported.document));
    // Said when the import changed more than the scheme's own colours.
    if (!imported.adjusted.empty() || !imported.generatedLines.empty() || !imported.leftOut.empty())
        m_dialogs.showMessage(m_window, importReport(scheme.name, imported));
}

} // namespace vsc
