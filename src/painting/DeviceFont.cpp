#include "DeviceFont.h"

#include <QFontInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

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
    // The bold file's outlines are the regular ones: asked for the regular face at a bold
    // weight, Qt draws those outlines emboldened.
    if (isFace(result, Tahoma) && result.bold() && devicePixels > TahomaLargestBoldStrike)
        result.setStyleName(QStringLiteral("Regular"));
    return result;
}

QFont fontForScreen(const QFont &font)
{
    return fontForPixelRatio(font, qApp ? qApp->devicePixelRatio() : 1.0);
}

} // namespace vsc
