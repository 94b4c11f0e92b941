/*
 * Tests XPBar, a rollable panel with a gradient header, a roll button and a column of clickable,
 * checkable items, mostly by painting it into images and counting pixels. The helpers place the
 * header band and the item rows from fixed geometry constants. They match pixels exactly, within a
 * tolerance, or as anti-aliased ink over paper. Tests that need pointer events use ShownBar, which
 * puts the bar in a shown host widget; the rest paint an unshown bar through render. Each test is
 * driven by data rows, and the setter rows check that repeating a setter emits changed only once.
 */
#include "XPBar.h"

#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace vsc;

using Setter = std::function<void(XPBar &)>;
Q_DECLARE_METATYPE(Setter)

namespace {

// Width that every painted bar is given; the frame and row probes use its last column, kWidth - 1.
constexpr int kWidth = 225;
// First row of the header band; the rows above it stay transparent.
constexpr int kHeaderTop = 5;
constexpr int kHeaderBottom = 32;   // last row of the 28 px band
constexpr int kFirstItemTop = 39;   // 6 px below the band
constexpr int kItemHeight = 20;

// Packs red into the low byte and blue into the third, so rgb(255, 0, 0) is 0x0000FF and rgb(0, 0,
// 255) is 0xFF0000.
ColorValue rgb(int r, int g, int b)
{
    return ColorValue(r | (g << 8) | (b << 16));
}

// Each channel must lie within tolerance and the pixel must be fully opaque, so a transparent
// pixel never matches even when its channels do.
bool near(QRgb pixel, const QColor &c, int tolerance = 0)
{
    return qAbs(qRed(pixel) - c.red()) <= tolerance && qAbs(qGreen(pixel) - c.green()) <= tolerance
        && qAbs(qBlue(pixel) - c.blue()) <= tolerance && qAlpha(pixel) == 255;
}

QString describe(QRgb p)
{
    return QStringLiteral("(%1,%2,%3,a%4)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p)).arg(qAlpha(p));
}

QImage render(const XPBar &bar)
{
    // The image starts transparent, so pixels the bar does not paint keep alpha 0; the corner and
    // above-band checks rely on this.
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Calls the bar's own paint routine directly, so an unshown bar can be checked without a
    // window.
    bar.paint(p, QRect(QPoint(0, 0), bar.size()));
    p.end();
    return image;
}

int countColour(const QImage &image, const QRect &area, const QColor &c, int tolerance = 0)
{
    int n = 0;
    // Clips area to the image before scanning, so a rectangle running past the edge counts only
    // where it overlaps.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += near(image.pixel(x, y), c, tolerance) ? 1 : 0;
    return n;
}

// Whether a pixel is ink of colour `ink` drawn on `paper` with at least half coverage, as
// anti-aliased text leaves it.
bool isInk(QRgb pixel, const QColor &ink, const QColor &paper)
{
    const int d[3] = {ink.red() - paper.red(), ink.green() - paper.green(),
                      ink.blue() - paper.blue()};
    const int v[3] = {qRed(pixel) - paper.red(), qGreen(pixel) - paper.green(),
                      qBlue(pixel) - paper.blue()};
    // Picks the channel where ink and paper differ most, to measure coverage on. Blue ink on white
    // paper differs by -255, -255 and 0, so k stays 0 (red) because ties keep the earlier channel.
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (qAbs(d[i]) > qAbs(d[k]))
            k = i;
    // t is how far the pixel sits from paper towards ink on that channel; for blue on white, a
    // pixel of (127, 127, 255) gives t = -128 / -255, about 0.502.
    const double t = double(v[k]) / d[k];
    // Less than half coverage, or more than 5% beyond the ink, does not count as ink.
    if (t < 0.5 || t > 1.05)
        return false;
    // Every channel must sit within 12 levels of the point t along the line from paper to ink, so
    // a pixel of another hue at the same depth is rejected.
    for (int i = 0; i < 3; ++i)
        if (qAbs(v[i] - t * d[i]) > 12)
            return false;
    return true;
}

int countInk(const QImage &image, const QRect &area, const QColor &ink, const QColor &paper)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += isInk(image.pixel(x, y), ink, paper) ? 1 : 0;
    return n;
}

// Longest horizontal streak of pixels within 8 levels of c in any row of area. A straight
// underline or frame edge gives a long run, while text strokes give only short ones. Unlike
// countColour it does not clip area, so area must lie inside the image.
int longestRun(const QImage &image, const QRect &area, const QColor &c)
{
    int best = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            run = near(image.pixel(x, y), c, 8) ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

// Row i starts at kFirstItemTop + 20 * i and is 20 px high, so row 1 covers y 59 to 78, matching
// the itemAt boundaries.
QRect rowRect(int index)
{
    return QRect(0, kFirstItemTop + index * kItemHeight, kWidth, kItemHeight);
}

QPoint rowPoint(int index)
{
    // The vertical middle of row i, at x 40; row 0 gives (40, 49).
    return QPoint(40, kFirstItemTop + index * kItemHeight + kItemHeight / 2);
}

// Items with only a numbered caption and name set.
QVector<XPBar::Item> plainItems(int count)
{
    QVector<XPBar::Item> items;
    for (int i = 0; i < count; ++i) {
        XPBar::Item item;
        item.caption = QStringLiteral("Пункт %1").arg(i);
        item.name = QStringLiteral("item%1").arg(i);
        items.append(item);
    }
    return items;
}

XPBar::Item checkItem(const QString &caption, int group, bool checked)
{
    XPBar::Item item;
    item.caption = caption;
    item.checkable = true;
    item.groupIndex = group;
    item.checked = checked;
    return item;
}

QPixmap solidPixmap(int w, int h, const QColor &c)
{
    QPixmap pm(w, h);
    pm.fill(c);
    return pm;
}

// A bar shown on screen, so pointer events reach it as they would in the preview.
struct ShownBar
{
    // Larger than the bar so that all of it shows; the bar is created as its child and goes with
    // it.
    QWidget host;
    XPBar *bar;

    explicit ShownBar(const QVector<XPBar::Item> &items)
    {
        host.resize(kWidth + 20, 260);
        bar = new XPBar(&host);
        bar->setItems(items);
        // Keeps the height that setItems gave the bar and fixes the width at kWidth.
        bar->setGeometry(0, 0, kWidth, bar->height());
        bar->setCaption(QStringLiteral("Быстрый запуск"));
        host.show();
    }
};

} // namespace

class TestXPBar : public QObject
{
    Q_OBJECT

private slots:
    void heights_data();
    void heights();
    void itemAt_data();
    void itemAt();
    void headerGradientAndFrame();
    void paintEventDrawsThePaintedLook();
    void bodyOutline_data();
    void bodyOutline();
    void itemFrames_data();
    void itemFrames();
    void hotTrack_data();
    void hotTrack();
    void captionIndent_data();
    void captionIndent();
    void checkGroups_data();
    void checkGroups();
    void releaseOnAnotherItemDoesNothing();
    void headerClickRollsWithAnimation();
    void rollButton_data();
    void rollButton();
    void setterWithSameValueDoesNothing_data();
    void setterWithSameValueDoesNothing();
};

void TestXPBar::heights_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<int>("height");

