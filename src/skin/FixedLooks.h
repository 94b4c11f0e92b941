#pragma once

#include <cstdint>

namespace vsc {

// What the preview draws the same whatever the skin says, where a skin colour meets it.

// The popup menu's item captions, on the selection fill (line 37) under the pointer.
constexpr std::uint32_t MenuItemTextRgb = 0x000000;
// The hover face of the tool panel's header buttons, top to bottom, under its caption (31).
constexpr std::uint32_t HeaderButtonHoverFromRgb = 0xFFF4CC;
constexpr std::uint32_t HeaderButtonHoverToRgb = 0xFFD091;
// The tool panel's face before the skin gives it one; the labels that take its font show it.
constexpr char ToolPanelStartFace[] = "Tahoma";

} // namespace vsc
