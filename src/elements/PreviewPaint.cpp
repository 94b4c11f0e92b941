/*
 * Paints vertical gradients as runs of solid rows with fillRect, each row's colour coming from
 * integer mixing, so the first and last rows get exactly the end colours. Also supplies the
 * element's pixel font.
 */
#include "PreviewPaint_p.h"

#include <QPainter>

namespace vsc::previewpaint {

namespace {

int mixChannel(int a, int b, int num, int den)
{
    const int d = (b - a) * num;
    // Rounds half away from zero in both directions: 0 to 255 at 1/2 gives 128, and 255 to 0 at
    // 1/2 gives 127, the mirror value.
    return a + (d >= 0 ? (d + den / 2) / den : -((-d + den / 2) / den));
}

} // namespace

QColor mix(const QColor &a, const QColor &b, int num, int den)
{
    // A zero or negative denominator returns a unchanged, which is what a one-row gradient (den 0)
    // needs.
    if (den <= 0)
        return a;
    // rgb() drops alpha, so the result is always opaque.
    const QRgb from = a.rgb();
    const QRgb to = b.rgb();
    return QColor(mixChannel(qRed(from), qRed(to), num, den), mixChannel(qGreen(from), qGreen(to), num, den),
                  mixChannel(qBlue(from), qBlue(to), num, den));
}

void verticalGradient(QPainter &p, const QRect &r, const QColor &top, const QColor &bottom)
{
    // Each row its own colour; rows of the same colour side by side filled as one.
    const int h = r.height();
    int y = 0;
    QColor colour = mix(top, bottom, 0, h - 1);
    while (y < h) {
        int end = y + 1;
        QColor next;
        // Each later row is compared with the run's colour. A run ends at the first differing row,
        // whose colour is kept in next and starts the following run.
        while (end < h && (next = mix(top, bottom, end, h - 1)) == colour)
            ++end;
        p.fillRect(QRect(r.left(), r.top() + y, r.width(), end - y), colour);
        y = end;
        colour = next;
    }
}

void steppedVerticalGradient(QPainter &p, const QRect &r, const QColor &top,
                             const QColor &bottom, int steps)
{
    const int h = r.height();
    // An empty strip or a single step fills with top; for an empty rect that paints nothing.
    if (h <= 0 || steps <= 1) {
        p.fillRect(r, top);
        return;
    }
    // A strip lower than the step count still starts and ends on the exact colours.
    int y = 0;
    while (y < h) {
        // Band index for row y. When h is at least steps it is y * steps / h, so 64 rows in 32
        // steps give bands of 2 rows. With fewer rows it is y * (steps - 1) / (h - 1), so 10 rows
        // in 32 steps go from band 0 at row 0 to band 31 at row 9, skipping bands in between.
        const int k = h >= steps ? y * steps / h : (h > 1 ? y * (steps - 1) / (h - 1) : 0);
        int end = y + 1;
        // The run extends while the next row falls in the same band. Here end < h already implies
        // h is at least 2, so the division is defined.
        while (end < h
               && (h >= steps ? end * steps / h : end * (steps - 1) / (h - 1)) == k)
            ++end;
        p.fillRect(QRect(r.left(), r.top() + y, r.width(), end - y),
                   mix(top, bottom, k, steps - 1));
        y = end;
    }
}

QFont pixelFont(const ElementFont &font)
{
    return font.toPixelFont();
}

} // namespace vsc::previewpaint
