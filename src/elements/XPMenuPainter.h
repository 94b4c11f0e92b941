#pragma once

#include "ColorText.h"

#include <QColor>
#include <QObject>

#include <array>

namespace vsc {

// The colours an XP-style popup menu is drawn with; one painter can serve several menus.
class XPMenuPainter : public QObject
{
    Q_OBJECT

public:
    enum class ColorRole { CheckedImageBack, CheckedImageBackSelected, ImageBackground,
                           SelectionFrameBrush, SelectionFramePen, Separator, Shadow };

    explicit XPMenuPainter(QObject *parent = nullptr);

    ColorValue color(ColorRole role) const;
    void setColor(ColorRole role, ColorValue value);

    // The colour to draw with; a value that names no plain colour draws the role's default.
    QColor qColor(ColorRole role) const;

signals:
    void changed();   // once per setColor() that changed a value

private:
    std::array<ColorValue, 7> m_colors{};
};

} // namespace vsc
