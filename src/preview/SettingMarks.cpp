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
#include <QPainter>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace vsc {

namespace {

using E = PreviewBinding::Element;
using F = PreviewScene::FontTarget;

// How far from the outline the colours around a part are read.
constexpr int kSampleStep = 3;
// Between the menu picture and the preview.
constexpr int kMenuGap = 4;

// Draws the outlines; lets the pointer through to what lies below.
class MarksOverlay : public QWidget
{
public:
    MarksOverlay(const SettingMarks &marks, QWidget *parent)
        : QWidget(parent)
        , m_marks(marks)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_marks.marks().isEmpty())
            return;
        QPainter p(this);
        for (const SettingMarks::Mark &mark : m_marks.marks()) {
            p.setPen(QPen(mark.color, SettingMarks::OutlineWidth, Qt::DashLine, Qt::FlatCap,
                          Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            // A 2 px pen centred one pixel outside the part covers the two pixels around it.
            p.drawRect(QRectF(mark.rect).adjusted(-1, -1, 1, 1));
        }
    }

private:
    const SettingMarks &m_marks;
};

// The pixels an outline around `rect` covers, and one more on each side.
QRegion ringAround(const QRect &rect)
{
    const int out = SettingMarks::OutlineWidth + 1;
    return QRegion(rect.adjusted(-out, -out, out, out))
        .subtracted(QRegion(rect.adjusted(1, 1, -1, -1)));
}

} // namespace

