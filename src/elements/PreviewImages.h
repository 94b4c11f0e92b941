#pragma once

#include <QPixmap>
#include <QVector>

namespace vsc {

// The pictures of the preview, drawn in code.
class PreviewImages
{
public:
    // Pictures of `ImageList1`, 16 x 16, by index.
    enum ToolImage { Redo = 0, Undo = 1, NewDocument = 2, OpenFolder = 3, Save = 4, Print = 5 };
    static constexpr int ToolImageCount = 6;

    // `ImageList1`: the tool bar's and the menu's pictures.
    static QVector<QPixmap> toolImages();
    // `ilMSN2`: the XP bars' roll button, 15 x 15: 0 collapsed (chevrons down), 1 expanded.
    static QVector<QPixmap> rollImages();
    // The 32 x 32 icon of the "Документ" bar.
    static QPixmap documentIcon();
    // 16 x 16 pictures of the bottom strip: formatting status and saving status.
    static QPixmap formattingStatus();
    static QPixmap savingStatus();
};

} // namespace vsc
