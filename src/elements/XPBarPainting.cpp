// The bar's drawing: the header's dithered gradient with its rounded corners, the roll button,
// the body and its items.

#include "XPBar.h"

#include "ColorValueQt.h"
#include "PreviewPaint_p.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vsc {

namespace {

// The gradient has this many evenly spaced colours from the start colour to the end colour. Pixels
// that fall between two of them are dithered, not blended.
constexpr int kGradientSteps = 32;

// Resolves a colour value with black as the fallback. Turning the built-in defaults into the
// fallbacks for stored values goes through this.
QColor plainColor(ColorValue value)
{
    return toQColor(value, Qt::black);
}

// 4 x 4 ordered dither thresholds.
constexpr int kBayer[4][4] = {
    {0, 8, 2, 10},
    {12, 4, 14, 6},
    {3, 11, 1, 9},
    {15, 7, 13, 5},
};

// Whether a pixel of the header band's top rows lies outside its rounded upper corners.
bool outsideCorner(int x, int y, int width)
{
    // Distance to the nearer side edge, so one test covers both corners. For example, width 100
    // and x 98 give min(98, 1) = 1.
    const int fromEdge = std::min(x, width - 1 - x);
    // Row 0 clears three pixels at each end and rows 1 and 2 clear one. From row 3 down, the band
    // is square.
    switch (y) {
    case 0: return fromEdge < 3;
    case 1:
    case 2: return fromEdge < 1;
    default: return false;
    }
}

// Pixels of the corners' border, beyond the straight lines.
bool onCornerBorder(int x, int y, int width)
{
    // This complements outsideCorner. Within paintHeader's 3 x 3 corner loop only rows 1 and 2
    // yield pixels: the diagonal just inside the cleared ones. The top line and the sides are
    // drawn there as straight fills.
    const int fromEdge = std::min(x, width - 1 - x);
    switch (y) {
    case 0: return fromEdge >= 3;
    case 1: return fromEdge == 1 || fromEdge == 2;
    case 2: return fromEdge == 1;
    default: return fromEdge == 0;
    }
}

} // namespace

// A stored value that names no plain colour falls back to the role's default, which itself falls
// back to black.
QColor XPBar::qColor(ColorRole role) const
{
    const size_t i = size_t(role);
    return toQColor(m_colors[i], plainColor(defaultColor(i)));
}

QColor XPBar::hotTrackQColor() const
{
    return toQColor(m_hotTrackColor, plainColor(defaultHotTrack()));
}