    // Expanded height is 43 plus 20 per item, so 5 items give 143 and 8 give 203. Collapsed height
    // is 35 whatever the count.
    QTest::newRow("5 items expanded") << 5 << false << 143;
    QTest::newRow("8 items expanded") << 8 << false << 203;
    QTest::newRow("5 items collapsed") << 5 << true << 35;
    QTest::newRow("8 items collapsed") << 8 << true << 35;
    QTest::newRow("no items expanded") << 0 << false << 43;
}

void TestXPBar::heights()
{
    QFETCH(int, items);
    QFETCH(bool, collapsed);
    QFETCH(int, height);

    XPBar bar;
    bar.setItems(plainItems(items));
    bar.setCollapsed(collapsed);
    QCOMPARE(bar.height(), height);
    QCOMPARE(bar.minimumHeight(), height);
    QCOMPARE(bar.maximumHeight(), height);

    // setCollapsed sets the height at once, unlike the header click in
    // headerClickRollsWithAnimation, so going there and back restores it immediately.
    bar.setCollapsed(!collapsed);
    bar.setCollapsed(collapsed);
    QCOMPARE(bar.height(), height);

    // New items while collapsed keep the bar collapsed.
    bar.setItems(plainItems(items + 1));
    // An extra item adds one 20 px row only when expanded.
    QCOMPARE(bar.height(), collapsed ? 35 : height + kItemHeight);
}

