#pragma once

#include "SkinPackage.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <vector>

namespace vsc {

// Exit codes of vorim-skin.
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;   // a skin with an error, or a file that could not be read or written
constexpr int ExitUsage = 2;

// Prints "vorim-skin: " and the text as one line on standard error.
void printFailure(const QString &text);

// check: the findings of every file on standard output, as text or as one JSON array.
int checkSkins(const QStringList &files, bool json, std::FILE *out = stdout);

// The PNG file name for a skin in a gallery folder: the file name without ".vrk", plus ".png".
QString galleryFileName(const QString &skin);

// render: each skin's preview as a PNG.
struct RenderJob
{
    QString skin;
    QString png;
};
struct RenderRequest
{
    std::vector<RenderJob> jobs;
    std::optional<QString> picture;
    bool toolBarPicture = false;   // the preview's tool bar drawn on the picture
    QString vision;                // a name of the colour library's visions; empty: normal
};

// pack: the package folder folder/info.name with Info.ini, View.vrk and PanBg.bmp; the
// starting gradient when no picture is given.
struct PackRequest
{
    QString skin;
    QString folder;
    SkinPackageInfo info;
    std::optional<QString> picture;
};

} // namespace vsc

// render and pack draw with the editor's windows, so they live in a module of their own
// (VORIM_SKIN_WINDOW_MODULE), which vorim-skin loads only for them: check starts without the
// graphical libraries. Each makes the QApplication it needs.
#define VORIM_SKIN_WINDOW_MODULE "vorim-skin-windows"
extern "C" {
int vorimSkinRender(int &argc, char **argv, const vsc::RenderRequest &request);
int vorimSkinPack(int &argc, char **argv, const vsc::PackRequest &request);
}
using VorimSkinRender = decltype(&vorimSkinRender);
using VorimSkinPack = decltype(&vorimSkinPack);
