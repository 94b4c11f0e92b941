#include "ClientArea.h"

#include "PreviewScene.h"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace vsc {

namespace {

constexpr int StatusHeight = 19;
// From the preview's left edge to the area's right edge.
constexpr int PreviewColumn = ClientArea::NaturalWidth - PreviewScene::DefaultLeft;
// What a second preview adds to the left of the first.
constexpr int SecondPreviewWidth = PreviewScene::Width + 8;
// The settings as they are laid out: the "Цвета" group and its margins.
constexpr QSize SettingsSize(PreviewScene::DefaultLeft, 697);

} // namespace

ClientArea::ClientArea(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ClientArea"));
    m_messageArea = new QWidget(this);
    m_messageArea->hide();
    m_messageArea->installEventFilter(this);

    m_settingsScroll = new QScrollArea(this);
    m_settingsScroll->setObjectName(QStringLiteral("SettingsScroll"));
    m_settingsScroll->setFrameShape(QFrame::NoFrame);
    m_settingsHolder = new QWidget;
    m_settingsHolder->setFixedSize(SettingsSize);
    m_settingsScroll->setWidget(m_settingsHolder);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    relayout();
}

void ClientArea::setPreviewParts(const std::vector<QWidget *> &parts)
{
    m_previewParts = parts;
    relayout();
}

void ClientArea::setSecondPreview(const std::vector<QWidget *> &parts, bool shown)
{
    m_secondParts = parts;
    m_secondShown = shown;
    relayout();
}

// How large the area may become: as large as it is, plus what the screen's available area
// leaves around the window. Unbounded before the window is on a screen.
QSize ClientArea::room() const
{
    const QWidget *top = window();
    constexpr int unbounded = std::numeric_limits<int>::max() / 4;
    if (!top->isVisible() || !top->screen())
        return QSize(unbounded, unbounded);
    const QRect available = top->screen()->availableGeometry();
    const QRect frame = top->frameGeometry();
    return size() + QSize(available.width() - frame.width(), available.height() - frame.height());
}

void ClientArea::relayout()
{
    const int bar = m_messageArea->isVisibleTo(this) ? m_messageArea->sizeHint().height() : 0;
    const int second = m_secondShown ? SecondPreviewWidth : 0;
    const QSize room = this->room();
    const int width = std::max(NaturalWidth, std::min(NaturalWidth + second, room.width()));
    const int height = std::max(NaturalHeight, std::min(NaturalHeight + bar, room.height()));
    setFixedSize(width, height);

    const int previewLeft = width - PreviewColumn;
    for (QWidget *part : m_previewParts)
        part->move(previewLeft, part->y());
    for (QWidget *part : m_secondParts)
        part->move(previewLeft - SecondPreviewWidth, part->y());
    // The settings have what the previews leave.
    const int column = previewLeft - second;
    m_messageArea->setGeometry(0, 0, column, bar);
    m_settingsScroll->setGeometry(0, bar, column, height - StatusHeight - bar);
    m_statusBar->setGeometry(0, height - StatusHeight, width, StatusHeight);
    keepWindowOnScreen();
}

// A window that grew past the screen's bottom or right edge moves back onto it.
void ClientArea::keepWindowOnScreen()
{
    QWidget *top = window();
    if (!top->isVisible() || !top->screen())
        return;
    top->adjustSize();
    const QRect available = top->screen()->availableGeometry();
    const QRect frame = top->frameGeometry();
    const QPoint moved(std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width())),
                       std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height())));
    if (moved != frame.topLeft())
        top->move(moved);
}

bool ClientArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_messageArea && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        relayout();
    return QWidget::eventFilter(watched, event);
}

} // namespace vsc