void TestXPBar::itemAt_data()
{
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("index");

    // y 39 to 58 is item 0 and y 59 to 78 is item 1. The header, the gap at y 33 to 38, and the
    // margin after the last row (which ends at 138) give -1.
    QTest::newRow("header") << false << QPoint(40, 20) << -1;
    QTest::newRow("gap under the header") << false << QPoint(40, 38) << -1;
    QTest::newRow("first row top") << false << QPoint(40, 39) << 0;
    QTest::newRow("first row bottom") << false << QPoint(40, 58) << 0;
    QTest::newRow("second row top") << false << QPoint(40, 59) << 1;
    QTest::newRow("last row") << false << QPoint(200, 138) << 4;
    QTest::newRow("bottom margin") << false << QPoint(40, 140) << -1;
    QTest::newRow("collapsed") << true << QPoint(40, 20) << -1;
    QTest::newRow("collapsed body") << true << QPoint(40, 34) << -1;
}

void TestXPBar::itemAt()
{
    QFETCH(bool, collapsed);
    QFETCH(QPoint, pos);
    QFETCH(int, index);

    XPBar bar;
    bar.resize(kWidth, bar.height());
    bar.setItems(plainItems(5));
    bar.setCollapsed(collapsed);
    // When collapsed, no position maps to an item, even where a row would be.
    QCOMPARE(bar.itemAt(pos), index);
}

void TestXPBar::headerGradientAndFrame()
{
    XPBar bar;
    bar.setItems(plainItems(2));
    bar.resize(kWidth, bar.height());
    const QColor from(255, 0, 0), to(0, 0, 255), border(0, 255, 0);
    bar.setColor(XPBar::ColorRole::GradientFrom, rgb(255, 0, 0));
    bar.setColor(XPBar::ColorRole::GradientTo, rgb(0, 0, 255));
    bar.setColor(XPBar::ColorRole::Border, rgb(0, 255, 0));
    const QImage img = render(bar);

    // One gradient step is 255 / 31 levels, so the ends sit within a step of the colours.
    const int y = 18;
    for (int x : {1, 2})
        QVERIFY2(near(img.pixel(x, y), from, 9), qPrintable(describe(img.pixel(x, y))));
    for (int x : {kWidth - 3, kWidth - 2})
        QVERIFY2(near(img.pixel(x, y), to, 9), qPrintable(describe(img.pixel(x, y))));

    // Red falls and blue rises from left to right.
    int lastRed = 256, lastBlue = -1;
    // Averaging a 4x4 block smooths the mixing within columns, so each step 20 px to the right
    // must be strictly less red and more blue.
    for (int x = 8; x < 190; x += 20) {   // left of the roll button
        int red = 0, blue = 0;
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx) {
                red += qRed(img.pixel(x + dx, 16 + dy));
                blue += qBlue(img.pixel(x + dx, 16 + dy));
            }
        QVERIFY2(red / 16 < lastRed && blue / 16 > lastBlue, qPrintable(QString::number(x)));
        lastRed = red / 16;
        lastBlue = blue / 16;
    }

    // 32 steps: only step colours appear, every one of them, mixed within columns.
    QSet<QRgb> colours;
    bool mixedColumn = false;
    // The roll button, with a 2 px margin, is kept out so that its pixels add no colours to the
    // set.
    const QRect button = bar.rollButtonRect().adjusted(-2, -2, 2, 2);
    for (int x = 1; x < kWidth - 1; ++x) {
        QSet<QRgb> column;
        // Rows from kHeaderTop + 3 to the row above kHeaderBottom keep off the frame rows and the
        // rounded top corners.
        for (int yy = kHeaderTop + 3; yy < kHeaderBottom; ++yy)
            if (!button.contains(x, yy))
                column.insert(img.pixel(x, yy));
        mixedColumn = mixedColumn || column.size() > 1;
        colours.unite(column);
    }
    QCOMPARE(colours.size(), 32);
    QVERIFY(mixedColumn);

    // The frame, with the upper corners cut round.
    QVERIFY(near(img.pixel(112, kHeaderTop), border));
    QVERIFY(near(img.pixel(112, kHeaderBottom), border));
    QVERIFY(near(img.pixel(0, 20), border));
    QVERIFY(near(img.pixel(kWidth - 1, 20), border));
    QCOMPARE(qAlpha(img.pixel(0, kHeaderTop)), 0);
    QCOMPARE(qAlpha(img.pixel(kWidth - 1, kHeaderTop)), 0);
    QCOMPARE(qAlpha(img.pixel(112, kHeaderTop - 1)), 0);   // nothing above the band
    // The row under the band belongs to the body, not the frame.
    QVERIFY(!near(img.pixel(112, kHeaderBottom + 1), border));
}