// The image is cached and keyed on the width and the two raw stored values, not on the resolved
// colours. It is rebuilt only when one of them changes.
const QImage &XPBar::headerGradient(int width) const
{
    const ColorValue from = m_colors[size_t(ColorRole::GradientFrom)];
    const ColorValue to = m_colors[size_t(ColorRole::GradientTo)];
    // The returned reference is replaced on the next rebuild, so it must not be kept across a
    // change of width or gradient colour.
    if (m_gradientCache.width() == width && from == m_gradientFrom && to == m_gradientTo)
        return m_gradientCache;

    m_gradientFrom = from;
    m_gradientTo = to;
    // Premultiplied ARGB, so corner pixels set to 0 are fully transparent when drawn.
    m_gradientCache = QImage(width, HeaderHeight, QImage::Format_ARGB32_Premultiplied);

    const QColor c0 = qColor(ColorRole::GradientFrom);
    const QColor c1 = qColor(ColorRole::GradientTo);
    std::array<QRgb, kGradientSteps> steps;
    for (int k = 0; k < kGradientSteps; ++k) {
        // t runs from 0 to 1, so step 0 is exactly the start colour and step 31 the end colour,
        // with each channel rounded.
        const double t = double(k) / (kGradientSteps - 1);
        steps[size_t(k)] = qRgb(int(std::lround(c0.red() + (c1.red() - c0.red()) * t)),
                                int(std::lround(c0.green() + (c1.green() - c0.green()) * t)),
                                int(std::lround(c0.blue() + (c1.blue() - c0.blue()) * t)));
    }
    // The dither repeats every four rows: those four are worked out, and every row copies one.
    const double scale = width > 1 ? double(kGradientSteps - 1) / (width - 1) : 0.0;
    std::array<std::vector<QRgb>, 4> pattern;
    for (int y = 0; y < 4; ++y) {
        std::vector<QRgb> &row = pattern[size_t(y)];
        row.resize(size_t(width));
        for (int x = 0; x < width; ++x) {
            // Maps x across the steps. For example, width 63 gives scale 31 / 62 = 0.5, so x 5
            // sits at 2.5. A width of 1 gives scale 0, so its only pixel is step 0.
            const double pos = x * scale;
            // At pos 2.5 the fraction times 16 is 8.0, so the pixel moves to step 3 where the
            // table's threshold plus 0.5 is below 8. The k < 31 check keeps the last step in
            // range.
            int k = int(pos);
            // Pixels between two steps take the next step where the fraction beats the
            // dither threshold, so the bands blend instead of showing hard edges.
            if (k < kGradientSteps - 1 && (pos - k) * 16.0 > kBayer[y][x & 3] + 0.5)
                ++k;
            row[size_t(x)] = steps[size_t(k)];
        }
    }
    // Rows 0, 4, 8 and so on share one pattern row, because the table repeats every four rows.
    for (int y = 0; y < HeaderHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_gradientCache.scanLine(y));
        std::copy(pattern[size_t(y & 3)].cbegin(), pattern[size_t(y & 3)].cend(), line);
        // Only the outer three columns at each end can fall outside a corner. The min keeps the
        // loop in range for widths under 3.
        for (int x = 0; x < std::min(width, 3); ++x) {
            if (outsideCorner(x, y, width))
                line[x] = 0;
            if (outsideCorner(width - 1 - x, y, width))
                line[width - 1 - x] = 0;
        }
    }
    return m_gradientCache;
}

void XPBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The widget's own paint goes through paint(), which can also render the bar onto another
    // painter.
    paint(p, rect());
}

// Drawing is translated so the bar works in its own coordinates from (0,0), and clipped to r. Rows
// above HeaderTop are not filled, except where the icon covers them.
void XPBar::paint(QPainter &p, const QRect &r) const
{
    // Narrower than eight pixels, the two three-pixel corners and the straight edges between them
    // no longer fit, so nothing is drawn.
    if (r.width() < 8 || r.height() <= 0)   // too narrow for the rounded header
        return;
    p.save();
    p.translate(r.topLeft());
    p.setClipRect(QRect(0, 0, r.width(), r.height()), Qt::IntersectClip);
    paintBody(p, r.width(), r.height());
    paintHeader(p, r.width());
    p.restore();
}

void XPBar::paintHeader(QPainter &p, int width) const
{
    // The gradient goes down first and the frame pixels on top. Its transparent corner pixels let
    // what lies beneath show through.
    p.drawImage(0, HeaderTop, headerGradient(width));

    // The frame is set pixel by pixel so its rounded corners stay crisp at any width.
    const QColor border = qColor(ColorRole::Border);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (onCornerBorder(x, y, width)) {
                p.fillRect(x, HeaderTop + y, 1, 1, border);
                p.fillRect(width - 1 - x, HeaderTop + y, 1, 1, border);
            }
        }
    }
    // The straight edges are the top line between the corners, both sides from row 3 down, and the
    // full-width bottom row.
    p.fillRect(3, HeaderTop, width - 6, 1, border);
    p.fillRect(0, HeaderTop + 3, 1, HeaderHeight - 3, border);
    p.fillRect(width - 1, HeaderTop + 3, 1, HeaderHeight - 3, border);
    p.fillRect(0, HeaderTop + HeaderHeight - 1, width, 1, border);

    paintRollButton(p, rollButtonRectFor(width));

    const bool hasIcon = !m_icon.isNull();
    // The icon is 32 px tall from y 0, so it starts above the header band (which starts at 5) and
    // overlaps it.
    if (hasIcon)
        p.drawPixmap(QRect(0, 0, IconSize, IconSize), m_icon);

    if (!m_caption.isEmpty()) {
        const QRect textRect = captionRectFor(width);
        if (textRect.width() > 0) {
            const QFont font = previewpaint::pixelFont(m_headerFont);
            p.setFont(font);
            // The caption turns the hot-track colour while the pointer is over the header.
            // Otherwise it uses the header font's colour, falling back to the default font colour.
            p.setPen(m_headerHot ? hotTrackQColor()
                                 : toQColor(m_headerFont.color, plainColor(defaultFontColor())));
            const QString text = QFontMetrics(font).elidedText(m_caption, Qt::ElideRight, textRect.width());
            p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
    }
}

