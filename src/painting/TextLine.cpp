#include "TextLine.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <memory>

namespace vsc {

namespace {

constexpr int LayoutFlags = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignBottom
                            | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int MaxKept = 512;   // of each kind; all are dropped when one more is needed

// A line of text as QPainter::drawText lays it out: one line as wide as it needs, left to
// right, its height from the font's ascent and descent alone.
struct LaidOutLine
{
    std::shared_ptr<QTextLayout> layout;   // null when the text does not lay out as one line
    qreal width = 0;     // natural width, trailing spaces left out
    qreal advance = 0;   // the width the line advances by
    qreal height = 0;
};

struct LineKey
{
    QFont font;
    QString text;
    int width = 0;   // of elided texts
    Qt::LayoutDirection direction = Qt::LeftToRight;   // of laid out lines
    bool operator==(const LineKey &other) const
    {
        return width == other.width && direction == other.direction && text == other.text && font == other.font;
    }
};

size_t qHash(const LineKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.font, key.text, key.width, int(key.direction));
}

// The kept lines: used on the application's thread only.
struct Kept
{
    QHash<LineKey, LaidOutLine> lines;
    QHash<LineKey, QString> elided;
    QMetaObject::Connection fontsChanged;
};

Kept &kept();

void dropKept()
{
    kept().lines.clear();
    kept().elided.clear();
}

Kept &kept()
{
    static Kept k;
    if (!k.fontsChanged && qGuiApp) {
        // Layouts name the font engines of the faces they were made with: they go when the faces
        // change, and before the application takes the font engines down.
        k.fontsChanged = QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, dropKept);
        qAddPostRoutine(dropKept);
    }
    return k;
}

// Whether a layout or elided text of `font` can be kept on this thread: the size in pixels
// makes them independent of the device's resolution.
bool canKeep(const QFont &font)
{
    return qGuiApp && font.pixelSize() > 0 && QThread::currentThread() == qGuiApp->thread();
}

// The text as QPainter::drawText shows it on a single line.
QString singleLineText(const QString &text)
{
    QString shown = text;
    for (QChar &c : shown) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    return shown;
}

LaidOutLine layOut(const QFont &font, const QString &text, Qt::LayoutDirection direction)
{
    LaidOutLine line;
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine first = layout->createLine();
    if (!first.isValid()) {
        layout->endLayout();
        return line;
    }
    first.setLineWidth(0x01000000);
    first.setPosition(QPointF(0, 0));
    line.height = first.ascent() + first.descent();
    line.width = std::max<qreal>(0, first.naturalTextWidth());
    line.advance = first.horizontalAdvance();
    const bool more = layout->createLine().isValid();
    layout->endLayout();
    if (!more)
        line.layout = std::move(layout);
    return line;
}

} // namespace

void drawTextLine(QPainter &painter, const QRect &rect, int flags, const QString &text)
{
    const QFont &font = painter.font();
    // Left to right, whether the painter says so or the text itself does.
    const Qt::LayoutDirection direction = painter.layoutDirection();
    const bool leftToRight = direction == Qt::LeftToRight
                             || (direction == Qt::LayoutDirectionAuto && !text.isRightToLeft());
    const bool keepable = !text.isEmpty() && painter.isActive() && painter.paintEngine()
                          && painter.paintEngine()->type() == QPaintEngine::Raster && (flags & Qt::TextSingleLine)
                          && !(flags & ~LayoutFlags) && leftToRight && painter.pen().style() != Qt::NoPen
                          && !text.contains(QChar(0x9c)) && canKeep(font);
    if (!keepable) {
        painter.drawText(rect, flags, text);
        return;
    }
    Kept &k = kept();
    LineKey key{font, singleLineText(text), 0, direction};
    auto found = k.lines.find(key);
    if (found == k.lines.end()) {
        if (k.lines.size() >= MaxKept)
            k.lines.clear();
        LaidOutLine line = layOut(font, key.text, direction);
        found = k.lines.insert(std::move(key), std::move(line));
    }
    const LaidOutLine &line = found.value();
    if (!line.layout) {
        painter.drawText(rect, flags, text);
        return;
    }

    // Placed in the rectangle as drawText places it: the bounds by the natural width, the line
    // by its advance (left to right no leading space is added to it).
    const QRectF r(rect);
    qreal top = 0;
    if (flags & Qt::AlignBottom)
        top = r.height() - line.height;
    else if (flags & Qt::AlignVCenter)
        top = (r.height() - line.height) / 2;
    qreal boundsLeft = 0;
    qreal left = 0;
    if (flags & Qt::AlignRight) {
        boundsLeft = r.width() - line.width;
        left = r.width() - line.advance;
    } else if (flags & Qt::AlignHCenter) {
        boundsLeft = (r.width() - line.width) / 2;
        left = (r.width() - line.advance) / 2;
    }
    const bool clip = !r.contains(QRectF(r.x() + boundsLeft, r.y() + top, line.width, line.height));
    if (clip) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    line.layout->lineAt(0).draw(&painter, QPointF(r.x() + left, r.y() + top));
    if (clip)
        painter.restore();
}

QString elidedTextLine(const QFont &font, const QString &text, int width)
{
    if (!canKeep(font))
        return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
    Kept &k = kept();
    LineKey key{font, text, width};
    auto found = k.elided.constFind(key);
    if (found != k.elided.constEnd())
        return found.value();
    if (k.elided.size() >= MaxKept)
        k.elided.clear();
    const QString elided = QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
    k.elided.insert(std::move(key), elided);
    return elided;
}

bool isTextLineKept(const QFont &font, const QString &text, Qt::LayoutDirection direction)
{
    const auto found = kept().lines.constFind(LineKey{font, singleLineText(text), 0, direction});
    return found != kept().lines.constEnd() && found->layout;
}

int keptTextLines()
{
    const Kept &k = kept();
    const auto laidOut = std::count_if(k.lines.cbegin(), k.lines.cend(), [](const LaidOutLine &l) { return bool(l.layout); });
    return int(laidOut + k.elided.size());
}

} // namespace vsc