void TestXPBar::paintEventDrawsThePaintedLook()
{
    ShownBar shown(plainItems(3));
    shown.bar->setColor(XPBar::ColorRole::GradientFrom, rgb(255, 0, 0));
    shown.bar->setColor(XPBar::ColorRole::Body, rgb(10, 200, 30));
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));

    // grab() goes through the widget's paint event, so matching render's colours shows that both
    // paths draw the same look.
    const QImage grabbed = shown.bar->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(near(grabbed.pixel(2, 18), QColor(255, 0, 0), 9));
    // A point at the far right of the first row, away from its caption, shows the body colour.
    QVERIFY(near(grabbed.pixel(kWidth - 10, kFirstItemTop + 5), QColor(10, 200, 30)));
}

void TestXPBar::bodyOutline_data()
{
    QTest::addColumn<bool>("sameColour");
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<bool>("outlined");

    // The outline appears only when the bar is expanded and its border colour differs from the
    // body colour.
    QTest::newRow("differs, expanded") << false << false << true;
    QTest::newRow("equal, expanded") << true << false << false;
    QTest::newRow("differs, collapsed") << false << true << false;
    QTest::newRow("equal, collapsed") << true << true << false;
}

void TestXPBar::bodyOutline()
{
    QFETCH(bool, sameColour);
    QFETCH(bool, collapsed);
    QFETCH(bool, outlined);

    XPBar bar;
    bar.setItems(plainItems(5));
    bar.resize(kWidth, bar.height());
    const QColor body(200, 220, 240), outline(255, 0, 255);
    bar.setColor(XPBar::ColorRole::Body, rgb(200, 220, 240));
    bar.setColor(XPBar::ColorRole::BodyBorder,
                 sameColour ? rgb(200, 220, 240) : rgb(255, 0, 255));
    bar.setCollapsed(collapsed);
    const QImage img = render(bar);
    const int h = img.height();
    QCOMPARE(h, collapsed ? 35 : 143);

    // When collapsed, y 33 is the body row just under the header band; when expanded, y 80 lies
    // among the items.
    const int midBody = collapsed ? kHeaderBottom + 1 : 80;
    const QColor edge = outlined ? outline : body;
    QVERIFY2(near(img.pixel(0, midBody), edge), qPrintable(describe(img.pixel(0, midBody))));
    QVERIFY(near(img.pixel(kWidth - 1, midBody), edge));
    QVERIFY(near(img.pixel(112, h - 1), edge));
    // Inside the outline the body is filled.
    QVERIFY(near(img.pixel(kWidth - 5, h - 2), body));
    QVERIFY(near(img.pixel(1, midBody), body));
    // The outline is two side columns of h - 33 rows plus the bottom row between them. With h =
    // 143 that is 2 * 110 + 223 = 443 pixels.
    QCOMPARE(countColour(img, img.rect(), outline), outlined ? 2 * (h - 33) + kWidth - 2 : 0);
}

void TestXPBar::itemFrames_data()
{
    QTest::addColumn<bool>("showFrame");
    QTest::newRow("frame on") << true;
    QTest::newRow("frame off") << false;
}

