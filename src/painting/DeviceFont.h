#pragma once

#include <QFont>

namespace vsc {

// The font to draw `font` with on a device of `devicePixelRatio` device pixels per pixel, so that
// a text at twice the size looks like the 1x text scaled up, only sharper. Where the face has
// no glyphs at the needed device size:
// - beyond 1x, MS Sans Serif, a face of bitmap strikes only (13, 16 and 20 px), is drawn in
//   Tahoma, whose metrics match it;
// - at any ratio, bold Tahoma above its bold strikes (16 px), where the bold file holds only
//   the regular outlines, is drawn from the regular outlines made bold by Qt (synthetic bold),
//   on the regular face's advance widths.
// Any other font is returned unchanged.
QFont fontForPixelRatio(const QFont &font, qreal devicePixelRatio);

// fontForPixelRatio at the application's device pixel ratio (the screen's, or the scale the
// program was started with).
QFont fontForScreen(const QFont &font);

} // namespace vsc