void XPBar::paintRollButton(QPainter &p, const QRect &r) const
{
    // Picture 0 is for collapsed and 1 for expanded. If the matching picture is missing or null,
    // the built-in glyph is drawn instead, so a single image shows only while the bar is
    // collapsed.
    const int picture = m_collapsed ? 0 : 1;
    if (picture < m_rollImages.size() && !m_rollImages[picture].isNull()) {
        const QPixmap &pm = m_rollImages[picture];
        const QSize size = pm.deviceIndependentSize().toSize();
        // A picture is drawn unscaled when its device-independent size fits the rect exactly;
        // otherwise it is stretched into the rect.
        if (size == r.size())
            p.drawPixmap(r.topLeft(), pm);
        else
            p.drawPixmap(r, pm);
        return;
    }

    // Built-in glyph: a round button with two chevrons pointing the way the bar will roll.
    const bool pressed = m_headerPressed && m_headerHot;
    const bool hot = m_headerHot;
    const QColor ring = hot ? QColor(0x8E, 0xA9, 0xE8) : QColor(0xB8, 0xC8, 0xEE);
    const QColor face = pressed ? QColor(0xDC, 0xE6, 0xFA) : QColor(0xFF, 0xFF, 0xFF);
    const QColor glyph = pressed ? QColor(0x16, 0x44, 0x9C)
                                 : hot ? QColor(0x42, 0x8E, 0xFF) : QColor(0x21, 0x5D, 0xC6);

    const QRect circle = r.adjusted(-1, -1, 1, 1);   // 17 x 17, odd so the glyph centres
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(ring, 1.0));
    p.setBrush(face);
    // The half-pixel inset puts the 1 px antialiased ring on pixel centres, inside circle.
    p.drawEllipse(QRectF(circle).adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();

    const int shift = pressed ? 1 : 0;
    const int cx = circle.left() + circle.width() / 2 + shift;
    // The glyph is 9 rows tall: two chevrons 4 rows apart, each with 4 steps 2 px high. A 17 px
    // circle gives a top offset of (17 - 9) / 2 = 4.
    const int top = circle.top() + (circle.height() - 9) / 2 + shift;
    const bool pointUp = !m_collapsed;
    for (int chevron = 0; chevron < 2; ++chevron) {
        const int y0 = top + chevron * 4;
        for (int row = 0; row < 4; ++row) {
            // When expanded, the spread grows downward, so the tip is at the top; when collapsed
            // it is reversed. The pressed look also shifts the glyph one pixel down-right.
            const int spread = pointUp ? row : 3 - row;
            const int y = y0 + row;
            // Each step paints 2 px tall, so it overlaps the next and the stroke has no gaps.
            p.fillRect(cx - spread, y, 1, 2, glyph);
            p.fillRect(cx + spread, y, 1, 2, glyph);
        }
    }
}

