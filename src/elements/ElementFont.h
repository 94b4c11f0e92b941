#pragma once

#include "ColorText.h"
#include "DeviceFont.h"
#include "SkinSlots.h"

#include <QFont>
#include <QString>

#include <algorithm>
#include <cmath>

namespace vsc {

// The font of a preview element as the skin sets it: face, size, weight and colour.
struct ElementFont
{
    QString face;
    int pointSize = 8;
    bool bold = false;
    ColorValue color = 0;

    bool operator==(const ElementFont &o) const
    {
        return face == o.face && pointSize == o.pointSize && bold == o.bold && color == o.color;
    }
    bool operator!=(const ElementFont &o) const { return !(*this == o); }

    QFont toQFont() const
    {
        QFont f(face);
        f.setPointSize(pointSize);
        f.setBold(bold);
        return f;
    }

    // The font as the preview draws it: the size in pixels at 96 dpi, as on the skin's desktop,
    // in the face the screen's pixel ratio draws it with.
    QFont toPixelFont() const
    {
        QFont f = toQFont();
        f.setPixelSize(std::max(1, int(std::lround(pointSize * 96.0 / 72.0))));
        return fontForScreen(f);
    }
};

} // namespace vsc
