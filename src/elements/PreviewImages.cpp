/*
 * Draws every preview picture with QPainter paths, gradients and pixel fills. Each picture goes
 * through drawn, which makes a transparent square image at the screen's pixel density and lets a
 * drawing function paint it in logical coordinates of 15, 16 or 32 pixels. Shared helpers paint
 * the turn arrow, a page with a folded corner and two-stop gradients. The public functions return
 * single pictures, or lists whose order matches the header's indices.
 */
#include "PreviewImages.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace vsc {

namespace {

// Lines sit on half-pixel coordinates so one-pixel strokes stay crisp with antialiasing on.
// Drawn at the screens' pixel density, so that on a dense screen the picture is as sharp as
// its text rather than each pixel doubled.
QPixmap drawn(int size, const std::function<void(QPainter &)> &draw)
{
    // Without a QGuiApplication there is no screen to ask, so the ratio falls back to 1.
    // QGuiApplication::devicePixelRatio gives the highest ratio among the screens.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // Rounded up so the logical square is fully covered: 16 at ratio 1.5 gives 24 pixels, and 15
    // at 1.25 gives 19.
    const int pixels = int(std::ceil(size * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set on the image the painter works in logical units, so the drawing code uses
    // the same coordinates at any density.
    image.setDevicePixelRatio(ratio);
    // A new QImage holds no defined pixels; the transparent fill keeps everything outside the
    // shapes see-through.
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so it has finished with the image before fromImage
        // converts it.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    return QPixmap::fromImage(image);
}

QLinearGradient vertical(qreal top, qreal bottom, const QColor &from, const QColor &to)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

QLinearGradient diagonal(qreal x0, qreal y0, qreal x1, qreal y1, const QColor &from,
                         const QColor &to)
{
    QLinearGradient g(x0, y0, x1, y1);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

// A curved arrow turning back to the left; the redo picture is its mirror image.
void paintTurnArrow(QPainter &p)
{
    QPainterPath shaft;
    shaft.moveTo(12.5, 13.0);
    shaft.cubicTo(15.0, 8.5, 12.0, 4.5, 6.0, 5.5);
    p.setBrush(Qt::NoBrush);
    // The shaft is stroked twice along one path, first with a wide dark pen and then with a thin
    // light pen over it, giving a light line with a dark rim.
    p.setPen(QPen(QColor(0x17, 0x66, 0x1B), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(shaft);
    p.setPen(QPen(QColor(0x5E, 0xC9, 0x4A), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(shaft);

    // The head is a triangle pointing left with its tip at x 1; its upright base at x 7.2 covers
    // the shaft's end at (6, 5.5).
    QPainterPath head;
    head.moveTo(1.0, 5.8);
    head.lineTo(7.2, 1.0);
    head.lineTo(7.2, 10.6);
    head.closeSubpath();
    p.setPen(QPen(QColor(0x17, 0x66, 0x1B), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(diagonal(2, 2, 7, 10, QColor(0x9C, 0xEC, 0x7E), QColor(0x2E, 0x9C, 0x2A)));
    p.drawPath(head);
}

// r is the page's outline on half-pixel coordinates. fold is how far the top-right corner is cut
// back, both along the top and down the right side.
void paintPage(QPainter &p, const QRectF &r, qreal fold, const QColor &outline)
{
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(diagonal(r.left(), r.top(), r.right(), r.bottom(), Qt::white,
                        QColor(0xE4, 0xE8, 0xEE)));
    p.drawPath(page);

    // The folded-over corner is the triangle inside the cut. It is drawn after the page so it lies
    // on top, with its own light-to-grey gradient over the fold's height.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    corner.closeSubpath();
    p.setBrush(vertical(r.top(), r.top() + fold, QColor(0xF4, 0xF4, 0xF4), QColor(0xC4, 0xCA, 0xD4)));
    p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(corner);
}

QPixmap redoImage()
{
    return drawn(16, [](QPainter &p) {
        // Mirrors horizontally: x becomes 16 - x, so the arrow drawn for undo lands inside the
        // same 16-pixel square pointing the other way.
        p.translate(16, 0);
        p.scale(-1, 1);
        paintTurnArrow(p);
    });
}

QPixmap undoImage()
{
    return drawn(16, [](QPainter &p) { paintTurnArrow(p); });
}

QPixmap newDocumentImage()
{
    return drawn(16, [](QPainter &p) {
        paintPage(p, QRectF(2.5, 0.5, 11, 15), 4, QColor(0x6E, 0x7B, 0x8B));
        // A small spark in the corner marks the page as new.
        p.setRenderHint(QPainter::Antialiasing, false);
        const QColor gold(0xF2, 0xB7, 0x05);
        const QColor light(0xFF, 0xEA, 0x8A);
        p.fillRect(QRect(2, 9, 1, 5), gold);
        p.fillRect(QRect(0, 11, 5, 1), gold);
        p.fillRect(QRect(1, 10, 3, 3), light);
        p.fillRect(QRect(2, 11, 1, 1), Qt::white);
    });
}

QPixmap openFolderImage()
{
    return drawn(16, [](QPainter &p) {
        const QColor outline(0xA1, 0x73, 0x12);
        // Three layers in painting order: the folder's back with its tab, a sheet inside it, then
        // the front flap, which covers the lower part of the sheet.
        QPainterPath back;
        back.moveTo(0.5, 3.5);
        back.lineTo(5.0, 3.5);
        back.lineTo(6.5, 5.0);
        back.lineTo(12.5, 5.0);
        back.lineTo(12.5, 13.5);
        back.lineTo(0.5, 13.5);
        back.closeSubpath();
        p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(vertical(3, 13, QColor(0xF0, 0xC8, 0x5A), QColor(0xD9, 0xA0, 0x2B)));
        p.drawPath(back);

        // A sheet peeking out of the folder.
        p.setPen(QPen(QColor(0xA0, 0xA8, 0xB4), 1.0));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 6.5, 8, 5));

        QPainterPath front;
        front.moveTo(3.5, 8.5);
        front.lineTo(15.5, 8.5);
        front.lineTo(12.5, 13.5);
        front.lineTo(0.5, 13.5);
        front.closeSubpath();
        p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(vertical(8, 14, QColor(0xFF, 0xE9, 0x93), QColor(0xF5, 0xC1, 0x3C)));
        p.drawPath(front);
    });
}

QPixmap saveImage()
{
    return drawn(16, [](QPainter &p) {
        p.setPen(QPen(QColor(0x1B, 0x3C, 0x7A), 1.0));
        p.setBrush(diagonal(1, 1, 15, 15, QColor(0x5B, 0x8F, 0xE0), QColor(0x24, 0x55, 0xB0)));
        // The body is a square outlined on half pixels, with its top-right corner cut from x 13
        // down to y 3.
        QPainterPath body;
        body.moveTo(1.5, 1.5);
        body.lineTo(13.0, 1.5);
        body.lineTo(14.5, 3.0);
        body.lineTo(14.5, 14.5);
        body.lineTo(1.5, 14.5);
        body.closeSubpath();
        p.drawPath(body);

        // The label and shutter are pixel-exact fills, so antialiasing is switched off for them.
        p.setRenderHint(QPainter::Antialiasing, false);
        // Paper label with two ruled lines.
        p.fillRect(QRect(4, 2, 8, 6), QColor(0xFA, 0xFB, 0xFD));
        p.fillRect(QRect(5, 4, 6, 1), QColor(0x9C, 0xB4, 0xDA));
        p.fillRect(QRect(5, 6, 6, 1), QColor(0x9C, 0xB4, 0xDA));
        // Metal shutter with its window.
        p.fillRect(QRect(5, 10, 7, 4), QColor(0xD4, 0xD8, 0xDE));
        p.fillRect(QRect(5, 10, 7, 1), QColor(0xF2, 0xF4, 0xF6));
        p.fillRect(QRect(9, 11, 2, 2), QColor(0x35, 0x4A, 0x6E));
    });
}

QPixmap printImage()
{
    return drawn(16, [](QPainter &p) {
        // Paper going in at the top.
        p.setPen(QPen(QColor(0x8A, 0x92, 0x9E), 1.0));
        p.setBrush(Qt::white);
        // The top sheet is drawn first so the body, painted next, hides its lower edge where they
        // overlap from y 5.5 to 6.5.
        p.drawRect(QRectF(3.5, 0.5, 9, 6));

        // Body.
        QPainterPath body;
        body.addRoundedRect(QRectF(0.5, 5.5, 15, 7), 1.5, 1.5);
        p.setPen(QPen(QColor(0x4E, 0x55, 0x60), 1.0));
        p.setBrush(vertical(5, 13, QColor(0xE6, 0xE8, 0xEC), QColor(0x9A, 0xA1, 0xAC)));
        p.drawPath(body);

        // Printed sheet coming out.
        p.setPen(QPen(QColor(0x8A, 0x92, 0x9E), 1.0));
        p.setBrush(Qt::white);
        // The output sheet is painted after the body, so it lies in front of it.
        p.drawRect(QRectF(3.5, 10.5, 9, 5));

        // The remaining details are whole-pixel fills: two dark text lines on the sheet, a 2 x 2
        // green spot and a dark one-pixel line across the body.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRect(5, 12, 6, 1), QColor(0x3A, 0x3A, 0x3A));
        p.fillRect(QRect(5, 14, 4, 1), QColor(0x3A, 0x3A, 0x3A));
        p.fillRect(QRect(12, 7, 2, 2), QColor(0x2C, 0xC4, 0x3C));
        p.fillRect(QRect(2, 8, 10, 1), QColor(0x6E, 0x75, 0x80));
    });
}

// Round XP-style roll button with a double chevron pointing down (`down`) or up.
QPixmap rollImage(bool down)
{
    // The picture is 15 pixels square. The face's radial gradient is centred up and left of the
    // middle, so the highlight sits toward the top-left.
    return drawn(15, [down](QPainter &p) {
        QRadialGradient face(5.5, 4.5, 10);
        face.setColorAt(0, Qt::white);
        face.setColorAt(0.6, QColor(0xF2, 0xF5, 0xFC));
        face.setColorAt(1, QColor(0xC7, 0xD3, 0xEE));
        p.setPen(QPen(QColor(0x9C, 0xAE, 0xD8), 1.0));
        p.setBrush(face);
        p.drawEllipse(QRectF(0.5, 0.5, 14, 14));

        // The up picture's chevrons are the down picture's turned over.
        if (!down) {
            // Flipping maps y to 15 - y within the 15-pixel square, so the same chevron code
            // points up: the first chevron's corners at y 4.3 and 6.7 land at 10.7 and 8.3.
            p.translate(0, 15);
            p.scale(1, -1);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x21, 0x4B, 0xA9), 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // Two chevrons 3.6 pixels apart, each a downward V whose point is 2.4 below its ends.
        for (int i = 0; i < 2; ++i) {
            const qreal y = 4.3 + 3.6 * i;
            QPainterPath chevron;
            chevron.moveTo(4.6, y);
            chevron.lineTo(7.5, y + 2.4);
            chevron.lineTo(10.4, y);
            p.drawPath(chevron);
        }
    });
}

} // namespace

QVector<QPixmap> PreviewImages::toolImages()
{
    // The order follows the ToolImage enum, Redo at 0 to Print at 5, so the enum values index this
    // list.
    return {redoImage(), undoImage(), newDocumentImage(), openFolderImage(), saveImage(),
            printImage()};
}

QVector<QPixmap> PreviewImages::rollImages()
{
    // Index 0 is the collapsed picture with chevrons down; index 1 is the expanded one with them
    // up.
    return {rollImage(true), rollImage(false)};
}

QPixmap PreviewImages::documentIcon()
{
    return drawn(32, [](QPainter &p) {
        // Soft shadow under the page.
        p.setPen(Qt::NoPen);
        // The translucent shadow is the page's size shifted 1.5 right and 2.5 down. It is drawn
        // first, so the page covers all of it but its right and bottom edges.
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(QRectF(7, 4, 21, 27), 1.5, 1.5);

        paintPage(p, QRectF(5.5, 1.5, 21, 27), 7, QColor(0x5A, 0x6B, 0x85));

        p.setRenderHint(QPainter::Antialiasing, false);
        // A title bar and lines of text.
        p.fillRect(QRect(9, 10, 12, 3), QColor(0x2F, 0x64, 0xC8));
        const QColor text(0x8C, 0x9A, 0xB2);
        const int widths[] = {14, 12, 14, 9, 13, 10};
        // Six text lines on every other row from y 15 to 25, with widths taken from the table so
        // the lines end raggedly.
        for (int i = 0; i < 6; ++i)
            p.fillRect(QRect(9, 15 + 2 * i, widths[i], 1), text);
    });
}

QPixmap PreviewImages::formattingStatus()
{
    return drawn(16, [](QPainter &p) {
        // A pencil lying across, tip at the lower left.
        p.translate(8, 8);
        p.rotate(-45);
        p.setPen(QPen(QColor(0x7A, 0x52, 0x0A), 1.0));
        p.setBrush(vertical(-2.5, 2.5, QColor(0xFF, 0xDE, 0x5A), QColor(0xE8, 0x9C, 0x12)));
        p.drawRect(QRectF(-3.5, -2.5, 9, 5));
        p.setBrush(QColor(0xF0, 0x8C, 0x8C));
        // A pink end band past the yellow body, drawn with the same outline pen.
        p.drawRect(QRectF(5.5, -2.5, 2, 5));
        QPainterPath tip;
        tip.moveTo(-3.5, -2.5);
        tip.lineTo(-8.0, 0);
        tip.lineTo(-3.5, 2.5);
        tip.closeSubpath();
        p.setBrush(QColor(0xF4, 0xD9, 0xB0));
        p.drawPath(tip);
        QPainterPath lead;
        lead.moveTo(-6.3, -0.9);
        lead.lineTo(-8.0, 0);
        lead.lineTo(-6.3, 0.9);
        lead.closeSubpath();
        // The lead shares the wood tip's point at (-8, 0) and is filled without a pen, so no
        // stroke widens the point.
        p.setBrush(QColor(0x30, 0x30, 0x30));
        p.setPen(Qt::NoPen);
        p.drawPath(lead);
    });
}

QPixmap PreviewImages::savingStatus()
{
    return drawn(16, [](QPainter &p) {
        QRadialGradient face(6, 5, 10);
        face.setColorAt(0, QColor(0x9C, 0xF0, 0x86));
        face.setColorAt(1, QColor(0x23, 0x9A, 0x2A));
        p.setPen(QPen(QColor(0x16, 0x6E, 0x1C), 1.0));
        p.setBrush(face);
        // A green disc with its highlight up and to the left, then a white check mark stroked with
        // round caps and joins.
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath check;
        check.moveTo(4.2, 8.2);
        check.lineTo(7.0, 11.0);
        check.lineTo(11.8, 5.2);
        p.drawPath(check);
    });
}

} // namespace vsc
