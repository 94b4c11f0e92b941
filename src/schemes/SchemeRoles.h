#pragma once

#include "ColourScheme.h"

#include <array>

namespace vsc {

// Which role of each format's scheme feeds a colour line of the skin. A cell names one role, or
// several separated by "|" (the first the scheme has wins); an empty cell means no role of that
// format fits, and the skin generator gives the line its colour.
struct SchemeLineRoles
{
    int line;
    const char *kde;
    const char *gtk;
    const char *windows;
};

// The 44 colour lines, indexed from 0 for line 1.
const std::array<SchemeLineRoles, 44> &schemeLineRoles();

// The cell of one format in a row.
const char *schemeRolesOf(const SchemeLineRoles &row, SchemeFormat format);

// The roles of a format that are not line colours themselves: the surface a colour with alpha
// is laid on, and the accent that seeds the generator.
struct SchemeFormatRoles
{
    const char *base;
    const char *accent;
};
SchemeFormatRoles schemeFormatRoles(SchemeFormat format);

// Whether the scheme's file gives a colour of a role the table reads (a line's, the base or the
// accent); the desktop's fallbacks that the reader fills in (line 0) do not count.
bool givesTableColour(const ColourScheme &scheme);

} // namespace vsc
