#include "ReadabilityWarnings.h"

#include "SkinDocument.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStatusBar>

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
    triangle.moveTo(kMarkSize / 2.0, 0.5);
    triangle.lineTo(kMarkSize - 0.5, kMarkSize - 0.5);
    triangle.lineTo(0.5, kMarkSize - 0.5);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1.0));
    p.setBrush(QColor(0xFF, 0xD0, 0x20));
    p.drawPath(triangle);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int x = kMarkSize / 2;
    p.fillRect(x, 4, 1, 5, Qt::black);
    p.fillRect(x, 10, 1, 1, Qt::black);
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
    const QPixmap picture = warningPicture();
    for (const ReadabilityPair &pair : readabilityPairs()) {
        const int line = pair.decidingLine;
        QLabel *label = labelForLine(line);
        if (!label || m_marks.count(line))
            continue;
        auto *mark = new QLabel(label->parentWidget());
        mark->setObjectName(QStringLiteral("ContrastWarning%1").arg(line));
        mark->setPixmap(picture);
        mark->setFixedSize(kMarkSize, kMarkSize);
        mark->hide();
        m_marks[line] = mark;
        // The label grows for a moment when a click on the preview shows it in bold.
        m_besideLabels[label] = mark;
        label->installEventFilter(this);
        placeBeside(label, mark);
    }

    m_countPanel = new QLabel(statusBar);
    m_countPanel->setObjectName(QStringLiteral("StatusPanel1"));
    // A fixed size keeps a new count from laying out the whole status bar again.
    m_countPanel->setFixedSize(m_countPanel->fontMetrics().horizontalAdvance(countText(999)) + 8,
                               m_countPanel->sizeHint().height());
    statusBar->addPermanentWidget(m_countPanel);
    update();
}

void ReadabilityWarnings::placeBeside(const QLabel *label, QLabel *mark)
{
    const QRect beside = label->geometry();
    mark->move(beside.right() + 1 + kMarkGap, beside.center().y() - kMarkSize / 2);
}

bool ReadabilityWarnings::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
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
    return count == 0 ? QString() : QStringLiteral("Пар с низким контрастом: %1").arg(count);
}

void ReadabilityWarnings::update()
{
    collectReadabilityFindings(m_document, m_labelsFollowPanel(), m_findings);
    if (m_findings == m_shown)
        return;
    m_shown = m_findings;

    for (const auto &[line, mark] : m_marks) {
        QStringList lines;
        for (const ReadabilityFinding &finding : m_findings) {
            if (finding.decidingLine == line)
                lines << readabilityWarning(finding);
        }
        const QString tip = lines.join(QLatin1Char('\n'));
        if (mark->toolTip() != tip)
            mark->setToolTip(tip);
        if (mark->isHidden() == !lines.isEmpty())
            mark->setVisible(!lines.isEmpty());
    }
    const QString count = countText(int(m_findings.size()));
    if (m_countPanel->text() != count)
        m_countPanel->setText(count);
}

} // namespace vsc
