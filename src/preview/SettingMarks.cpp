#include "SettingMarks.h"

#include "NavPaneToolPanel.h"
#include "NavPanelHeader.h"
#include "PreviewBinding.h"
#include "PreviewLabel.h"
#include "PreviewScene.h"
#include "Readability.h"
#include "XPBar.h"
#include "XPMenuPainter.h"
#include "XPPopupMenu.h"
#include "XPProgressBar.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <array>

namespace vsc {

namespace {

using F = PreviewScene::FontTarget;

// The colours around a part are read every this many pixels along its rings.
constexpr int kSampleStep = 3;
// Between the note and the sides of the preview and the top of the tool panel's body.
constexpr int kNoteInset = 8;

// The four edges of an outline just outside `part`; the top and bottom edges run over the
// corners.
std::array<QRect, 4> edgesAround(const QRect &part)
{
    constexpr int w = SettingMarks::OutlineWidth;
    const QRect r = part.adjusted(-w, -w, w, w);
    return {QRect(r.left(), r.top(), r.width(), w),
            QRect(r.left(), r.bottom() - w + 1, r.width(), w),
            QRect(r.left(), r.top() + w, w, r.height() - 2 * w),
            QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w)};
}

// The dashes along an edge: 6 pixels drawn, 3 left out.
void addDashes(QRegion &region, const QRect &edge)
{
    constexpr int dash = 6, gap = 3;
    const bool across = edge.width() > edge.height();
    const int length = across ? edge.width() : edge.height();
    for (int at = 0; at < length; at += dash + gap) {
        const int run = std::min(dash, length - at);
        region += across ? QRect(edge.left() + at, edge.top(), run, edge.height())
                         : QRect(edge.left(), edge.top() + at, edge.width(), run);
    }
}

// Draws the outlines. Its mask is the dashes themselves, so it covers nothing else and lets
// what lies between them show; it lets the pointer through.
class MarksOverlay : public QWidget
{
public:
    explicit MarksOverlay(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Not opaque, though it fills its dashes: an opaque widget's mask would be cut out of
        // the region every element below it paints, making their painting dearer.
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    void setMarks(const QVector<SettingMarks::Mark> &marks)
    {
        m_marks = marks;
        if (m_marks.isEmpty()) {
            hide();
            return;
        }
        QRegion dashes;
        for (const SettingMarks::Mark &mark : m_marks) {
            for (const QRect &edge : edgesAround(mark.rect))
                addDashes(dashes, edge);
        }
        // A mask that shrinks has Qt repaint the parent there, but not the opaque elements
        // below (the tool panel, the headers, the status bar), which would keep the old
        // dashes: hidden first, the old outline is given back to all that lies below it.
        hide();
        setMask(dashes);
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The mask leaves the dashes of each edge.
        QPainter p(this);
        const QRect dirty = event->rect();
        for (const SettingMarks::Mark &mark : std::as_const(m_marks)) {
            for (const QRect &edge : edgesAround(mark.rect)) {
                if (edge.intersects(dirty))
                    p.fillRect(edge, mark.color);
            }
        }
    }

private:
    QVector<SettingMarks::Mark> m_marks;
};

// The popup menu drawn in its current colours, with one item shown under the pointer.
class MenuPicture : public QWidget
{
public:
    MenuPicture(const XPPopupMenu &menu, QWidget *parent)
        : QWidget(parent)
        , m_menu(menu)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    void setHovered(int index)
    {
        if (m_hovered == index)
            return;
        m_hovered = index;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_menu.paintMenu(p, rect(), m_hovered);
    }

private:
    const XPPopupMenu &m_menu;
    int m_hovered = -1;
};

// The pixels read around an outline: from the part's edge to just outside the outline.
QRegion sampledRing(const QRect &rect)
{
    const int out = SettingMarks::OutlineWidth + 1;
    return QRegion(rect.adjusted(-out, -out, out, out))
        .subtracted(QRegion(rect.adjusted(2, 2, -2, -2)));
}

} // namespace

SettingMarks::SettingMarks(PreviewScene &scene, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_scene(scene)
    , m_window(window)
    , m_parts(scene, window, OutlineWidth)
{
    auto *menuPicture = new MenuPicture(*scene.popupMenu(), window);
    menuPicture->setObjectName(QStringLiteral("SettingMenuPicture"));
    menuPicture->hide();
    m_menuPicture = menuPicture;

    m_note = new QLabel(unshownNote(), window);
    m_note->setObjectName(QStringLiteral("SettingNote"));
    m_note->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_note->setFocusPolicy(Qt::NoFocus);
    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setMargin(4);
    m_note->setFrameShape(QFrame::Box);
    m_note->setAutoFillBackground(true);
    m_note->setForegroundRole(QPalette::ToolTipText);
    m_note->setBackgroundRole(QPalette::ToolTipBase);
    m_note->hide();

    m_overlay = new MarksOverlay(window);
    m_overlay->setObjectName(QStringLiteral("SettingMarks"));
    m_overlay->setGeometry(window->rect());
    m_overlay->hide();
    window->installEventFilter(this);

    // Parts move and change while marked: bars roll, labels follow their fonts.
    connect(scene.toolPanel(), &NavPaneToolPanel::changed, this, &SettingMarks::scheduleRefresh);
    connect(scene.menuPainter(), &XPMenuPainter::changed, this, [this] {
        if (m_menuPicture->isVisible())
            m_menuPicture->update();
        scheduleRefresh();
    });
    connect(scene.bottomHeader(), &NavPanelHeader::changed, this, &SettingMarks::scheduleRefresh);
    connect(scene.progressBar(), &XPProgressBar::changed, this, &SettingMarks::scheduleRefresh);
    for (XPBar *bar : {scene.bar1(), scene.bar2()}) {
        connect(bar, &XPBar::changed, this, &SettingMarks::scheduleRefresh);
        bar->installEventFilter(this);
    }
    for (int t = 0; t < PreviewScene::FontTargetCount; ++t) {
        if (PreviewLabel *label = scene.label(F(t)))
            label->installEventFilter(this);
    }
}

SettingMarks::~SettingMarks() = default;

void SettingMarks::watch(QWidget *widget, int line)
{
    m_watched.insert(widget, line);
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, [this](QObject *gone) { m_watched.remove(gone); });
}

QString SettingMarks::unshownNote()
{
    return QStringLiteral("Предпросмотр не показывает эту настройку");
}

int SettingMarks::markedLine() const
{
    return m_hoverLine >= 0 ? m_hoverLine : m_focusLine;
}

bool SettingMarks::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = m_watched.constFind(watched);
    if (found != m_watched.constEnd()) {
        const int line = found.value();
        switch (event->type()) {
        case QEvent::Enter:
            setHoverLine(line);
            break;
        case QEvent::Leave:
            if (m_hoverLine == line)
                setHoverLine(-1);
            break;
        case QEvent::FocusIn:
            setFocusLine(line);
            break;
        case QEvent::FocusOut:
            // A picker's own drop-down list takes the focus for a moment; it stays marked.
            if (m_focusLine == line
                && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                setFocusLine(-1);
            break;
        case QEvent::Hide:
            if (m_hoverLine == line)
                setHoverLine(-1);
            if (m_focusLine == line)
                setFocusLine(-1);
            break;
        default:
            break;
        }
    } else if (watched == m_window) {
        if (event->type() == QEvent::Resize)
            m_overlay->setGeometry(m_window->rect());
    } else if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
        m_resample = true;
        scheduleRefresh();
    }
    return QObject::eventFilter(watched, event);
}

