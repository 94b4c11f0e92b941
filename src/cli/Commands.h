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

// render: each skin's preview as a PNG. Needs a QApplication.
struct RenderJob
{
    QString skin;
    QString png;
};
int renderSkins(const std::vector<RenderJob> &jobs, const std::optional<QString> &picture);

// The PNG file name for a skin in a gallery folder: the file name without ".vrk", plus ".png".
QString galleryFileName(const QString &skin);

// pack: the package folder folder/info.name with Info.ini, View.vrk and PanBg.bmp; the
// starting gradient when no picture is given. Needs a QApplication.
int packSkin(const QString &skin, const QString &folder, const SkinPackageInfo &info,
             const std::optional<QString> &picture);

} // namespace vsc