SettingMarks::SettingMarks(PreviewScene &scene, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_scene(scene)
    , m_window(window)
{
    m_menuPicture = new QLabel(window);
    m_menuPicture->setObjectName(QStringLiteral("SettingMenuPicture"));
    m_menuPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_menuPicture->hide();

    // Always shown and empty when nothing is marked: showing or hiding a widget over the
    // whole window would repaint all of it.
    m_overlay = new MarksOverlay(*this, window);
    m_overlay->setObjectName(QStringLiteral("SettingMarks"));
    m_overlay->setGeometry(window->rect());
    m_overlay->raise();
    m_overlay->show();
    window->installEventFilter(this);

    // Parts move and change while marked: bars roll, labels follow their fonts.
    connect(scene.toolPanel(), &NavPaneToolPanel::changed, this, &SettingMarks::scheduleRefresh);
    connect(scene.menuPainter(), &XPMenuPainter::changed, this, &SettingMarks::scheduleRefresh);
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
    auto add = [this, &rects](const QWidget *widget, const QRect &r) {
        if (widget && !r.isEmpty() && widget->isVisibleTo(m_window))
            rects.append(QRect(widget->mapTo(m_window, r.topLeft()), r.size()));
    };
    auto addAll = [&add](const QWidget *widget, const QVector<QRect> &list) {
        for (const QRect &r : list)
            add(widget, r);
    };

    // The texts an element shows in its font, and those of the elements that follow it.
    std::function<void(F, PreviewScene::FontPart)> addTexts = [&](F target,
                                                                  PreviewScene::FontPart part) {
        switch (target) {
        case F::ScrollBox:   // shows no text of its own
            break;
        case F::ToolBar:     // only its combo box shows text, always in the bar's font
            if (QWidget *combo = m_scene.widget(QStringLiteral("ComboBox1")))
                add(combo, combo->rect());
            break;
        case F::StatusBar2:
            if (QWidget *bar = m_scene.widget(QStringLiteral("StatusBar2")))
                add(bar, bar->rect());
            break;
        case F::ToolPanel:
            add(m_scene.toolPanel(), m_scene.toolPanel()->dropDownButtonRect());
            break;
        case F::Bar1Item:
            addAll(m_scene.bar1(), m_scene.bar1()->visibleItemRects());
            break;
        case F::Bar2Item:
            addAll(m_scene.bar2(), m_scene.bar2()->visibleItemRects());
            break;
        case F::Bar1Header:
            add(m_scene.bar1(), m_scene.bar1()->captionRect());
            break;
        case F::Bar2Header:
            add(m_scene.bar2(), m_scene.bar2()->captionRect());
            break;
        default:
            if (PreviewLabel *label = m_scene.label(target))
                add(label, label->rect());
            break;
        }
        for (F follower : m_scene.fontFollowers(target, part))
            addTexts(follower, part);
    };

    auto addTarget = [&](const PreviewBinding::Target &target) {
        switch (target.element) {
        case E::ToolPanel:
            add(m_scene.toolPanel(),
                m_scene.toolPanel()->colorPartRect(NavPaneToolPanel::ColorRole(target.role)));
            break;
        case E::Bar1:
            addAll(m_scene.bar1(), m_scene.bar1()->colorPartRects(XPBar::ColorRole(target.role)));
            break;
        case E::Bar2:
            addAll(m_scene.bar2(), m_scene.bar2()->colorPartRects(XPBar::ColorRole(target.role)));
            break;
        case E::Bar1HotTrack:
            addAll(m_scene.bar1(), m_scene.bar1()->hotTrackRects());
            break;
        case E::Bar2HotTrack:
            addAll(m_scene.bar2(), m_scene.bar2()->hotTrackRects());
            break;
        case E::BottomHeaderFrom:
        case E::BottomHeaderTo:
            add(m_scene.bottomHeader(), m_scene.bottomHeader()->rect());
            break;
        case E::ProgressFrom:
        case E::ProgressTo:
            add(m_scene.progressBar(), m_scene.progressBar()->rect());
            break;
        case E::ContainerBound:   // the container draws no bound lines
            break;
        case E::Menu: {
            const XPPopupMenu *menu = m_scene.popupMenu();
            const auto role = XPMenuPainter::ColorRole(target.role);
            const QPoint at = menuPicturePlace().topLeft();
            for (const QRect &r : menu->colorPartRects(role, menu->hoverShowing(role)))
                rects.append(r.translated(at));
            break;
        }
        case E::FontColor:
            addTexts(F(target.role), PreviewScene::FontPart::Color);
            break;
        case E::FontFace:
            addTexts(F(target.role), PreviewScene::FontPart::Face);
            break;
        }
    };

    int count = 0;
    const PreviewBinding::Target *targets = PreviewBinding::passTargets(&count);
    for (int i = 0; i < count; ++i) {
        if (targets[i].line == line)
            addTarget(targets[i]);
    }
    targets = PreviewBinding::menuTargets(&count);
    for (int i = 0; i < count; ++i) {
        if (targets[i].line == line)
            addTarget(targets[i]);
    }
    return rects;
}

QRect SettingMarks::menuPicturePlace() const
{
    XPPopupMenu *menu = m_scene.popupMenu();
    const QSize size = menu->sizeHint();
    if (menu->size() != size)
        menu->resize(size);   // the size it takes when it opens; lays out its items
    const QWidget *preview = m_scene.groupBox();
    const QPoint panelTop = m_scene.toolPanel()->mapTo(m_window, QPoint(0, 0));
    return QRect(QPoint(preview->geometry().left() - kMenuGap - size.width(),
                        panelTop.y() + NavPaneToolPanel::HeaderHeight),
                 size);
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
    if (line < 0 || !showsMenu(line)) {
        m_menuPicture->hide();
        return;
    }
    XPPopupMenu *menu = m_scene.popupMenu();
    const QRect place = menuPicturePlace();
    int role = 0;
    const PreviewBinding::Target *targets = PreviewBinding::menuTargets(&role);
    for (int i = 0; i < role; ++i) {
        if (targets[i].line == line) {
            role = targets[i].role;
            break;
        }
    }
    QImage image(place.size(), QImage::Format_RGB32);
    {
        QPainter p(&image);
        menu->paintMenu(p, QRect(QPoint(0, 0), place.size()),
                        menu->hoverShowing(XPMenuPainter::ColorRole(role)));
    }
    m_menuImage = image;
    m_menuPicture->setPixmap(QPixmap::fromImage(image));
    m_menuPicture->setGeometry(place);
    m_menuPicture->show();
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
            const QRgb colour = source.image.pixel(at) & 0xFFFFFF;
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

QRegion SettingMarks::outlineRegion() const
{
    QRegion region;
    for (const Mark &mark : m_marks)
        region += ringAround(mark.rect);
    return region;
}

void SettingMarks::refresh()
{
    m_refreshScheduled = false;
    const int line = markedLine();
    showMenuPicture(line);

    QVector<Mark> marks;
    if (line >= 0) {
        const QVector<QRect> rects = partRects(line);
        // Draw what lies under the marks once, without them.
        m_sources.clear();
        QRect all;
        for (const QRect &r : rects)
            all |= r.adjusted(-OutlineWidth - 1, -OutlineWidth - 1, OutlineWidth + 1, OutlineWidth + 1);
        for (QWidget *widget : {m_scene.groupBox(), m_scene.labelsPanel()}) {
            if (!widget->geometry().intersects(all))
                continue;
            QImage image(widget->size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            widget->render(&image);
            m_sources.append({widget, image});
        }
        if (m_menuPicture->isVisibleTo(m_window))
            m_sources.append({m_menuPicture, m_menuImage});
        for (const QRect &r : rects)
            marks.append({r, colorAround(r)});
        m_sources.clear();
    }
    m_shownLine = line;

    const bool same = std::equal(marks.cbegin(), marks.cend(), m_marks.cbegin(), m_marks.cend(),
                                 [](const Mark &a, const Mark &b) {
                                     return a.rect == b.rect && a.color == b.color;
                                 });
    if (same)
        return;
    QRegion dirty = outlineRegion();
    m_marks = marks;
    dirty += outlineRegion();
    m_overlay->update(dirty);
}

} // namespace vsc