void SettingMarks::setHoverLine(int line)
{
    m_hoverLine = line;
    if (markedLine() != m_shownLine)
        refresh();
}

void SettingMarks::setFocusLine(int line)
{
    m_focusLine = line;
    if (markedLine() != m_shownLine)
        refresh();
}

void SettingMarks::scheduleRefresh()
{
    if (m_refreshScheduled || (m_shownLine < 0 && markedLine() < 0))
        return;
    m_refreshScheduled = true;
    QTimer::singleShot(0, this, [this] {
        if (m_refreshScheduled)
            refresh();
    });
}

QVector<QRect> SettingMarks::partRects(int line) const
{
    QVector<QRect> rects;
    for (const Part &part : m_parts.parts(line))
        rects.append(part.rect);
    return rects;
}

bool SettingMarks::showsMenu(int line)
{
    int count = 0;
    const PreviewBinding::Target *targets = PreviewBinding::menuTargets(&count);
    for (int i = 0; i < count; ++i) {
        if (targets[i].line == line)
            return true;
    }
    return false;
}

void SettingMarks::showMenuPicture(int line)
{
    int role = -1;
    int count = 0;
    const PreviewBinding::Target *targets = PreviewBinding::menuTargets(&count);
    for (int i = 0; i < count; ++i) {
        if (targets[i].line == line)
            role = targets[i].role;
    }
    if (role < 0) {
        m_menuPicture->hide();
        return;
    }
    const XPPopupMenu *menu = m_scene.popupMenu();
    m_menuPicture->setGeometry(m_parts.menuPicturePlace());
    static_cast<MenuPicture *>(m_menuPicture)->setHovered(
        menu->hoverShowing(XPMenuPainter::ColorRole(role)));
    if (m_menuPicture->isHidden()) {
        // Below the marks, above whatever it covers beside the preview.
        m_menuPicture->raise();
        m_menuPicture->show();
        if (!m_overlay->isHidden())
            m_overlay->raise();
    }
}

void SettingMarks::showNote(int line)
{
    if (line < 0 || PreviewBinding::showsLine(line)) {
        m_note->hide();
        return;
    }
    // Over the top of the tool panel's body, across the preview.
    const QRect preview = m_scene.groupBox()->geometry();
    const QPoint panelTop = m_scene.toolPanel()->mapTo(m_window, QPoint(0, 0));
    const int width = preview.width() - 2 * kNoteInset;
    m_note->setGeometry(preview.left() + kNoteInset, panelTop.y() + NavPaneToolPanel::HeaderHeight + kNoteInset,
                        width, m_note->heightForWidth(width));
    m_note->raise();
    m_note->show();
}

