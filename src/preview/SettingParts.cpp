/*
 * Finds the rectangles in the window that one setting line paints, so that they can be outlined.
 * parts() walks the binding table's pass targets and then its menu targets for the line and turns
 * each into rectangles taken from the scene's widgets, mapped into the window's coordinates. Menu
 * colours are laid out inside a picture of the menu, which menuPicturePlace() positions. It then
 * joins rows that touch one under another and, for font lines, texts whose outlines would overlap.
 * A font target also pulls in the texts of every element that follows its font.
 */
#include "SettingParts.h"

#include "NavPaneToolPanel.h"
#include "NavPanelHeader.h"
#include "PreviewBinding.h"
#include "PreviewLabel.h"
#include "PreviewScene.h"
#include "Readability.h"
#include "SkinSlots.h"
#include "XPBar.h"
#include "XPMenuPainter.h"
#include "XPPopupMenu.h"
#include "XPProgressBar.h"

#include <QWidget>

#include <functional>

namespace vsc {

namespace {

using E = PreviewBinding::Element;
using F = PreviewScene::FontTarget;

// Between the menu picture and the preview.
constexpr int kMenuGap = 4;

} // namespace

// The scene is held by reference and the window by pointer, and parts() reads both on every call,
// so both must outlive this object.
SettingParts::SettingParts(PreviewScene &scene, const QWidget *window, int outlineWidth)
    : m_scene(scene), m_window(window), m_outlineWidth(outlineWidth)
{
}

// Nothing is cached: the list is built from the widgets' present geometry, so it holds only until
// the preview's layout changes.
QVector<SettingParts::Part> SettingParts::parts(int line) const
{
    QVector<Part> rects;
    // `value`: the colour the part is filled with, where it is one colour line's.
    auto add = [this, &rects, line](const QWidget *widget, const QRect &r,
                                    std::optional<ColorValue> value = std::nullopt) {
        // A missing widget, an empty rectangle or a widget hidden somewhere between it and
        // m_window gives no part, so hidden elements get no outline.
        if (!widget || r.isEmpty() || !widget->isVisibleTo(m_window))
            return;
        std::optional<QRgb> fill;
        // Only a part tied to a colour gets a fill value; text and hot-track parts keep none.
        if (value)
            fill = countedRgb(line, *value);
        // Only the top-left corner is mapped, since widget coordinates are not scaled; mapTo needs
        // m_window to be an ancestor of the widget.
        rects.append({QRect(widget->mapTo(m_window, r.topLeft()), r.size()), fill});
    };
    // Every rectangle of the list gets the same fill value.
    auto addAll = [&add](const QWidget *widget, const QVector<QRect> &list,
                         std::optional<ColorValue> value = std::nullopt) {
        for (const QRect &r : list)
            add(widget, r, value);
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
        // Any other font target is a label the scene looks up; a target with no label adds
        // nothing.
        default:
            if (PreviewLabel *label = m_scene.label(target))
                add(label, label->rect());
            break;
        }
        // Followers are visited with the same part, colour or face. The recursion ends only if no
        // target follows itself through the chain, since visited targets are not marked.
        for (F follower : m_scene.fontFollowers(target, part))
            addTexts(follower, part);
    };

    auto addTarget = [&](const PreviewBinding::Target &target) {
        switch (target.element) {
        case E::ToolPanel: {
            // The table's role is cast to the element's own colour-role enum, so it must be a
            // value of that enum.
            const auto role = NavPaneToolPanel::ColorRole(target.role);
            add(m_scene.toolPanel(), m_scene.toolPanel()->colorPartRect(role),
                m_scene.toolPanel()->color(role));
            break;
        }
        case E::Bar1:
        case E::Bar2: {
            // Both bars take one path; only the bar picked differs.
            XPBar *bar = target.element == E::Bar1 ? m_scene.bar1() : m_scene.bar2();
            const auto role = XPBar::ColorRole(target.role);
            addAll(bar, bar->colorPartRects(role), bar->color(role));
            break;
        }
        // Hot-track areas are outlined without a fill value.
        case E::Bar1HotTrack:
            addAll(m_scene.bar1(), m_scene.bar1()->hotTrackRects());
            break;
        case E::Bar2HotTrack:
            addAll(m_scene.bar2(), m_scene.bar2()->hotTrackRects());
            break;
        case E::BottomHeaderFrom:
            // Both gradient ends cover the whole header, each with its own colour, so the From and
            // To lines outline the same rectangle. The progress bar's ends below work the same
            // way.
            add(m_scene.bottomHeader(), m_scene.bottomHeader()->rect(),
                m_scene.bottomHeader()->colorFrom());
            break;
        case E::BottomHeaderTo:
            add(m_scene.bottomHeader(), m_scene.bottomHeader()->rect(),
                m_scene.bottomHeader()->colorTo());
            break;
        case E::ProgressFrom:
            add(m_scene.progressBar(), m_scene.progressBar()->rect(),
                m_scene.progressBar()->barColorFrom());
            break;
        case E::ProgressTo:
            add(m_scene.progressBar(), m_scene.progressBar()->rect(),
                m_scene.progressBar()->barColorTo());
            break;
        case E::ContainerBound:   // held only
            break;
        case E::Menu: {
            // Menu parts bypass add(). They are given in the picture's coordinates, not a
            // widget's, so they are only shifted by the picture's top-left corner and get no
            // visibility test.
            const XPPopupMenu *menu = m_scene.popupMenu();
            const auto role = XPMenuPainter::ColorRole(target.role);
            const QRect place = menuPicturePlace();
            // The fill is worked out once for all rectangles of the role.
            const std::optional<QRgb> fill = countedRgb(line, m_scene.menuPainter()->color(role));
            for (const QRect &r : menu->colorPartRects(role, menu->hoverShowing(role), place.size()))
                rects.append({r.translated(place.topLeft()), fill});
            break;
        }
        case E::FontColor:
            // For font targets, target.role holds a FontTarget, not a colour role.
            addTexts(F(target.role), PreviewScene::FontPart::Color);
            break;
        case E::FontFace:
            addTexts(F(target.role), PreviewScene::FontPart::Face);
            break;
        }
    };

