#pragma once

#include "ColorText.h"

#include <QStringView>

#include <vector>

namespace vsc {

class PreviewScene;
class SkinDocument;

// Carries skin lines into the preview. Only reads the document.
class PreviewBinding
{
public:
    // What a line sets in the preview.
    enum class Element {
        ToolPanel,       // role: NavPaneToolPanel::ColorRole
        Bar1,            // role: XPBar::ColorRole
        Bar2,
        Bar1HotTrack,
        Bar2HotTrack,
        BottomHeaderFrom,
        BottomHeaderTo,
        ProgressFrom,
        ProgressTo,
        ContainerBound,
        Menu,            // role: XPMenuPainter::ColorRole
        FontColor,       // role: PreviewScene::FontTarget
        FontFace,        // role: PreviewScene::FontTarget
    };

    struct Target
    {
        int line;
        Element element;
        int role;
        bool painted = true;   // false: the element holds the colour and paints nothing with it
    };

    PreviewBinding(const SkinDocument &document, PreviewScene &scene);

    // Sets the targets of one line from its current text, in order. A colour line that does
    // not convert throws PlatformError at that target; the targets after it keep their values.
    void applySlot(int line);

    // Every bound line, in the order of passTargets and then menuTargets. A colour line that
    // does not convert leaves its own targets as they are and the others go on. Returns the
    // first such line, or -1. When changed is given, it tells whether any target took a new
    // value; when none did, the preview already showed the document.
    int applyAll(bool *changed = nullptr);
    // applyAll until it changes nothing: an element that followed its container's font may
    // take its own face only once the container's has changed. Returns applyAll's last answer.
    int settle();

    // Puts every element back as it was when the binding was made (the scene as built): its
    // colours, its fonts and which elements follow their containers' fonts.
    void restoreStart();

    // Whether the preview paints anything with a line: false for a line no element takes and
    // for one whose elements only hold it. Lines 22 to 25 count, though only the item frames
    // the preview can switch on show them.
    static bool showsLine(int line);

    // The targets of the lines, in order: the menu's colours come last.
    static const Target *passTargets(int *count);
    static const Target *menuTargets(int *count);

private:
    enum class Outcome { Unchanged, Changed, Failed };   // Failed: a colour that does not convert

    Outcome apply(const Target &target);
    Outcome setColor(const Target &target, ColorValue value);
    ColorValue shownColor(const Target &target) const;
    void setShownColor(const Target &target, ColorValue value);

    const SkinDocument &m_document;
    PreviewScene &m_scene;
    std::vector<ColorValue> m_startColors;   // by target, the pass's then the menu's
};

} // namespace vsc
