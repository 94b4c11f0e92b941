#pragma once

#include <QString>
#include <Qt>

class QFont;
class QPainter;
class QRect;

namespace vsc {

// Draws one line of text exactly as QPainter::drawText(rect, flags, text) does, keeping the
// line's layout for the next draw of the same text in the same font: shaping a text costs most
// of its drawing, and the preview draws the same few captions again for every change of colour.
// Layouts are kept for lines of pixel-sized fonts drawn left to right by a raster painter on the
// application's thread, with flags of alignment and Qt::TextSingleLine only; any other text is
// handed to QPainter::drawText. What is kept is bounded, and dropped when the font database
// changes.
void drawTextLine(QPainter &painter, const QRect &rect, int flags, const QString &text);

// QFontMetrics(font).elidedText(text, Qt::ElideRight, width), kept like the layouts above.
QString elidedTextLine(const QFont &font, const QString &text, int width);

// For tests: whether the layout of the text in the font, drawn in the direction, is kept; how
// many layouts and elided texts are kept.
bool isTextLineKept(const QFont &font, const QString &text, Qt::LayoutDirection direction);
int keptTextLines();

} // namespace vsc