void TestXPBar::itemFrames()
{
    QFETCH(bool, showFrame);

    QVector<XPBar::Item> items = plainItems(1);
    items << checkItem(QStringLiteral("Мастер Vorim Wizard"), 1, true)
          << checkItem(QStringLiteral("Мастер Vorim Deb"), 1, false);
    ShownBar shown(items);
    XPBar &bar = *shown.bar;
    const QColor body(240, 240, 240), checked(0, 200, 0), checkedFrame(0, 100, 0),
        focused(200, 200, 0), focusedFrame(100, 100, 0);
    bar.setColor(XPBar::ColorRole::Body, rgb(240, 240, 240));
    bar.setColor(XPBar::ColorRole::Checked, rgb(0, 200, 0));
    bar.setColor(XPBar::ColorRole::CheckedFrame, rgb(0, 100, 0));
    bar.setColor(XPBar::ColorRole::Focused, rgb(200, 200, 0));
    bar.setColor(XPBar::ColorRole::FocusedFrame, rgb(100, 100, 0));
    bar.setShowItemFrame(showFrame);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    // Moving the pointer onto row 0 makes it the hovered row, which is drawn in the focused
    // colours.
    QTest::mouseMove(&bar, rowPoint(0));
    const QImage img = render(bar);

    const QRect hovered = rowRect(0), checkedRow = rowRect(1), plainRow = rowRect(2);
    const int probeX = kWidth - 12;   // right of the captions
    if (showFrame) {
        QVERIFY2(near(img.pixel(probeX, hovered.center().y()), focused),
                 qPrintable(describe(img.pixel(probeX, hovered.center().y()))));
        QVERIFY(near(img.pixel(probeX, checkedRow.center().y()), checked));
        QVERIFY(near(img.pixel(probeX, plainRow.center().y()), body));
        // Square 1-px outlines around the rows.
        QVERIFY(longestRun(img, hovered, focusedFrame) > 150);
        QVERIFY(longestRun(img, checkedRow, checkedFrame) > 150);
        // A checked row is never framed in the focused colour, and a plain row never in the
        // checked one.
        QVERIFY(countColour(img, checkedRow, focusedFrame) == 0);
        QVERIFY(countColour(img, plainRow, checkedFrame) == 0);
    } else {
        // With frames off, none of the four frame or fill colours appear anywhere, not even on the
        // hovered or checked row.
        for (const QColor &c : {checked, checkedFrame, focused, focusedFrame})
            QCOMPARE(countColour(img, img.rect(), c), 0);
        for (const QRect &row : {hovered, checkedRow, plainRow})
            QVERIFY(near(img.pixel(probeX, row.center().y()), body));
    }
}

void TestXPBar::hotTrack_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("hotItem");   // -1: none
    QTest::addColumn<bool>("hotCaption");

    QTest::newRow("over item 1") << rowPoint(1) << 1 << false;
    QTest::newRow("over the last item") << rowPoint(3) << 3 << false;
    QTest::newRow("over the header") << QPoint(100, 18) << -1 << true;
    // The roll button counts as part of the header for hot tracking, so the caption lights up.
    QTest::newRow("over the roll button") << QPoint(kWidth - 14, 18) << -1 << true;
    // Four rows end at y 118, so y 121 lies below every item.
    QTest::newRow("below the items") << QPoint(100, kFirstItemTop + 4 * kItemHeight + 2) << -1
                                     << false;
    // y 2 is above the header band, which starts at 5, so nothing is hot.
    QTest::newRow("over the icon overhang") << QPoint(10, 2) << -1 << false;
}

void TestXPBar::hotTrack()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, hotItem);
    QFETCH(bool, hotCaption);

    ShownBar shown(plainItems(4));
    XPBar &bar = *shown.bar;
    const QColor itemColour(0, 0, 255), hot(255, 0, 0), headerColour(0, 128, 0);
    ElementFont itemFont = bar.itemFont();
    itemFont.color = rgb(0, 0, 255);
    bar.setItemFont(itemFont);
    ElementFont headerFont = bar.headerFont();
    headerFont.color = rgb(0, 128, 0);
    bar.setHeaderFont(headerFont);
    bar.setHotTrackColor(rgb(255, 0, 0));
    const QColor white(255, 255, 255);
    // A white body and header give countInk a single paper colour to measure every text colour
    // against.
    for (auto role : {XPBar::ColorRole::Body, XPBar::ColorRole::GradientFrom,
                      XPBar::ColorRole::GradientTo})
        bar.setColor(role, rgb(255, 255, 255));
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    QTest::mouseMove(&bar, pointer);

    QImage img = render(bar);
    const QRect caption(12, kHeaderTop + 1, 160, 26);
    // More than 10 ink pixels means text drawn in that colour. The caption is in either the hot
    // colour or its own colour, never both.
    QCOMPARE(countInk(img, caption, hot, white) > 10, hotCaption);
    QCOMPARE(countInk(img, caption, headerColour, white) > 10, !hotCaption);
    for (int i = 0; i < 4; ++i) {
        const bool isHot = i == hotItem;
        QCOMPARE(countInk(img, rowRect(i), hot, white) > 10, isHot);
        QCOMPARE(countInk(img, rowRect(i), itemColour, white) > 10, !isHot);
        // Underlined: a long straight run of the hot colour under the caption.
        QCOMPARE(longestRun(img, rowRect(i), hot) >= 30, isHot);
    }

    // Leaving the bar drops every highlight.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&bar, &leave);
    img = render(bar);
    QCOMPARE(countInk(img, img.rect(), hot, white), 0);
}

