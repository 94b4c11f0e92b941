#pragma once

#include "ColorText.h"

#include <QString>

#include <array>

namespace vsc {

enum class SlotKind { Name, Colour, Font };

// One line of a skin: what it means, its default and the editor control that edits it.
// Texts are UTF-8.
struct SkinSlot
{
    int line;
    const char *id;           // slot identifier, "ButtonColorFrom"
    SlotKind kind;
    const char *group;        // caption of the editor group holding its picker ("" for line 0)
    const char *label;        // caption of the label beside the picker
    const char *labelName;    // object name of that label
    const char *picker;       // object name of the picker ("" for line 0)
    const char *defaultText;
};

constexpr int SkinLineCount = 59;
constexpr int FirstColourLine = 1;
constexpr int LastColourLine = 44;
constexpr int FirstFontLine = 45;
constexpr int MainFontLastCopy = 49;   // lines 45 to 49 all hold the main font

// Face names longer than this are cut, as the desktop's font records hold no more.
constexpr qsizetype MaxFaceLength = 31;

// The 59 rows, indexed by line.
const std::array<SkinSlot, SkinLineCount> &skinSlots();

// The row of a line, or null for a line past the table (a skin may have more lines than it).
inline const SkinSlot *findSkinSlot(int line)
{
    return line >= 0 && line < SkinLineCount ? &skinSlots()[size_t(line)] : nullptr;
}
// The row of a line of the table; a line past it throws std::out_of_range rather than read
// past the table. Look a line of a document up with findSkinSlot.
inline const SkinSlot &skinSlot(int line)
{
    return skinSlots().at(size_t(line));
}

// The default of a colour line as a value (lines 1 to 44).
ColorValue slotDefaultColor(int line);

// A setting's caption as the editor's label shows it (one label of the form ends in a blank);
// in the quotes of the editor's messages («Основной цвет») and of the command-line tool's
// ("Основной цвет").
QString slotCaption(int line);
QString quotedCaption(int line);
QString toolQuotedCaption(int line);

} // namespace vsc
