#include "SkinRoles.h"

namespace vsc {

namespace {

using R = ColourRole;
constexpr TonalPalette P = TonalPalette::Primary;
constexpr TonalPalette S = TonalPalette::Secondary;
constexpr TonalPalette T = TonalPalette::Tertiary;
constexpr TonalPalette V = TonalPalette::NeutralVariant;
constexpr TonalPalette N = TonalPalette::Neutral;

// Every gradient but the progress bar's runs from light to dark, as in the default skin.
// A dark skin is dark throughout, the tool panel (15 to 18) too: its caption, light there,
// does not read on the header buttons' fixed pale hover face, which it shows on only under
// the pointer (a note, not a warning). The popup menu (34 to 40) has a fixed white face and
// black items, so its colours are light in both. The text lines take their tone as a start:
// the contrast fix then moves each to the nearest colour that reads.
const std::array<RoleRule, 44> kRules = {{
    {1, R::Surface, V, 0.93, 0.40},
    {2, R::GradientEnd, P, 0.82, 0.32},
    {3, R::Hover, S, 0.99, 0.52},
    {4, R::Hover, P, 0.89, 0.42},
    {5, R::Selection, S, 0.88, 0.34},
    {6, R::Selection, P, 0.74, 0.26},
    {7, R::Separator, P, 0.60, 0.70},
    {8, R::Separator, V, 0.90, 0.46},
    {9, R::Separator, V, 0.82, 0.38},
    {10, R::Border, P, 0.36, 0.62},
    {11, R::Header, P, 0.62, 0.50},
    {12, R::Header, P, 0.42, 0.34},
    {13, R::Separator, S, 0.66, 0.52},
    {14, R::Separator, S, 0.44, 0.36},
    {15, R::Surface, V, 0.95, 0.34},
    {16, R::GradientEnd, P, 0.84, 0.27},
    {17, R::Surface, V, 0.97, 0.38},
    {18, R::GradientEnd, P, 0.86, 0.30},
    {19, R::Border, V, 0.86, 0.38},
    {20, R::Surface, N, 0.96, 0.24},
    {21, R::Border, N, 0.99, 0.42},
    {22, R::Selection, S, 0.87, 0.36},
    {23, R::Accent, P, 0.55, 0.72, 20},
    {24, R::Hover, S, 0.90, 0.32},
    {25, R::Border, P, 0.45, 0.80, 20},
    {26, R::Surface, N, 0.99, 0.32},
    {27, R::GradientEnd, S, 0.92, 0.26},
    {28, R::Separator, V, 0.84, 0.40},
    {29, R::Header, T, 0.62, 0.50},
    {30, R::Header, T, 0.42, 0.34},
    {31, R::Text, N, 0.22, 0.92},
    {32, R::Text, P, 0.38, 0.86},
    {33, R::Text, P, 0.48, 0.94},
    {34, R::Accent, S, 0.82, 0.82},
    {35, R::Accent, T, 0.74, 0.74},
    {36, R::Accent, P, 0.58, 0.58},
    {37, R::Selection, P, 0.88, 0.88},
    {38, R::Border, P, 0.55, 0.55},
    {39, R::Separator, N, 0.62, 0.62},
    {40, R::Shadow, V, 0.78, 0.78},
    {41, R::Text, P, 0.40, 0.90},
    {42, R::Progress, T, 0.64, 0.64},
    {43, R::Progress, T, 0.86, 0.84},
    {44, R::Border, N, 0.55, 0.60},
}};

} // namespace

const std::array<RoleRule, 44> &roleRules()
{
    return kRules;
}

const char *roleName(ColourRole role)
{
    switch (role) {
    case R::Surface: return "surface";
    case R::GradientEnd: return "gradient end";
    case R::Header: return "header";
    case R::Text: return "text";
    case R::Accent: return "accent";
    case R::Hover: return "hover";
    case R::Selection: return "selection";
    case R::Border: return "border";
    case R::Separator: return "separator";
    case R::Shadow: return "shadow";
    case R::Progress: return "progress";
    }
    return "";
}

} // namespace vsc