void TestXPBar::captionIndent_data()
{
    QTest::addColumn<int>("secondImageIndex");
    QTest::addColumn<bool>("withImages");
    QTest::addColumn<bool>("indented");
    QTest::addColumn<bool>("pictureShown");

    // Captions are indented as soon as any item names a picture, even an index beyond the list or
    // with no list at all. A picture is drawn only when its index lies inside the list.
    QTest::newRow("no item names a picture") << -1 << true << false << false;
    QTest::newRow("picture named, no image list") << 3 << false << true << false;
    QTest::newRow("picture named and present") << 0 << true << true << true;
    QTest::newRow("index beyond the list") << 5 << true << true << false;
}

void TestXPBar::captionIndent()
{
    QFETCH(int, secondImageIndex);
    QFETCH(bool, withImages);
    QFETCH(bool, indented);
    QFETCH(bool, pictureShown);

    XPBar bar;
    QVector<XPBar::Item> items = plainItems(2);
    items[1].imageIndex = secondImageIndex;
    bar.setItems(items);
    bar.resize(kWidth, bar.height());
    ElementFont font = bar.itemFont();
    font.color = rgb(0, 0, 255);
    bar.setItemFont(font);
    bar.setColor(XPBar::ColorRole::Body, rgb(255, 255, 255));
    const QColor picture(0, 160, 0);
    if (withImages)
        bar.setItemImages({solidPixmap(16, 16, picture)});
    const QImage img = render(bar);

    // Row 0 has no picture of its own; its caption starts where the others' do.
    int left = -1;
    const QRect row = rowRect(0);
    // Looks for the leftmost column that holds a blue pixel of row 0's caption. The break ends the
    // row scan, and the left < 0 test then ends the column scan.
    for (int x = 0; x < kWidth && left < 0; ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (qBlue(img.pixel(x, y)) > 128 && qRed(img.pixel(x, y)) < 100) {
                left = x;
                break;
            }
    QVERIFY(left >= 0);
    if (indented)
        QVERIFY2(left >= 30, qPrintable(QString::number(left)));
    else
        QVERIFY2(left < 20, qPrintable(QString::number(left)));
    // A shown 16x16 picture is drawn whole, so exactly 256 of its pixels appear in row 1.
    QCOMPARE(countColour(img, rowRect(1), picture), pictureShown ? 256 : 0);
    QCOMPARE(countColour(img, rowRect(0), picture), 0);
}

void TestXPBar::checkGroups_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<bool>>("checked");

    // Items: 0 plain; 1 and 2 of group 1 (1 checked); 3 alone in group 2; 4 in no group.
    QTest::newRow("none") << QList<int>{} << QList<bool>{false, true, false, false, false};
    QTest::newRow("other of the group") << QList<int>{2}
                                        << QList<bool>{false, false, true, false, false};
    QTest::newRow("back again") << QList<int>{2, 1}
                                << QList<bool>{false, true, false, false, false};
    QTest::newRow("checked one flips off") << QList<int>{1}
                                           << QList<bool>{false, false, false, false, false};
    QTest::newRow("other group left alone") << QList<int>{3}
                                            << QList<bool>{false, true, false, true, false};
    QTest::newRow("plain item does nothing") << QList<int>{0, 0}
                                             << QList<bool>{false, true, false, false, false};
    // Item 4 flips on each of its three clicks and ends checked. The click on 2 moves group 1's
    // check away from item 1.
    QTest::newRow("no group toggles alone") << QList<int>{4, 2, 4, 4}
                                            << QList<bool>{false, false, true, false, true};
}

