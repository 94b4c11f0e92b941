/*
 * Maps each of the skin's colour lines to the roles of a KDE, GTK 3 or Windows colour scheme that
 * feed it. It answers three questions on that table: which cell of a row belongs to a format,
 * which base and accent roles a format has, and whether a scheme's file gives any colour the table
 * reads. The table is private and handed out only by reference. givesTableColour combines the
 * other two functions with it, reading each cell as a list of alternatives separated by "|".
 */
#include "SchemeRoles.h"

#include "SkinSlots.h"

#include <QStringList>

namespace vsc {

namespace {

// line, KDE, GTK 3, Windows
const std::array<SchemeLineRoles, 44> kRoles = {{
    {1, "Button/BackgroundNormal", "theme_base_color", "ButtonHilight|ButtonLight"},
    {2, "Window/BackgroundNormal", "theme_bg_color", "ButtonFace"},
    {3, "Selection/BackgroundAlternate", "theme_unfocused_selected_bg_color", ""},
    {4, "Selection/BackgroundAlternate", "theme_unfocused_selected_bg_color", ""},
    {5, "Selection/BackgroundNormal", "theme_selected_bg_color", "Hilight"},
    {6, "Selection/BackgroundNormal", "theme_selected_bg_color", "Hilight"},
    {7, "Window/ForegroundInactive", "borders", "ButtonShadow"},
    {8, "Window/BackgroundAlternate", "insensitive_bg_color|theme_bg_color", "ButtonLight|ButtonFace"},
    {9, "Window/BackgroundNormal", "theme_bg_color", "ButtonFace"},
    {10, "Window/ForegroundInactive", "borders", "WindowFrame|ButtonDkShadow"},
    {11, "Header/BackgroundNormal", "wm_bg_a|wm_bg|theme_bg_color", "ActiveTitle"},
    {12, "WM/activeBackground", "wm_bg_b|wm_bg|theme_bg_color", "GradientActiveTitle"},
    {13, "Window/BackgroundAlternate", "insensitive_bg_color|theme_bg_color", "ButtonFace"},
    {14, "Window/BackgroundNormal", "theme_bg_color", "ButtonShadow"},
    {15, "Window/BackgroundNormal", "theme_bg_color", "ButtonLight|ButtonFace"},
    {16, "Window/BackgroundAlternate", "insensitive_bg_color|theme_bg_color", "ButtonFace"},
    {17, "Header/BackgroundNormal", "wm_bg_a|wm_bg|theme_bg_color", "ButtonLight|ButtonFace"},
    {18, "Header/BackgroundAlternate", "wm_bg_b|wm_bg|theme_bg_color", "ButtonShadow"},
    {19, "Window/ForegroundInactive", "borders", "ButtonShadow"},
    {20, "View/BackgroundNormal", "theme_base_color", "Window"},
    {21, "View/BackgroundAlternate", "borders", "ButtonShadow"},
    {22, "Selection/BackgroundAlternate", "theme_unfocused_selected_bg_color", "ButtonLight|ButtonFace"},
    {23, "Selection/BackgroundNormal", "theme_selected_bg_color", "Hilight"},
    {24, "Selection/BackgroundAlternate", "theme_unfocused_selected_bg_color", "ButtonLight|ButtonFace"},
    {25, "View/DecorationFocus", "theme_selected_bg_color", "Hilight"},
    {26, "Button/BackgroundNormal", "theme_bg_color", "ActiveTitle"},
    {27, "Header/BackgroundNormal", "insensitive_bg_color|theme_bg_color", "GradientActiveTitle"},
    {28, "View/ForegroundInactive", "borders|unfocused_borders", "ButtonShadow"},
    {29, "Header/BackgroundNormal", "wm_bg_a|wm_bg|theme_bg_color", "InactiveTitle"},
    {30, "WM/inactiveBackground", "wm_bg_b|wm_bg|theme_bg_color", "GradientInactiveTitle"},
    {31, "Window/ForegroundNormal", "theme_fg_color", "ButtonText|WindowText"},
    {32, "View/ForegroundNormal", "theme_text_color|theme_fg_color", "WindowText"},
    {33, "View/ForegroundLink", "link_color|theme_selected_bg_color", "HotTrackingColor"},
    {34, "Selection/BackgroundAlternate", "theme_unfocused_selected_bg_color", "ButtonLight|ButtonFace"},
    {35, "Selection/BackgroundNormal", "theme_selected_bg_color", "Hilight"},
    {36, "Window/BackgroundAlternate", "insensitive_bg_color|theme_bg_color", "Menu|ButtonFace"},
    {37, "Selection/BackgroundAlternate", "theme_unfocused_selected_bg_color", "MenuHilight|Hilight"},
    {38, "Selection/BackgroundNormal", "theme_selected_bg_color", "Hilight"},
    {39, "Window/ForegroundInactive", "borders", "ButtonShadow|GrayText"},
    {40, "", "wm_shadow", "ButtonDkShadow|ButtonShadow"},
    {41, "Header/ForegroundNormal", "wm_title|theme_fg_color", "TitleText"},
    {42, "Selection/BackgroundNormal", "theme_selected_bg_color", "Hilight"},
    {43, "Selection/BackgroundAlternate", "theme_unfocused_selected_bg_color", "GradientActiveTitle|Hilight"},
    {44, "Window/ForegroundInactive", "wm_border|borders", "WindowFrame|ButtonDkShadow"},
}};

// One row per colour line: if the range in SkinSlots grows or shrinks, the build stops here until
// the table follows. Rows are in line order, so row i is line i + 1.
static_assert(kRoles.size() == size_t(LastColourLine - FirstColourLine + 1));

} // namespace

const std::array<SchemeLineRoles, 44> &schemeLineRoles()
{
    // The table itself is a static object, so the reference stays valid for the whole run.
    return kRoles;
}

// A Windows value, and any value outside the three named ones, leaves the switch and gets the
// Windows cell.
const char *schemeRolesOf(const SchemeLineRoles &row, SchemeFormat format)
{
    switch (format) {
    case SchemeFormat::Kde:
        return row.kde;
    case SchemeFormat::Gtk:
        return row.gtk;
    case SchemeFormat::Windows:
        break;
    }
    return row.windows;
}

// The same selection as schemeRolesOf: Windows, and anything that is neither KDE nor GTK, gets
// ButtonFace and Hilight.
SchemeFormatRoles schemeFormatRoles(SchemeFormat format)
{
    switch (format) {
    case SchemeFormat::Kde:
        return {"Window/BackgroundNormal", "Selection/BackgroundNormal"};
    case SchemeFormat::Gtk:
        return {"theme_bg_color", "theme_selected_bg_color"};
    case SchemeFormat::Windows:
        break;
    }
    return {"ButtonFace", "Hilight"};
}

bool givesTableColour(const ColourScheme &scheme)
{
    auto given = [&scheme](const QString &role) {
        const SchemeColour *colour = scheme.colour(role);
        return colour && colour->line > 0;
    };
    const SchemeFormatRoles formatRoles = schemeFormatRoles(scheme.format);
    // The base and accent count as much as any line's role, so they are checked first.
    if (given(QLatin1String(formatRoles.base)) || given(QLatin1String(formatRoles.accent)))
        return true;
    for (const SchemeLineRoles &row : kRoles) {
        const QStringList roles = QString::fromLatin1(schemeRolesOf(row, scheme.format)).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        for (const QString &role : roles) {
            if (given(role))
                return true;
        }
    }
    // This is also the answer for a scheme that has colours but got all of them filled in by the
    // reader.
    return false;
}

} // namespace vsc
