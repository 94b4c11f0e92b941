/*
 * Places a clickable mark beside the setting label of each readability pair's deciding line,
 * showing the contrast findings under the chosen vision, and keeps a count of them in the status
 * bar. The constructor makes the marks hidden. update recomputes findings and hover notes and
 * changes tooltips, pictures, visibility and the count only when something differs from what was
 * last shown; it then emits findingsChanged. Event filters on the labels, on the marks and on any
 * widget given through setLeadingMark keep each mark placed beside its label. A click on a mark
 * opens markMenu, whose actions emit changesChosen with the colour changes to apply.
 */
#include "ReadabilityWarnings.h"

#include "ColourSwatch.h"
#include "SkinDocument.h"
#include "SkinSlots.h"
#include "VisionReadability.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStatusBar>

#include <algorithm>

namespace vsc {

namespace {

constexpr int kMarkSize = 13;
constexpr int kMarkGap = 4;

// A small yellow warning triangle with an exclamation mark.
QPixmap warningPicture()
{
    QPixmap pixmap(kMarkSize, kMarkSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    // Half-pixel points keep the antialiased 1-pixel outline inside the 13-pixel square.
    triangle.moveTo(kMarkSize / 2.0, 0.5);
    triangle.lineTo(kMarkSize - 0.5, kMarkSize - 0.5);
    triangle.lineTo(0.5, kMarkSize - 0.5);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1.0));
    p.setBrush(QColor(0xFF, 0xD0, 0x20));
    p.drawPath(triangle);
    p.setRenderHint(QPainter::Antialiasing, false);
    // For the 13-pixel mark x is 6, the middle column. The bar fills rows 4–8 and the dot row 10.
    const int x = kMarkSize / 2;
    p.fillRect(x, 4, 1, 5, Qt::black);
    p.fillRect(x, 10, 1, 1, Qt::black);
    return pixmap;
}

// A small blue circle with an "i": a note only, counted among no warning.
QPixmap notePicture()
{
    QPixmap pixmap(kMarkSize, kMarkSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1E, 0x4E, 0x8C), 1.0));
    p.setBrush(QColor(0x6E, 0xA8, 0xE8));
    p.drawEllipse(QRectF(0.5, 0.5, kMarkSize - 1.0, kMarkSize - 1.0));
    p.setRenderHint(QPainter::Antialiasing, false);
    const int x = kMarkSize / 2;
    // The dot of the "i" sits on row 3 and its stem on rows 5–9.
    p.fillRect(x, 3, 1, 1, Qt::white);
    p.fillRect(x, 5, 1, 5, Qt::white);
    return pixmap;
}

} // namespace

