#pragma once

#include <array>

namespace vsc {

// A mark that shows a state (the active frame, the checked frame) against the face it sits on:
// WCAG's contrast for the parts of a control.
constexpr double MarkContrast = 3.0;

// What a colour line of a skin is, for the generator.
enum class ColourRole {
    Surface,      // a face things are drawn on, or the start of its gradient
    GradientEnd,  // the far end of a surface's gradient
    Header,       // a header bar without text on it
    Text,
    Accent,       // a mark in the seed's colour: a checked frame, the menu's picture strip
    Hover,        // a face under the pointer
    Selection,    // a selected or checked face
    Border,
    Separator,
    Shadow,
    Progress,
};

// The tonal palettes of a generated skin; each variant gives them their hues and chromas
// (variantPalettes in SkinPalettes.h).
enum class TonalPalette { Primary, Secondary, Tertiary, NeutralVariant, Neutral };

// How one colour line is made: its role, its palette and its OKLCH lightness in a light and
// in a dark skin; and, for a mark that shows a state, the line it must stand out from (at
// 3:1) or -1.
struct RoleRule
{
    int line;
    ColourRole role;
    TonalPalette palette;
    double lightTone;
    double darkTone;
    int standsOutFrom = -1;
};

// The rules of lines 1 to 44, in line order.
const std::array<RoleRule, 44> &roleRules();

// "surface", "gradient end", ...: the role's name in the documentation.
const char *roleName(ColourRole role);

} // namespace vsc
