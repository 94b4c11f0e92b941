#pragma once

#include "ColorText.h"
#include "SkinSlots.h"

#include <QFont>
#include <QString>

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
};

} // namespace vsc