void TestXPBar::checkGroups()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<bool>, checked);

    QVector<XPBar::Item> items = plainItems(1);
    items << checkItem(QStringLiteral("Мастер Vorim Wizard"), 1, true)
          << checkItem(QStringLiteral("Мастер Vorim Deb"), 1, false)
          << checkItem(QStringLiteral("Другая группа"), 2, false)
          << checkItem(QStringLiteral("Без группы"), 0, false);
    ShownBar shown(items);
    XPBar &bar = *shown.bar;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    // Records each itemClicked emission with its arguments, so the order and row indices of the
    // clicks can be compared.
    QSignalSpy clicked(&bar, &XPBar::itemClicked);

    for (int index : clicks)
        QTest::mouseClick(&bar, Qt::LeftButton, {}, rowPoint(index));

    for (int i = 0; i < checked.size(); ++i)
        QVERIFY2(bar.isItemChecked(i) == checked[i], qPrintable(QString::number(i)));
    // itemClicked fires once per click, plain items included, and carries the index of the clicked
    // row.
    QCOMPARE(clicked.size(), clicks.size());
    for (int i = 0; i < clicks.size(); ++i)
        QCOMPARE(clicked[i].at(0).toInt(), clicks[i]);
    // Indices outside the list read as unchecked rather than failing.
    QVERIFY(!bar.isItemChecked(-1));
    QVERIFY(!bar.isItemChecked(5));
}

void TestXPBar::releaseOnAnotherItemDoesNothing()
{
    QVector<XPBar::Item> items = plainItems(1);
    items << checkItem(QStringLiteral("a"), 1, true) << checkItem(QStringLiteral("b"), 1, false);
    ShownBar shown(items);
    XPBar &bar = *shown.bar;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    QSignalSpy clicked(&bar, &XPBar::itemClicked);

    // Pressing on row 2 and releasing on row 1 neither moves the group's check nor signals a
    // click.
    QTest::mousePress(&bar, Qt::LeftButton, {}, rowPoint(2));
    QTest::mouseMove(&bar, rowPoint(1));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, rowPoint(1));
    QVERIFY(bar.isItemChecked(1));
    QVERIFY(!bar.isItemChecked(2));
    QCOMPARE(clicked.size(), 0);

    // A header press released over an item neither rolls nor clicks.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(100, 18));
    QTest::mouseMove(&bar, rowPoint(2));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, rowPoint(2));
    QVERIFY(!bar.isCollapsed());
    QCOMPARE(clicked.size(), 0);
}

void TestXPBar::headerClickRollsWithAnimation()
{
    ShownBar shown(plainItems(5));
    XPBar &bar = *shown.bar;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    QSignalSpy clicked(&bar, &XPBar::itemClicked);

    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(100, 18));
    QVERIFY(bar.isCollapsed());
    // Checked right after the click, while the height is still above 35; QTRY_COMPARE then waits
    // for the roll to finish.
    QVERIFY(bar.height() > 35);   // rolls up over time rather than jumping
    QTRY_COMPARE(bar.height(), 35);
    QCOMPARE(bar.itemAt(rowPoint(0)), -1);

    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(kWidth - 14, 18));   // roll button
    QVERIFY(!bar.isCollapsed());
    QTRY_COMPARE(bar.height(), 143);
    QCOMPARE(bar.itemAt(rowPoint(0)), 0);
    QCOMPARE(clicked.size(), 0);
}

void TestXPBar::rollButton_data()
{
    QTest::addColumn<bool>("withImages");
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<int>("picture");   // -1: the built-in glyph

    // With roll images, image 1 shows while expanded and image 0 while collapsed; hovering does
    // not change which one is shown.
    QTest::newRow("images, expanded") << true << false << false << 1;
    QTest::newRow("images, collapsed") << true << true << false << 0;
    QTest::newRow("images, expanded, hovered") << true << false << true << 1;
    QTest::newRow("images, collapsed, hovered") << true << true << true << 0;
    QTest::newRow("glyph, expanded") << false << false << false << -1;
    QTest::newRow("glyph, collapsed, hovered") << false << true << true << -1;
}

