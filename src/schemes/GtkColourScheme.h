#pragma once

#include "ColourScheme.h"

namespace vsc {

// Reads the @define-color declarations of a GTK 3 style sheet (gtk.css) and resolves each to a
// colour as GTK 3 does: #rgb, #rrggbb (and Pango's longer hex forms), rgb(), rgba(), X11's
// colour names, references to other @names, shade(), mix(), alpha(), lighter() and darker().
// Every other rule is skipped. A sheet whose only content is an @import of a compiled
// resource is reported as such.
ColourScheme readGtkColourScheme(const QByteArray &bytes);

} // namespace vsc
