#pragma once

#include "ColourScheme.h"

namespace vsc {

// Reads a Windows theme (*.theme), in UTF-16 with a byte-order mark, UTF-8 with one, or the
// ANSI code page (Windows-1251): the "Name=R G B" keys of [Control Panel\Colors] and
// [Theme] DisplayName. As Windows does without them, GradientActiveTitle and
// GradientInactiveTitle fall back to the plain title colours, MenuHilight to Hilight and
// MenuBar to Menu.
ColourScheme readWindowsTheme(const QByteArray &bytes);

} // namespace vsc
