#pragma once

#include "PreviewScene.h"
#include "XPBar.h"
#include "XPMenuPainter.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

// What the preview shows: its two panels as painted, and what painting alone does not show
// (the popup menu's colours, the hot-track colours, the fonts).
struct PreviewState
{
    QImage groupBox;
    QImage labels;
    QList<vsc::ColorValue> colours;
    QStringList faces;

    bool operator==(const PreviewState &other) const
    {
        return groupBox == other.groupBox && labels == other.labels && colours == other.colours
            && faces == other.faces;
    }
    bool operator!=(const PreviewState &other) const { return !(*this == other); }
};

inline PreviewState previewState(const vsc::PreviewScene &scene)
{
    using namespace vsc;
    PreviewState state;
    state.groupBox = scene.groupBox()->grab().toImage();
    state.labels = scene.labelsPanel()->grab().toImage();
    for (int role = 0; role < 7; ++role)
        state.colours << scene.menuPainter()->color(XPMenuPainter::ColorRole(role));
    state.colours << scene.bar1()->hotTrackColor() << scene.bar2()->hotTrackColor();
    for (int t = 0; t < PreviewScene::FontTargetCount; ++t) {
        const auto target = PreviewScene::FontTarget(t);
        state.faces << scene.fontFace(target) << QString::number(scene.fontColor(target));
    }
    return state;
}