ReadabilityWarnings::ReadabilityWarnings(const SkinDocument &document,
                                         std::function<QLabel *(int line)> labelForLine,
                                         std::function<bool()> labelsFollowPanel,
                                         QStatusBar *statusBar, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_labelsFollowPanel(std::move(labelsFollowPanel))
{
    m_warningPicture = warningPicture();
    m_notePicture = notePicture();
    // Every mark starts with the warning picture; update swaps in the note picture where a line
    // has only notes.
    const QPixmap &picture = m_warningPicture;
    for (const ReadabilityPair &pair : readabilityPairs()) {
        const int line = pair.decidingLine;
        QLabel *label = labelForLine(line);
        // Skips lines without a label, and lines already marked, so several pairs sharing one
        // deciding line get one mark between them.
        if (!label || m_marks.count(line))
            continue;
        // The mark is a sibling of the label, so its position uses the same coordinates as
        // label->geometry().
        auto *mark = new QLabel(label->parentWidget());
        mark->setObjectName(QStringLiteral("ContrastWarning%1").arg(line));
        mark->setPixmap(picture);
        mark->setFixedSize(kMarkSize, kMarkSize);
        mark->setCursor(Qt::PointingHandCursor);
        mark->setContextMenuPolicy(Qt::DefaultContextMenu);
        // This filter turns clicks and context-menu requests on the mark into its menu.
        mark->installEventFilter(this);
        mark->hide();
        m_marks[line] = mark;
        m_markLines[mark] = line;
        // The label grows for a moment when a click on the preview shows it in bold.
        m_besideLabels[label] = mark;
        // The filter on the label moves the mark whenever the label moves or resizes.
        label->installEventFilter(this);
        placeBeside(label, mark);
    }

    m_countPanel = new QLabel(statusBar);
    m_countPanel->setObjectName(QStringLiteral("StatusPanel1"));
    // A fixed size keeps a new count from laying out the whole status bar again.
    m_countPanel->setFixedSize(m_countPanel->fontMetrics().horizontalAdvance(countText(999)) + 8,
                               m_countPanel->sizeHint().height());
    statusBar->addPermanentWidget(m_countPanel);
    // Shows the first findings straight away.
    update();
}

void ReadabilityWarnings::placeBeside(const QLabel *label, QLabel *mark) const
{
    const QRect beside = label->geometry();
    const auto leading = m_leading.find(label);
    // A visible leading widget pushes the mark past its own right edge; otherwise the mark follows
    // the label. For a right edge of 120 and a centre of 30, the mark goes to x 125 and y 24.
    const int right = leading != m_leading.end() && !leading->second->isHidden() ? leading->second->geometry().right()
                                                                                  : beside.right();
    mark->move(right + 1 + kMarkGap, beside.center().y() - kMarkSize / 2);
}

void ReadabilityWarnings::setLeadingMark(int line, QWidget *leading)
{
    // Finds the label through its mark, since m_besideLabels maps labels to marks. A line without
    // a mark gives null, which matches no entry.
    const auto found = std::find_if(m_besideLabels.begin(), m_besideLabels.end(),
                                    [this, line](const auto &entry) { return entry.second == mark(line); });
    // Nothing happens for a null widget or for a line that has no mark.
    if (!leading || found == m_besideLabels.end())
        return;
    const auto *label = static_cast<const QLabel *>(found->first);
    m_leading[label] = leading;
    m_leadingLabels[leading] = label;
    // Filtering the leading widget lets its showing, hiding, moving and resizing place the mark
    // again.
    leading->installEventFilter(this);
    placeBeside(label, found->second);
}

bool ReadabilityWarnings::eventFilter(QObject *watched, QEvent *event)
{
    // Marks are checked first, so events on a mark never reach the label branches below.
    const auto mark = m_markLines.find(watched);
    if (mark != m_markLines.end()) {
        // A left-button release opens the menu and is consumed. A right click arrives as a
        // ContextMenu event, which the DefaultContextMenu policy allows.
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                popUpMenu(mark->second, mouse->globalPosition().toPoint());
                return true;
            }
        } else if (event->type() == QEvent::ContextMenu) {
            popUpMenu(mark->second, static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    const auto leading = m_leadingLabels.find(watched);
    if (leading != m_leadingLabels.end()
        && (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move || type == QEvent::Resize)) {
        // Every label in m_leadingLabels was taken from m_besideLabels, so at() finds its mark.
        placeBeside(leading->second, m_besideLabels.at(leading->second));
        return QObject::eventFilter(watched, event);
    }
    // Here the watched object is the label itself, and only its moves and resizes place the mark
    // again.
    if (type == QEvent::Resize || type == QEvent::Move) {
        const auto found = m_besideLabels.find(watched);
        if (found != m_besideLabels.end())
            placeBeside(static_cast<QLabel *>(watched), found->second);
    }
    return QObject::eventFilter(watched, event);
}

QLabel *ReadabilityWarnings::mark(int line) const
{
    const auto found = m_marks.find(line);
    return found == m_marks.end() ? nullptr : found->second;
}

QString ReadabilityWarnings::countText(int count)
{
    // Zero gives an empty text, which leaves the status panel blank.
    return count == 0 ? QString() : QStringLiteral("Пар с низким контрастом: %1").arg(count);
}

QMenu *ReadabilityWarnings::markMenu(int line)
{
    QLabel *owner = mark(line);
    const std::optional<ContrastProposal> proposal =
        proposeContrastFix(m_document, line, MinimumReadableContrast, m_labelsFollowPanel());
    const bool warnedHere = std::any_of(m_findings.begin(), m_findings.end(),
                                        [line](const ReadabilityFinding &f) { return f.decidingLine == line; });
    // Returns no menu, so the click does nothing, when the line has no mark, or when there is no
    // proposal and the line is not warned under a vision other than Normal.
    if (!owner || (!proposal && !(warnedHere && m_vision != Vision::Normal)))
        return nullptr;
    auto *menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("ContrastMenu%1").arg(line));
    // Deleted on close, so every click builds a fresh menu from the current document.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!proposal) {
        // Warned as the chosen vision sees it: the fix works for normal vision.
        QAction *reads = menu->addAction(QStringLiteral("При обычном зрении «%1» читается").arg(slotCaption(line)));
        reads->setObjectName(QStringLiteral("ReadsForNormalVision"));
        reads->setEnabled(false);
        return menu;
    }
    // Each offer shows a swatch of the first change's new colour and, after a tab in the menu's
    // shortcut column, its contrast after the change. The changes are copied into the action's
    // lambda, so it keeps them.
    auto offer = [this, menu](const QString &text, std::vector<ColourChange> changes, const char *name) {
        QAction *action = menu->addAction(colourSwatch(changes.front().afterRgb, QSize(16, 16)),
                                          text + QLatin1Char('\t') + contrastText(changes.front().ratioAfter));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, changes] { emit changesChosen(changes); });
    };
    if (proposal->fix) {
        // The fix comes first in the list, followed by the accompanying changes in the order
        // proposed.
        std::vector<ColourChange> changes{*proposal->fix};
        QString text = QStringLiteral("Исправить контраст");
        QStringList apart;
        for (const ColourChange &change : proposal->alongside) {
            changes.push_back(change);
            apart << quotedCaption(change.line);
        }
        // The states the line is in stay apart: the other lines moved are named.
        if (!apart.isEmpty())
            text += QStringLiteral(" (и %1)").arg(apart.join(QStringLiteral(", ")));
        offer(text, changes, "FixContrast");
        return menu;
    }
    // Reached when there is a proposal but no fix: the line is named as having no colour that
    // reads on every background at once.
    QAction *none = menu->addAction(QStringLiteral("Ни один цвет «%1» не читается на всех фонах сразу").arg(slotCaption(line)));
    none->setObjectName(QStringLiteral("NoFixingColour"));
    none->setEnabled(false);
    // When the proposal can move the other colour of the pair instead, that is offered as the only
    // action.
    if (proposal->counterpartMove)
        offer(QStringLiteral("Изменить «%1»").arg(slotCaption(proposal->counterpartMove->line)), {*proposal->counterpartMove},
              "MoveCounterpart");
    return menu;
}

