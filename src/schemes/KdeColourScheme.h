#pragma once

#include "ColourScheme.h"

namespace vsc {

// Reads a KDE colour scheme (*.colors): the colour sets Window, View, Button, Selection,
// Header and Tooltip with their BackgroundNormal, BackgroundAlternate, Foreground* and
// Decoration* keys, the [WM] title bar colours, and [General] Name. Values are "r,g,b" or
// "r,g,b,a". A missing key falls back as KDE's own colour scheme does: to KDE's default of its
// set, a Header key first to the Window set's; a missing [WM] key to the header's colours.
ColourScheme readKdeColourScheme(const QByteArray &bytes);

} // namespace vsc
