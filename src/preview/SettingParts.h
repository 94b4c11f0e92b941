#pragma once

#include <QRect>
#include <QRgb>
#include <QVector>

#include <optional>

class QWidget;

namespace vsc {

class PreviewScene;

// Where the parts a setting's line paints lie in the preview now, read from the binding table
// and the scene's elements: the areas a colour fills (with that colour, where it is the line's
// alone) and the texts a font face or colour shows, the texts of the elements that follow the
// font included. The popup menu's colours lie in a picture of the menu beside the preview.
class SettingParts
{
public:
    struct Part
    {
        QRect rect;                 // in the window's coordinates
        std::optional<QRgb> fill;   // the colour the part is filled with, where known
    };

    // window: the widget whose coordinates the parts are given in (the main window's client
    // area, which holds the preview). `outlineWidth`: texts closer than this share one part.
    SettingParts(PreviewScene &scene, const QWidget *window, int outlineWidth);

    // The parts of `line`; rows one under the other and texts whose outlines would overlap are
    // joined into one part.
    QVector<Part> parts(int line) const;

    // Where the picture of the popup menu lies: to the left of the preview, at the top of the
    // tool panel's body, in the size the menu takes when it opens.
    QRect menuPicturePlace() const;

private:
    PreviewScene &m_scene;
    const QWidget *m_window;
    int m_outlineWidth;
};

} // namespace vsc