    // Each table fills count and is filtered the same way: only targets of this line that are
    // marked painted give parts.
    int count = 0;
    const PreviewBinding::Target *targets = PreviewBinding::passTargets(&count);
    for (int i = 0; i < count; ++i) {
        if (targets[i].line == line && targets[i].painted)
            addTarget(targets[i]);
    }
    // Menu targets are read after pass targets, so their parts come last in the list the merge
    // walks.
    targets = PreviewBinding::menuTargets(&count);
    for (int i = 0; i < count; ++i) {
        if (targets[i].line == line && targets[i].painted)
            addTarget(targets[i]);
    }

    // Rows one under the other (a bar's items) share one outline.
    QVector<Part> merged;
    // Only neighbours in list order are compared, so rows join only when added one after another,
    // as a bar's item list gives them. Example: (0,10,100x20) and (0,30,100x20) with the same
    // fill: bottom 29 + 1 == 30, so they become (0,10,100x40).
    for (const Part &part : rects) {
        if (!merged.isEmpty()) {
            Part &last = merged.back();
            if (last.rect.left() == part.rect.left() && last.rect.width() == part.rect.width()
                && last.rect.bottom() + 1 == part.rect.top() && last.fill == part.fill) {
                last.rect.setBottom(part.rect.bottom());
                continue;
            }
        }
        merged.append(part);
    }
    // Texts so close that the outline of one would run over the other (labels one under the
    // other in a tall face) share one outline around both.
    const int w = m_outlineWidth;
    // Only font lines are joined. The scan restarts after each join, because a grown rectangle may
    // now reach parts already passed. It stops after a pass that joins nothing, and since each
    // join removes one part, it stops after at most n-1 joins.
    for (bool joined = skinSlot(line).kind == SlotKind::Font; joined;) {
        joined = false;
        for (qsizetype i = 0; i < merged.size() && !joined; ++i) {
            for (qsizetype j = i + 1; j < merged.size() && !joined; ++j) {
                Part &a = merged[i];
                const Part &b = merged[j];
                // Example: w = 2, a is (0,0,50x10) with bottom 9, and b starts at y 11 overlapping
                // a horizontally. a grown by 2 reaches bottom 11 and meets b, so the two are
                // joined.
                if (a.fill == b.fill && (a.rect.adjusted(-w, -w, w, w).intersects(b.rect)
                                         || b.rect.adjusted(-w, -w, w, w).intersects(a.rect))) {
                    // a keeps its index and b is removed. The loops stop as soon as joined is set,
                    // so the references a and b are not used after remove().
                    a.rect = a.rect.united(b.rect);
                    merged.remove(j);
                    joined = true;
                }
            }
        }
    }
    return merged;
}

// The picture's right edge lies kMenuGap pixels left of the group box, and its top is the tool
// panel's top in the window plus the panel header's height. Example: group box left 300, menu
// width 180: left = 300 - 4 - 180 = 116. The group box geometry is in its parent's coordinates, so
// x matches window coordinates when that parent is m_window.
QRect SettingParts::menuPicturePlace() const
{
    const XPPopupMenu *menu = m_scene.popupMenu();
    const QSize size = menu->sizeHint();   // the size it takes when it opens
    const QWidget *preview = m_scene.groupBox();
    const QPoint panelTop = m_scene.toolPanel()->mapTo(m_window, QPoint(0, 0));
    return QRect(QPoint(preview->geometry().left() - kMenuGap - size.width(),
                        panelTop.y() + NavPaneToolPanel::HeaderHeight),
                 size);
}

} // namespace vsc
