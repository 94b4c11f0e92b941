#pragma once

#include "SkinCheck.h"
#include "SkinGenerator.h"
#include "SkinLocks.h"
#include "SkinPackage.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace vsc {

// Exit codes of vorim-skin.
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;   // a skin with an error, or a file that could not be read or written
constexpr int ExitUsage = 2;

// Prints "vorim-skin: " and the text as one line on standard error, its control characters
// escaped (terminalSafe).
void printFailure(const QString &text);

// Writes the bytes to the stream, remembering why a write failed for finishOutput.
void writeOutput(std::FILE *stream, const QByteArray &bytes);
// Flushes the stream; when it cannot be written (a full disk, a closed pipe), says so on
// standard error and returns false.
bool finishOutput(std::FILE *stream);

// Whether two paths name one existing file (through links, or in another letter case where
// the file system ignores it).
bool sameFile(const QString &a, const QString &b);

// check: the findings of every file on standard output, as text, one JSON array or GitHub's
// annotations; with quiet, the errors alone; with visions, the contrast findings under each
// of them too. Whether they reached it is for the caller to ask (finishOutput).
int checkSkins(const QStringList &files, CheckFormat format, bool quiet, const std::vector<Vision> &visions = {},
               std::FILE *out = stdout);

// fix: a copy of the skin in which each text colour that reads below the target contrast
// on its backgrounds is moved to the nearest colour that reaches it; every other line is
// kept byte for byte. Prints each change, and each text that no colour can fix.
int fixSkin(const QString &file, const QString &output, double target, std::FILE *out = stdout);

// The seed colour of generate: "#RRGGBB", or a plain colour as the skin files write it
// ("$00BBGGRR" or a decimal); as 0xRRGGBB.
std::optional<std::uint32_t> parseSeedColour(const QString &text);
// generate: the skin made from the seed around the locked colours, with the default skin's
// name and fonts. Locks that cannot all be kept: the rule and the smallest change of a lock
// said on standard error, nothing written, ExitFailed. written, when given, gets the colours.
int writeGeneratedSkin(const SkinSeed &seed, const std::vector<LockedColour> &locks, const QString &output,
                       std::array<std::uint32_t, 44> *written = nullptr);
// What generate says of locks that cannot all be kept, without "vorim-skin: ".
QString lockConflictMessage(const LockConflict &conflict);
// import: the skin of a desktop's colour scheme (KDE .colors, GTK 3 .css or theme folder,
// Windows .theme) written to output, as the editor's "Импорт схемы..." then Save make it from a
// new skin; the scheme's errors and what the import did on `out`.
int importScheme(const QString &file, const QString &output, std::FILE *out = stdout);

// diff: the settings two skins (files, package folders or archives) hold differently, then
// the texts that cross the readability limit between them, as text or one JSON array. Exit
// code 0 when every setting is equal, 1 when any differs, 2 when a skin cannot be read.
enum class DiffFormat { Text, Json };
int diffSkins(const QString &before, const QString &after, DiffFormat format, std::FILE *out = stdout);

// The PNG file name for a skin in a gallery folder: the file name without ".vrk" (or ".zip";
// a package folder's own name), plus ".png".
QString galleryFileName(const QString &skin);
// Why the pictures cannot be written as asked, or empty: two skins whose pictures would be
// the same file (one name in any letter case, as on Windows), or a picture that would be
// written over one of the inputs (a skin or the background picture).
QString renderConflict(const std::vector<struct RenderJob> &jobs, const QStringList &inputs);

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

// pack: the package folder folder/info.name with Info.ini, View.vrk and PanBg.bmp, or with
// zip the archive folder/info.name.zip of those files; the starting gradient when no picture
// is given.
struct PackRequest
{
    QString skin;
    QString folder;
    SkinPackageInfo info;
    std::optional<QString> picture;
    bool zip = false;
};

// generate with --picture or --toolbar-picture: the skin made from the seed, or from the
// picture's first dominant colour as "Из картинки" offers it, and the toolbar picture made
// with it written as a 24-bit BMP.
struct GenerateRequest
{
    std::optional<QString> picture;   // the seed's rgb is taken from it
    SkinSeed seed;
    QString output;
    std::vector<LockedColour> locks;
    QString toolbarPicture;           // empty: none is written
};

} // namespace vsc

// render, pack and generate --picture or --toolbar-picture draw with the editor's windows or read pictures, so they
// live in a module of their own
// (VORIM_SKIN_WINDOW_MODULE), which vorim-skin loads only for them: check starts without the
// graphical libraries. Each makes the QApplication it needs.
#define VORIM_SKIN_WINDOW_MODULE "vorim-skin-windows"
extern "C" {
int vorimSkinRender(int &argc, char **argv, const vsc::RenderRequest &request);
int vorimSkinPack(int &argc, char **argv, const vsc::PackRequest &request);
int vorimSkinGenerate(int &argc, char **argv, const vsc::GenerateRequest &request);
}
using VorimSkinRender = decltype(&vorimSkinRender);
using VorimSkinPack = decltype(&vorimSkinPack);
using VorimSkinGenerate = decltype(&vorimSkinGenerate);