void ReadabilityWarnings::popUpMenu(int line, const QPoint &globalPos)
{
    if (QMenu *menu = markMenu(line))
        menu->popup(globalPos);
}

void ReadabilityWarnings::setVision(Vision vision)
{
    // The same vision again leaves nothing to recompute.
    if (m_vision == vision)
        return;
    m_vision = vision;
    update();
}

void ReadabilityWarnings::update()
{
    const bool labelsFollow = m_labelsFollowPanel();
    // The findings are computed from the colours as the chosen vision sees them.
    collectReadabilityFindings(m_document, labelsFollow, m_findings, seenBy(m_vision));
    // What "Исправить весь контраст" works on: normal vision's pairs, and the states alike.
    m_notes = hoverReadabilityNotes(m_document, seenBy(m_vision));
    // Under a vision other than Normal, fixability is taken from normal-vision findings computed
    // separately, so a pair that is low only under, say, protanopia does not by itself make the
    // skin fixable.
    const bool fixable = !(m_vision == Vision::Normal ? m_findings : readabilityFindings(m_document, labelsFollow)).empty()
        || !statesAlikeFindings(m_document).empty();
    // When nothing changed since the last shown state, no widget is touched and findingsChanged is
    // not emitted.
    if (m_findings == m_shown && m_notes == m_shownNotes && m_vision == m_shownVision && fixable == m_fixable)
        return;
    m_fixable = fixable;
    m_shown = m_findings;
    m_shownNotes = m_notes;
    m_shownVision = m_vision;

    // Under a vision each line says which: "... (дейтеранопия)".
    const QString seenAs = m_vision == Vision::Normal ? QString()
                                                      : QStringLiteral(" (%1)").arg(visionCaption(m_vision).toLower());
    // Each mark's tooltip lists its warnings first, then its hover-only notes.
    for (const auto &[line, mark] : m_marks) {
        QStringList lines;
        for (const ReadabilityFinding &finding : m_findings) {
            if (finding.decidingLine == line)
                lines << readabilityWarning(finding) + seenAs;
        }
        const bool warned = !lines.isEmpty();
        // A text shown on its background only under the pointer: said, not counted.
        for (const ReadabilityFinding &note : m_notes) {
            if (note.decidingLine == line)
                lines << QStringLiteral("Только при наведении: ") + readabilityWarning(note) + seenAs;
        }
        const QString tip = lines.join(QLatin1Char('\n'));
        if (mark->toolTip() != tip)
            mark->setToolTip(tip);
        // The warning picture goes to a line with any real finding; a line with notes alone gets
        // the note picture.
        const QPixmap &picture = warned ? m_warningPicture : m_notePicture;
        // Comparing cache keys avoids setting the same pixmap again.
        if (mark->pixmap().cacheKey() != picture.cacheKey())
            mark->setPixmap(picture);
        // The mark shows when it has any line to say and hides when it has none; setVisible is
        // called only when that differs.
        if (mark->isHidden() == !lines.isEmpty())
            mark->setVisible(!lines.isEmpty());
    }
    // The count covers findings only; notes are not counted.
    const QString count = countText(int(m_findings.size()));
    if (m_countPanel->text() != count)
        m_countPanel->setText(count);
    emit findingsChanged();
}

} // namespace vsc
