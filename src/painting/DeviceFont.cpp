#include "DeviceFont.h"

#include "EmboldenedFace.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vsc {

namespace {

const QString MsSansSerif = QStringLiteral("MS Sans Serif");
const QString Tahoma = QStringLiteral("Tahoma");
constexpr int MsSansSerifStrikes[] = {13, 16, 20};
constexpr int TahomaLargestBoldStrike = 16;

bool isFace(const QFont &font, const QString &face)
{
    return font.family().compare(face, Qt::CaseInsensitive) == 0;
}

// The style of Tahoma made here from its bold file, and registered for this process only.
const QString HeavyStyle = QStringLiteral("ExtraBold");
// The bold strikes double the regular strokes of one pixel, a little more of the em at 8 pt
// than at 10 pt; outlines widened by this much carry about as much ink as either scaled up.
constexpr double HeavyWidening = 0.075;
constexpr double HeavyHeightening = 0.015;

// How bold Tahoma above its bitmap glyphs is drawn.
enum class LargeBold {
    Heavy,       // in the heavy Tahoma made here
    AsItIs,      // from a bold file with bold outlines
    QtsOwnBold,  // from the regular outlines made bold by Qt, without a heavy Tahoma
};

// Makes the heavy Tahoma from the bold file's advance widths and outlines, when that file's
// outlines are the regular ones (as fonts-wine's are), each glyph moved to the middle of the
// wider bold advance.
LargeBold registerHeavyTahoma()
{
    QFont boldFont(Tahoma);
    boldFont.setPixelSize(64);
    boldFont.setBold(true);
    QFont regularFont = boldFont;
    regularFont.setBold(false);
    const QRawFont bold = QRawFont::fromFont(boldFont);
    const QRawFont regular = QRawFont::fromFont(regularFont);
    const QByteArray head = bold.fontTable("head");
    if (!bold.isValid() || !regular.isValid() || bold.familyName() != Tahoma
        || head.size() < 54 || !(head[45] & 1))   // no bold file: Qt makes bold itself
        return LargeBold::QtsOwnBold;
    // A stem as wide in both files: the bold outlines are the regular ones.
    const auto stemWidth = [](const QRawFont &font) {
        const QList<quint32> glyphs = font.glyphIndexesForString(QStringLiteral("l"));
        return glyphs.isEmpty() ? 0.0 : font.pathForGlyph(glyphs.first()).boundingRect().width();
    };
    if (stemWidth(bold) > 1.2 * stemWidth(regular))
        return LargeBold::AsItIs;
    const QByteArray face = emboldenedFace(
        [&bold](const char *tag) { return bold.fontTable(tag); },
        {Tahoma, HeavyStyle, 800, HeavyWidening, HeavyHeightening, true});
    return !face.isEmpty() && QFontDatabase::addApplicationFontFromData(face) >= 0
               ? LargeBold::Heavy
               : LargeBold::QtsOwnBold;
}

LargeBold largeBold()
{
    static std::optional<LargeBold> chosen;
    if (!chosen) {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return LargeBold::QtsOwnBold;   // no fonts to look at yet
        chosen = registerHeavyTahoma();
    }
    return *chosen;
}

} // namespace

QFont fontForPixelRatio(const QFont &font, qreal devicePixelRatio)
{
    const bool scaled = devicePixelRatio > 1.0;
    if (!isFace(font, Tahoma) && !(scaled && isFace(font, MsSansSerif)))
        return font;
    // The pixel size the font is drawn at on a 1x device, whether it was set in points or pixels.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    const int devicePixels = int(std::lround(pixels * std::max(devicePixelRatio, 1.0)));
    QFont result = font;
    if (scaled && isFace(result, MsSansSerif)
        && std::find(std::begin(MsSansSerifStrikes), std::end(MsSansSerifStrikes), devicePixels)
               == std::end(MsSansSerifStrikes))
        result.setFamily(Tahoma);
    if (isFace(result, Tahoma) && result.bold() && devicePixels > TahomaLargestBoldStrike) {
        switch (largeBold()) {
        case LargeBold::Heavy:
            result.setStyleName(HeavyStyle);
            break;
        case LargeBold::AsItIs:
            break;
        case LargeBold::QtsOwnBold:
            result.setStyleName(QStringLiteral("Regular"));
            break;
        }
    }
    return result;
}

QFont fontForScreen(const QFont &font)
{
    return fontForPixelRatio(font, qApp ? qApp->devicePixelRatio() : 1.0);
}

} // namespace vsc