void XPBar::paintBody(QPainter &p, int width, int height) const
{
    // The body starts at 5 + 28 = 33. A bar collapsed to 35 px shows a 2 px body strip.
    const int top = HeaderTop + HeaderHeight;
    if (height <= top)
        return;
    const QRect body(0, top, width, height - top);
    p.fillRect(body, qColor(ColorRole::Body));

    // The outline is drawn only while expanded, and only when the two stored values differ; the
    // comparison is not on the resolved colours.
    const bool outline = !m_collapsed
        && m_colors[size_t(ColorRole::BodyBorder)] != m_colors[size_t(ColorRole::Body)];
    if (outline) {
        const QColor c = qColor(ColorRole::BodyBorder);
        p.fillRect(0, top, 1, body.height(), c);
        p.fillRect(width - 1, top, 1, body.height(), c);
        p.fillRect(0, height - 1, width, 1, c);
    }

    // Rows below the current height are clipped away, so items slide under the bottom
    // edge while the bar rolls.
    if (m_items.isEmpty())
        return;

    // If any item names a picture, every caption is indented past the picture column, even when no
    // item images are set. textLeft is 4 + 6 = 10 without pictures and 10 + 16 + 6 = 32 with them.
    bool anyPicture = false;
    for (const Item &item : m_items)
        anyPicture = anyPicture || item.imageIndex >= 0;
    const int textLeft = ItemSideMargin + ItemPictureLeft
        + (anyPicture ? ItemPictureSize + ItemTextGap : 0);

    p.save();
    // The clip leaves out the outline pixels at the sides and bottom, so rows never paint over
    // them.
    p.setClipRect(body.adjusted(1, 0, -1, -1), Qt::IntersectClip);
    for (int i = 0; i < m_items.size(); ++i) {
        // Row i starts at 33 + 6 + 20i, so item 2 starts at 79.
        const QRect row(ItemSideMargin, top + ItemsGap + i * ItemHeight,
                        width - 2 * ItemSideMargin, ItemHeight);
        // Later rows lie lower still, so painting stops at the first row that starts at or below
        // the bottom.
        if (row.top() >= height)
            break;
        paintItem(p, i, row, textLeft);
    }
    p.restore();
}

void XPBar::paintItem(QPainter &p, int index, const QRect &row, int textLeft) const
{
    const Item &item = m_items[index];
    const bool hot = index == m_hotItem;

    // Frames show only when m_showItemFrame is set. The hovered colours win over the checked ones
    // when an item is both.
    if (m_showItemFrame && (hot || item.checked)) {
        // Inset one pixel at top and bottom, so frames on neighbouring rows stay 2 px apart.
        const QRect frame = row.adjusted(0, 1, 0, -1);
        const QColor fill = hot ? qColor(ColorRole::Focused) : qColor(ColorRole::Checked);
        const QColor edge = hot ? qColor(ColorRole::FocusedFrame)
                                : qColor(ColorRole::CheckedFrame);
        p.fillRect(frame, fill);
        p.fillRect(frame.left(), frame.top(), frame.width(), 1, edge);
        p.fillRect(frame.left(), frame.bottom(), frame.width(), 1, edge);
        p.fillRect(frame.left(), frame.top(), 1, frame.height(), edge);
        p.fillRect(frame.right(), frame.top(), 1, frame.height(), edge);
    }

    // An out-of-range index or a null picture draws nothing, but the caption stays at the shared
    // textLeft.
    if (item.imageIndex >= 0 && item.imageIndex < m_itemImages.size()) {
        const QPixmap &pm = m_itemImages[item.imageIndex];
        if (!pm.isNull()) {
            // The picture sits 6 px into the row and is centred vertically: (20 - 16) / 2 = 2.
            const QRect target(row.left() + ItemPictureLeft,
                               row.top() + (row.height() - ItemPictureSize) / 2,
                               ItemPictureSize, ItemPictureSize);
            if (pm.deviceIndependentSize().toSize() == target.size())
                p.drawPixmap(target.topLeft(), pm);
            else
                p.drawPixmap(target, pm);
        }
    }

    QFont font = previewpaint::pixelFont(m_itemFont);
    font.setUnderline(hot);
    p.setFont(font);
    p.setPen(hot ? hotTrackQColor() : toQColor(m_itemFont.color, plainColor(defaultFontColor())));
    // Text stops 2 px short of the row's right edge. For a 200 px bar, the row spans 4 to 195, so
    // textLeft 32 gives a width of 161.
    const QRect textRect(textLeft, row.top(), row.right() - 2 - textLeft, row.height());
    if (textRect.width() <= 0)
        return;
    const QString text = QFontMetrics(font).elidedText(item.caption, Qt::ElideRight, textRect.width());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

} // namespace vsc