QColor SettingMarks::standOutColor(const QVector<QRgb> &around)
{
    static const QRgb candidates[] = {
        0xFF00FF, 0x000000, 0xFFFFFF, 0xFFFF00, 0x00FFFF, 0xFF0000, 0x0000FF,
    };
    QRgb best = candidates[0];
    double bestWorst = -1.0;
    for (QRgb candidate : candidates) {
        double worst = 21.0;
        for (QRgb colour : around)
            worst = std::min(worst, contrastRatio(candidate, colour & 0xFFFFFF));
        if (worst > bestWorst) {
            bestWorst = worst;
            best = candidate;
        }
    }
    return QColor::fromRgb(best);
}

QColor SettingMarks::colorAround(const QRect &rect) const
{
    QSet<QRgb> seen;
    QVector<QRgb> around;
    const QRect inside = rect.adjusted(1, 1, -2, -2);
    const int out = OutlineWidth + 1;
    const QRect outside = rect.adjusted(-out, -out, out - 1, out - 1);
    for (const Source &source : m_sources) {
        const QPoint origin = source.widget->mapTo(m_window, QPoint(0, 0));
        auto sample = [&](int x, int y) {
            const QPoint at = QPoint(x, y) - origin;
            if (!source.image.rect().contains(at))
                return;
            const QRgb pixel = source.image.pixel(at);
            if (qAlpha(pixel) == 0)
                return;
            const QRgb colour = pixel & 0xFFFFFF;
            if (!seen.contains(colour)) {
                seen.insert(colour);
                around.append(colour);
            }
        };
        for (const QRect &ring : {inside, outside}) {
            if (ring.width() <= 0 || ring.height() <= 0)
                continue;
            for (int x = ring.left(); x <= ring.right(); x += kSampleStep) {
                sample(x, ring.top());
                sample(x, ring.bottom());
            }
            for (int y = ring.top(); y <= ring.bottom(); y += kSampleStep) {
                sample(ring.left(), y);
                sample(ring.right(), y);
            }
        }
    }
    return standOutColor(around);
}

void SettingMarks::refresh()
{
    m_refreshScheduled = false;
    const int line = markedLine();
    showMenuPicture(line);
    showNote(line);

    const QVector<Part> found = line >= 0 ? m_parts.parts(line) : QVector<Part>();
    QVector<Mark> marks;
    bool resample = m_resample || line != m_shownLine || found.size() != m_marks.size();
    for (int i = 0; !resample && i < found.size(); ++i)
        resample = found[i].rect != m_marks[i].rect;
    if (!resample) {
        // The same parts in new colours: a mark keeps its colour while it still stands out
        // from the part. Reading the screen again costs about as much as the change itself.
        marks = m_marks;
        // Texts: a new text colour leaves what lies around their rows as it was.
        for (int i = 0; !resample && i < found.size(); ++i) {
            resample = found[i].fill
                && contrastRatio(marks[i].color.rgb() & 0xFFFFFF, *found[i].fill) < MinimumMarkContrast;
        }
    }
    if (resample) {
        marks.clear();
        sampleAround(found);
        for (const Part &part : found)
            marks.append({part.rect, colorAround(part.rect)});
        m_sources.clear();
    }
    m_resample = false;
    m_shownLine = line;

    const bool same = std::equal(marks.cbegin(), marks.cend(), m_marks.cbegin(), m_marks.cend(),
                                 [](const Mark &a, const Mark &b) {
                                     return a.rect == b.rect && a.color == b.color;
                                 });
    if (same)
        return;
    m_marks = marks;
    showMarks();
}

void SettingMarks::setVision(Vision vision)
{
    if (m_vision == vision)
        return;
    m_vision = vision;
    if (!m_marks.isEmpty())
        showMarks();
}

void SettingMarks::showMarks()
{
    // The outlines are seen as the preview is, but chosen to stand out from it as shown.
    QVector<Mark> seen = m_marks;
    for (Mark &mark : seen)
        mark.color = QColor::fromRgb(simulateVision(m_vision, mark.color.rgb()));
    static_cast<MarksOverlay *>(m_overlay)->setMarks(seen);
}

void SettingMarks::sampleAround(const QVector<Part> &found)
{
    // Draw what lies around the outlines, without them: only the rings that are read.
    QRegion rings;
    for (const Part &part : found)
        rings += sampledRing(part.rect);
    m_sources.clear();
    for (QWidget *widget : {m_scene.groupBox(), m_scene.labelsPanel(), m_menuPicture}) {
        if (!widget->isVisibleTo(m_window))
            continue;
        const QRegion inWidget = rings.translated(-widget->pos()) & widget->rect();
        if (inWidget.isEmpty())
            continue;
        QImage &image = m_renders[widget];
        if (image.size() != widget->size())
            image = QImage(widget->size(), QImage::Format_ARGB32_Premultiplied);
        // What the widgets leave unpainted (a few rows along the preview's bottom) stays
        // clear and is not read.
        image.fill(Qt::transparent);
        widget->render(&image, inWidget.boundingRect().topLeft(), inWidget);
        m_sources.append({widget, image});
    }
}

} // namespace vsc