void TestXPBar::rollButton()
{
    QFETCH(bool, withImages);
    QFETCH(bool, collapsed);
    QFETCH(bool, hovered);
    QFETCH(int, picture);

    ShownBar shown(plainItems(2));
    XPBar &bar = *shown.bar;
    const QColor pictures[2] = {QColor(250, 10, 10), QColor(10, 250, 10)};
    if (withImages)
        bar.setRollImages({solidPixmap(15, 15, pictures[0]), solidPixmap(15, 15, pictures[1])});
    QCOMPARE(bar.hasRollImages(), withImages);
    // A black header lets the glyph's lit pixels stand out in the brightness count below.
    bar.setColor(XPBar::ColorRole::GradientFrom, rgb(0, 0, 0));
    bar.setColor(XPBar::ColorRole::GradientTo, rgb(0, 0, 0));
    bar.setCollapsed(collapsed);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    if (hovered)
        QTest::mouseMove(&bar, bar.rollButtonRect().center());
    const QImage img = render(bar);

    const QRect roll = bar.rollButtonRect();
    // The button is 15x15 and sits inside the header band, in its right half.
    QCOMPARE(roll.size(), QSize(15, 15));
    QVERIFY(QRect(0, kHeaderTop, kWidth, 28).contains(roll));
    QVERIFY(roll.left() > kWidth / 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(countColour(img, img.rect(), pictures[i]), i == picture ? 15 * 15 : 0);
    if (picture < 0) {
        // The glyph lights up the black header where the button sits.
        int lit = 0;
        for (int y = roll.top(); y <= roll.bottom(); ++y)
            for (int x = roll.left(); x <= roll.right(); ++x)
                lit += qGray(img.pixel(x, y)) > 60 ? 1 : 0;
        // More than 100 of the 225 button pixels must be brighter than gray level 60.
        QVERIFY(lit > 100);
    }
}

void TestXPBar::setterWithSameValueDoesNothing_data()
{
    QTest::addColumn<Setter>("setter");

    // Lambdas capture the pixmaps by value, so each call passes the same pictures and the second
    // call repeats the first value.
    const QPixmap icon = solidPixmap(32, 32, Qt::red);
    const QVector<QPixmap> pictures = {solidPixmap(15, 15, Qt::red), solidPixmap(15, 15, Qt::blue)};

    QTest::newRow("caption") << Setter([](XPBar &b) { b.setCaption(QStringLiteral("Документ")); });
    QTest::newRow("icon") << Setter([icon](XPBar &b) { b.setIcon(icon); });
    QTest::newRow("items") << Setter([](XPBar &b) { b.setItems(plainItems(3)); });
    QTest::newRow("item check state") << Setter([](XPBar &b) {
        QVector<XPBar::Item> items = plainItems(3);
        items[1].checkable = true;
        items[1].checked = true;
        b.setItems(items);
    });
    QTest::newRow("item images") << Setter([pictures](XPBar &b) { b.setItemImages(pictures); });
    QTest::newRow("roll images") << Setter([pictures](XPBar &b) { b.setRollImages(pictures); });
    QTest::newRow("hot track") << Setter([](XPBar &b) { b.setHotTrackColor(rgb(1, 2, 3)); });
    QTest::newRow("item font colour") << Setter([](XPBar &b) {
        ElementFont f = b.itemFont();
        f.color = rgb(1, 2, 3);
        b.setItemFont(f);
    });
    QTest::newRow("item font face") << Setter([](XPBar &b) {
        ElementFont f = b.itemFont();
        f.face = QStringLiteral("Arial");
        b.setItemFont(f);
    });
    QTest::newRow("header font") << Setter([](XPBar &b) {
        ElementFont f = b.headerFont();
        f.face = QStringLiteral("Arial");
        b.setHeaderFont(f);
    });
    QTest::newRow("item frame") << Setter([](XPBar &b) { b.setShowItemFrame(true); });
    QTest::newRow("collapsed") << Setter([](XPBar &b) { b.setCollapsed(true); });

    // roles[i] only names the row that sets ColorRole(i).
    const char *roles[] = {"BodyBorder", "Body", "Border", "Checked", "CheckedFrame",
                           "Focused", "FocusedFrame", "GradientFrom", "GradientTo", "Separator"};
    for (int i = 0; i < 10; ++i) {
        const auto role = XPBar::ColorRole(i);
        QTest::newRow(roles[i]) << Setter([role](XPBar &b) { b.setColor(role, rgb(1, 2, 3)); });
    }
}

void TestXPBar::setterWithSameValueDoesNothing()
{
    QFETCH(Setter, setter);

    XPBar bar;
    QSignalSpy changed(&bar, &XPBar::changed);
    setter(bar);
    // The first call must change a fresh bar and emit changed exactly once. Repeating the same
    // value must emit nothing more and leave the height as it was.
    QCOMPARE(changed.size(), 1);
    const int height = bar.height();
    setter(bar);
    setter(bar);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(bar.height(), height);
}

QTEST_MAIN(TestXPBar)
#include "tst_xpbar.moc"
