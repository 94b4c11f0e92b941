/*
 * Binds the skin document's numbered lines to the preview scene through two constant tables, one
 * for the scene's elements and fonts and one for the menu painter, each entry naming a line, an
 * element and a colour role or font target. The constructor records the colour every entry shows
 * at start, in table order, so restoreStart can walk the same tables in step and put those colours
 * back. apply reads one line and sets a colour or a face, telling whether it changed, stayed or
 * could not be read. applySlot applies one line and throws on an unreadable colour; applyAll
 * applies every entry, and settle repeats applyAll until nothing changes. In every walk the menu
 * table comes after the other.
 */
#include "PreviewBinding.h"

#include "NavPaneToolPanel.h"
#include "NavPanelHeader.h"
#include "PlatformError.h"
#include "PreviewScene.h"
#include "SkinDocument.h"
#include "XPBar.h"
#include "XPContainer.h"
#include "XPMenuPainter.h"
#include "XPProgressBar.h"

#include <algorithm>

namespace vsc {

namespace {

using E = PreviewBinding::Element;
using F = PreviewScene::FontTarget;

// A font target travels in the role field of a Target, so font colour and face entries share the
// field that colour entries use for their role.
constexpr int font(F target) { return int(target); }

// The scene holds these colours in its elements and paints nothing with them: the tool panel's
// button, divider, header-start and splitter colours belong to parts of a navigation pane that
// the scene leaves out, the bars hold a separator colour they do not draw, and the container has
// no bound lines switched on.
constexpr bool Held = false;

// The targets, in order. Lines 1 to 18 go to the tool panel's colours, lines 19 to 28
// to the first bar and then to the second, each in line order.
constexpr PreviewBinding::Target kPass[] = {
    {1, E::ToolPanel, 0, Held}, {2, E::ToolPanel, 1, Held}, {3, E::ToolPanel, 2, Held},
    {4, E::ToolPanel, 3, Held}, {5, E::ToolPanel, 4, Held}, {6, E::ToolPanel, 5, Held},
    {7, E::ToolPanel, 6, Held}, {8, E::ToolPanel, 7, Held}, {9, E::ToolPanel, 8, Held},
    {10, E::ToolPanel, 9}, {11, E::ToolPanel, 10, Held}, {12, E::ToolPanel, 11},
    {13, E::ToolPanel, 12, Held}, {14, E::ToolPanel, 13, Held}, {15, E::ToolPanel, 14},
    {16, E::ToolPanel, 15}, {17, E::ToolPanel, 16}, {18, E::ToolPanel, 17},
    {19, E::Bar1, 0}, {20, E::Bar1, 1}, {21, E::Bar1, 2}, {22, E::Bar1, 3}, {23, E::Bar1, 4},
    {24, E::Bar1, 5}, {25, E::Bar1, 6}, {26, E::Bar1, 7}, {27, E::Bar1, 8}, {28, E::Bar1, 9, Held},
    {19, E::Bar2, 0}, {20, E::Bar2, 1}, {21, E::Bar2, 2}, {22, E::Bar2, 3}, {23, E::Bar2, 4},
    {24, E::Bar2, 5}, {25, E::Bar2, 6}, {26, E::Bar2, 7}, {27, E::Bar2, 8}, {28, E::Bar2, 9, Held},
    {29, E::BottomHeaderFrom, 0}, {30, E::BottomHeaderTo, 0},
    {31, E::FontColor, font(F::ToolPanel)},
    {32, E::FontColor, font(F::Bar1Item)}, {32, E::FontColor, font(F::Bar2Item)},
    {33, E::Bar1HotTrack, 0}, {33, E::Bar2HotTrack, 0},
    {41, E::FontColor, font(F::Bar1Header)}, {41, E::FontColor, font(F::Bar2Header)},
    {42, E::ProgressFrom, 0}, {43, E::ProgressTo, 0}, {44, E::ContainerBound, 0, Held},
    {45, E::FontFace, font(F::ObicniiText)}, {45, E::FontFace, font(F::Label59)},
    {45, E::FontFace, font(F::Label55)}, {45, E::FontFace, font(F::Label56)},
    {50, E::FontFace, font(F::ScrollBox)},
    {51, E::FontFace, font(F::ToolPanel)},
    {52, E::FontFace, font(F::Bar1Item)}, {52, E::FontFace, font(F::Bar2Item)},
    {54, E::FontFace, font(F::ToolBar)},
    {55, E::FontFace, font(F::StatusBar2)},
    {56, E::FontFace, font(F::Label57)},
    {57, E::FontFace, font(F::Label58)}, {57, E::FontFace, font(F::Label60)},
    {57, E::FontFace, font(F::Label61)},
    {58, E::FontFace, font(F::Bar1Header)}, {58, E::FontFace, font(F::Bar2Header)},
};

// The menu painter's colours, lines 34 to 40.
constexpr PreviewBinding::Target kMenu[] = {
    {34, E::Menu, 0}, {35, E::Menu, 1}, {36, E::Menu, 2}, {37, E::Menu, 3},
    {38, E::Menu, 4}, {39, E::Menu, 5}, {40, E::Menu, 6},
};

} // namespace

PreviewBinding::PreviewBinding(const SkinDocument &document, PreviewScene &scene)
    : m_document(document)
    , m_scene(scene)
{
    // One start colour per entry, the pass table first and then the menu table; restoreStart
    // depends on this count and order. Font face entries record 0, since shownColor gives no
    // colour for them.
    for (const Target &target : kPass)
        m_startColors.push_back(shownColor(target));
    for (const Target &target : kMenu)
        m_startColors.push_back(shownColor(target));
}

void PreviewBinding::restoreStart()
{
    // The iterator moves on for every entry, the skipped font entries too, so each entry meets the
    // colour recorded for it.
    auto color = m_startColors.cbegin();
    auto restore = [this, &color](const Target &target) {
        const ColorValue start = *color++;
        // Font colours go back with the fonts.
        if (target.element != E::FontColor && target.element != E::FontFace && shownColor(target) != start)
            setShownColor(target, start);
    };
    for (const Target &target : kPass)
        restore(target);
    for (const Target &target : kMenu)
        restore(target);
    // Font faces and font colours go back through the scene in one call, after all the colours.
    m_scene.restoreStartFonts();
}

bool PreviewBinding::showsLine(int line)
{
    auto painted = [line](const Target &target) { return target.line == line && target.painted; };
    return std::any_of(std::begin(kPass), std::end(kPass), painted)
        || std::any_of(std::begin(kMenu), std::end(kMenu), painted);
}

// Hands out the table itself with its entry count, so callers walk the same order the binding
// uses.
const PreviewBinding::Target *PreviewBinding::passTargets(int *count)
{
    *count = int(std::size(kPass));
    return kPass;
}

const PreviewBinding::Target *PreviewBinding::menuTargets(int *count)
{
    *count = int(std::size(kMenu));
    return kMenu;
}

ColorValue PreviewBinding::shownColor(const Target &target) const
{
    // Each case reads the value the scene shows now; a font face has no colour and falls out of
    // the switch to 0.
    switch (target.element) {
    case E::ToolPanel: return m_scene.toolPanel()->color(NavPaneToolPanel::ColorRole(target.role));
    case E::Bar1: return m_scene.bar1()->color(XPBar::ColorRole(target.role));
    case E::Bar2: return m_scene.bar2()->color(XPBar::ColorRole(target.role));
    case E::Bar1HotTrack: return m_scene.bar1()->hotTrackColor();
    case E::Bar2HotTrack: return m_scene.bar2()->hotTrackColor();
    case E::BottomHeaderFrom: return m_scene.bottomHeader()->colorFrom();
    case E::BottomHeaderTo: return m_scene.bottomHeader()->colorTo();
    case E::ProgressFrom: return m_scene.progressBar()->barColorFrom();
    case E::ProgressTo: return m_scene.progressBar()->barColorTo();
    case E::ContainerBound: return m_scene.container()->boundColor();
    case E::Menu: return m_scene.menuPainter()->color(XPMenuPainter::ColorRole(target.role));
    case E::FontColor: return m_scene.fontColor(F(target.role));
    case E::FontFace: break;
    }
    return 0;
}

PreviewBinding::Outcome PreviewBinding::apply(const Target &target)
{
    // An empty view stands for both a blank line and a line the document does not have.
    const QStringView text = m_document.line(target.line);
    if (target.element == E::FontFace) {
        // An empty or missing font line leaves the fonts as they are.
        if (text.isEmpty())
            return Outcome::Unchanged;
        // The scene decides how a face is cut and whether it differs; compare what it shows.
        const QString before = m_scene.font(F(target.role)).face;
        m_scene.setFontFace(F(target.role), text);
        // Setting "Tahoma" on a target that already shows Tahoma gives Unchanged, as does a face
        // the scene keeps as it was.
        return m_scene.font(F(target.role)).face == before ? Outcome::Unchanged : Outcome::Changed;
    }

    // A line that is not a colour gives Failed and leaves the element showing what it showed.
    const std::optional<ColorValue> parsed = tryParseColor(text);
    if (!parsed)
        return Outcome::Failed;
    return setColor(target, *parsed);
}

PreviewBinding::Outcome PreviewBinding::setColor(const Target &target, ColorValue value)
{
    // Comparing first means Changed is reported only when the shown colour really moves, which
    // settle uses to stop.
    if (shownColor(target) == value)
        return Outcome::Unchanged;   // every setter would ignore it
    setShownColor(target, value);
    return Outcome::Changed;
}

void PreviewBinding::setShownColor(const Target &target, ColorValue value)
{
    // Mirrors shownColor case by case; a font face has no colour to set and is left alone.
    switch (target.element) {
    case E::ToolPanel:
        m_scene.toolPanel()->setColor(NavPaneToolPanel::ColorRole(target.role), value);
        break;
    case E::Bar1:
        m_scene.bar1()->setColor(XPBar::ColorRole(target.role), value);
        break;
    case E::Bar2:
        m_scene.bar2()->setColor(XPBar::ColorRole(target.role), value);
        break;
    case E::Bar1HotTrack:
        m_scene.bar1()->setHotTrackColor(value);
        break;
    case E::Bar2HotTrack:
        m_scene.bar2()->setHotTrackColor(value);
        break;
    case E::BottomHeaderFrom:
        m_scene.bottomHeader()->setColorFrom(value);
        break;
    case E::BottomHeaderTo:
        m_scene.bottomHeader()->setColorTo(value);
        break;
    case E::ProgressFrom:
        m_scene.progressBar()->setBarColorFrom(value);
        break;
    case E::ProgressTo:
        m_scene.progressBar()->setBarColorTo(value);
        break;
    case E::ContainerBound:
        m_scene.container()->setBoundColor(value);
        break;
    case E::Menu:
        m_scene.menuPainter()->setColor(XPMenuPainter::ColorRole(target.role), value);
        break;
    case E::FontColor:
        m_scene.setFontColor(F(target.role), value);
        break;
    case E::FontFace:
        break;
    }
}

void PreviewBinding::applySlot(int line)
{
    auto applyFrom = [this, line](const auto &targets) {
        for (const Target &target : targets) {
            // Entries earlier in the tables stay set when a later one of the same line throws.
            if (target.line == line && apply(target) == Outcome::Failed)
                throw PlatformError::invalidInteger(m_document.line(line));
        }
    };
    applyFrom(kPass);
    applyFrom(kMenu);
}

int PreviewBinding::applyAll(bool *changed)
{
    bool any = false;
    int failed = -1;
    // A failed entry does not stop the walk: all entries are still applied, and failed keeps the
    // first failing line in table order, or -1 when none fails.
    auto applyEach = [this, &any, &failed](const auto &targets) {
        for (const Target &target : targets) {
            const Outcome outcome = apply(target);
            if (outcome == Outcome::Failed && failed < 0)
                failed = target.line;
            any = any || outcome == Outcome::Changed;
        }
    };
    applyEach(kPass);
    applyEach(kMenu);
    // changed may be null when the caller wants only the failed line.
    if (changed)
        *changed = any;
    return failed;
}

int PreviewBinding::settle()
{
    // A few passes settle any skin; the bound only guards against a loop.
    int failed = -1;
    bool changed = true;
    // When passes 1 and 2 change something and pass 3 changes nothing, the loop ends after pass 3;
    // when all four change something, it ends anyway and returns the fourth pass's failed line.
    for (int pass = 0; changed && pass < 4; ++pass)
        failed = applyAll(&changed);
    return failed;
}

} // namespace vsc
