/*
 * Checks the colour palette drop-down: the value, hint, grid place and drawn colour of each of its
 * 40 swatches, the layout of the full-width Automatic and Other entries and the custom swatch, hit
 * testing, tooltips, screen placement and arrow-key movement. The expected palette is a table of
 * BGR values and names in grid order, and each test builds a fresh drop-down owned by one shared
 * widget. Drawing is checked by painting into an image with render and sampling pixels at entry
 * centres.
 */
#include "ColorDropDown.h"

#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QToolTip>
#include <QtTest>

using namespace vsc;

namespace {

// One expected swatch: its colour value as the drop-down stores it, and the hint it shows.
struct Expected
{
    unsigned bgr;
    const char *name;
};

// The palette as the user sees it, row by row: six hex digits blue, green, red.
const Expected kPalette[40] = {
    {0x000000, "Black"},      {0x003399, "Brown"},        {0x003333, "Olive Green"},
    {0x003300, "Dark Green"}, {0x663300, "Dark Teal"},    {0x800000, "Dark Blue"},
    {0x993333, "Indigo"},     {0x333333, "Gray 80%"},     {0x000080, "Dark Red"},
    {0x0066FF, "Orange"},     {0x008080, "Dark Yellow"},  {0x008000, "Green"},
    {0x808000, "Teal"},       {0xFF0000, "Blue"},         {0x996666, "Blue Gray"},
    {0x808080, "Gray 50%"},   {0x0000FF, "Red"},          {0x0099FF, "Light Orange"},
    {0x00CC99, "Lime"},       {0x669933, "Sea Green"},    {0x999933, "Aqua"},
    {0xFF6633, "Light Blue"}, {0x800080, "Violet"},       {0x999999, "Gray 40%"},
    {0xFF00FF, "Pink"},       {0x00CCFF, "Gold"},         {0x00FFFF, "Yellow"},
    {0x00FF00, "Bright Green"}, {0xFFFF00, "Turquoise"},  {0xF0CAA6, "Sky blue"},
    {0x663399, "Plum"},       {0xC0C0C0, "Gray 25%"},     {0xCC99FF, "Rose"},
    {0x99CCFF, "Tan"},        {0x99FFFF, "Light Yellow"}, {0xCCFFCC, "Light Green"},
    {0xFFFFCC, "Light Turquoise"}, {0xFFCC99, "Pale Blue"}, {0xFF99CC, "Lavender"},
    {0xFFFFFF, "White"},
};

// Paints the whole drop-down at its size hint into an image filled with magenta first, so any
// pixel the drop-down leaves unpainted differs from every palette colour sampled.
QImage render(const ColorDropDown &dropDown)
{
    QImage image(dropDown.sizeHint(), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    dropDown.paint(painter, QRect(QPoint(0, 0), dropDown.sizeHint()));
    return image;
}

} // namespace

// Each slot with a matching _data slot runs once per data row; slots without one run once.
class TestColorDropDown : public QObject
{
    Q_OBJECT

private slots:
    void standardColours_data();
    void standardColours();
    void fullWidthEntries();
    void everyPointHitsTheEntryDrawnThere_data();
    void everyPointHitsTheEntryDrawnThere();
    void customSwatchShowsLastCustomColour();
    void hintShowsAsToolTip_data();
    void hintShowsAsToolTip();
    void placement_data();
    void placement();
    void arrowKeys_data();
    void arrowKeys();

private:
    // Parent for drop-downs that need no visible window; it is never shown.
    QWidget m_owner;
};

// One row per palette position, named by position and colour name, carrying the value as an int so
// QFETCH can read it back.
void TestColorDropDown::standardColours_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    for (int i = 0; i < 40; ++i) {
        QTest::addRow("%d %s", i, kPalette[i].name)
            << i << int(kPalette[i].bgr) << QString::fromLatin1(kPalette[i].name);
    }
}

// Each of the 40 colours: its value, its hint, its place in the 8 x 5 grid and the colour
// actually drawn there (red from the low byte).
void TestColorDropDown::standardColours()
{
    QFETCH(int, position);
    QFETCH(int, value);
    QFETCH(QString, name);

    ColorDropDown dropDown(&m_owner);
    // Swatch indices follow the entries before the grid, so position 0 is FirstSwatch itself.
    const int index = ColorDropDown::FirstSwatch + position;
    QCOMPARE(ColorDropDown::valueAt(index), ColorValue(value));
    QCOMPARE(ColorDropDown::hintAt(index), name);

    const QRect first = dropDown.indexRect(ColorDropDown::FirstSwatch);
    const QRect cell = dropDown.indexRect(index);
    QCOMPARE(cell.size(), first.size());
    // Cells are laid out row by row, 8 to a row: position 9 (Orange) is column 1, row 1, so its
    // cell sits one cell width right and one cell height down from Black's.
    QCOMPARE(cell.topLeft() - first.topLeft(),
             QPoint((position % 8) * first.width(), (position / 8) * first.height()));

    const QColor drawn = render(dropDown).pixelColor(cell.center());
    // The value is BGR, so Orange 0x0066FF must be drawn as red 0xFF, green 0x66, blue 0x00.
    QCOMPARE(drawn, QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF));
}

void TestColorDropDown::fullWidthEntries()
{
    ColorDropDown dropDown(&m_owner);
    // 42 entries: the 40 swatches plus Automatic and Other.
    QCOMPARE(ColorDropDown::EntryCount, 42);
    QCOMPARE(ColorDropDown::valueAt(ColorDropDown::AutomaticEntry), ColorValue(536870912));
    QCOMPARE(ColorDropDown::hintAt(ColorDropDown::AutomaticEntry), QStringLiteral("Автоматически"));
    QCOMPARE(ColorDropDown::hintAt(ColorDropDown::OtherEntry), QStringLiteral("Другой"));

    const QRect automatic = dropDown.indexRect(ColorDropDown::AutomaticEntry);
    // The union of the first and last cell of a row gives that row's full extent for the width
    // checks below.
    const QRect firstRow = dropDown.indexRect(ColorDropDown::FirstSwatch)
                               .united(dropDown.indexRect(ColorDropDown::FirstSwatch + 7));
    const QRect lastRow = dropDown.indexRect(ColorDropDown::FirstSwatch + 32)
                              .united(dropDown.indexRect(ColorDropDown::FirstSwatch + 39));
    const QRect other = dropDown.indexRect(ColorDropDown::OtherEntry);
    const QRect custom = dropDown.customSwatchRect();

    // Automatic spans the grid's width above it; Other and its swatch share a row below.
    QCOMPARE(automatic.left(), firstRow.left());
    QCOMPARE(automatic.right(), firstRow.right());
    QVERIFY(automatic.bottom() < firstRow.top());
    QVERIFY(other.top() > lastRow.bottom());
    QCOMPARE(other.left(), lastRow.left());
    QCOMPARE(custom.right(), lastRow.right());
    QCOMPARE(custom.top(), other.top());
    QVERIFY(!custom.intersects(other));
    // Both full-width rows must lie inside the size the drop-down reports, so nothing is painted
    // outside its widget.
    QVERIFY(QRect(QPoint(0, 0), dropDown.sizeHint()).contains(custom.united(automatic)));
}

void TestColorDropDown::everyPointHitsTheEntryDrawnThere_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::newRow("with Автоматически") << true;
    QTest::newRow("without Автоматически") << false;
}

// indexRect and indexAt must agree for every pixel of the palette.
void TestColorDropDown::everyPointHitsTheEntryDrawnThere()
{
    QFETCH(bool, automatic);
    ColorDropDown dropDown(&m_owner);
    dropDown.setAutomaticOffered(automatic);
    // Without Automatic offered its rect is empty, so the pixel scan below finds no owner for that
    // entry.
    QCOMPARE(dropDown.indexRect(ColorDropDown::AutomaticEntry).isEmpty(), !automatic);
    const QRect all(QPoint(0, 0), dropDown.sizeHint());
    // Scans two pixels beyond the size hint on every side, so points outside the palette must also
    // map to NoEntry.
    for (int y = all.top() - 2; y <= all.bottom() + 2; ++y) {
        for (int x = all.left() - 2; x <= all.right() + 2; ++x) {
            const QPoint p(x, y);
            int owner = ColorDropDown::NoEntry;
            // Finds the single entry whose rect holds the point; a second match means two entries
            // overlap.
            for (int i = 0; i < ColorDropDown::EntryCount; ++i) {
                if (dropDown.indexRect(i).contains(p)) {
                    QVERIFY2(owner == ColorDropDown::NoEntry, "entries overlap");
                    owner = i;
                }
            }
            if (dropDown.indexAt(p) != owner)
                QFAIL(qPrintable(QStringLiteral("(%1, %2): indexAt %3, indexRect %4")
                                     .arg(x).arg(y).arg(dropDown.indexAt(p)).arg(owner)));
        }
    }
    // The custom swatch is drawn but is no entry of its own, so clicking it hits nothing.
    QCOMPARE(dropDown.indexAt(dropDown.customSwatchRect().center()), int(ColorDropDown::NoEntry));
}

void TestColorDropDown::customSwatchShowsLastCustomColour()
{
    ColorDropDown dropDown(&m_owner);
    dropDown.setAutomaticColor(QColor(1, 2, 3));
    const QPoint centre = dropDown.customSwatchRect().center();
    // With no custom colour set yet, customColor holds DefaultColorMarker and the swatch is drawn
    // in the automatic colour.
    QCOMPARE(dropDown.customColor(), ColorValue(DefaultColorMarker));
    QCOMPARE(render(dropDown).pixelColor(centre), QColor(1, 2, 3));

    dropDown.setCustomColor(0x00123456);
    // Once set, the swatch shows the custom colour, again read as BGR: 0x123456 is drawn as red
    // 0x56, green 0x34, blue 0x12.
    QCOMPARE(render(dropDown).pixelColor(centre), QColor(0x56, 0x34, 0x12));
}

void TestColorDropDown::hintShowsAsToolTip_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("hint");
    QTest::newRow("automatic") << int(ColorDropDown::AutomaticEntry) << "Автоматически";
    QTest::newRow("first") << int(ColorDropDown::FirstSwatch) << "Black";
    QTest::newRow("row 2") << int(ColorDropDown::FirstSwatch + 9) << "Orange";
    QTest::newRow("row 4") << int(ColorDropDown::FirstSwatch + 29) << "Sky blue";
    QTest::newRow("last") << int(ColorDropDown::FirstSwatch + 39) << "White";
    QTest::newRow("other") << int(ColorDropDown::OtherEntry) << "Другой";
}

// Opens the drop-down as a real popup below a point of a shown window, then sends a tooltip
// request at an entry's centre.
void TestColorDropDown::hintShowsAsToolTip()
{
    QFETCH(int, index);
    QFETCH(QString, hint);

    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ColorDropDown dropDown(&window);
    // The anchor is a 41 x 22 rect at window point (10, 10), mapped to global coordinates as popup
    // expects.
    dropDown.popup(QRect(window.mapToGlobal(QPoint(10, 10)), QSize(41, 22)));
    QVERIFY(QTest::qWaitForWindowExposed(&dropDown));

    const QPoint pos = dropDown.indexRect(index).center();
    QHelpEvent help(QEvent::ToolTip, pos, dropDown.mapToGlobal(pos));
    QApplication::sendEvent(&dropDown, &help);
    // QTRY_COMPARE polls until the tooltip text matches or the wait times out.
    QTRY_COMPARE(QToolTip::text(), hint);
}

// Cases for a 150 x 150 palette; each expected point is the popup's top-left corner.
void TestColorDropDown::placement_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    const QRect screen(0, 0, 800, 600);
    // Below the anchor at its left edge: y = 100 + 22 = 122.
    QTest::newRow("room below") << QRect(100, 100, 41, 22) << screen << QPoint(100, 122);
    // 650 + 150 = 800 reaches the screen's right edge exactly, so x is kept.
    QTest::newRow("just fits right") << QRect(650, 100, 41, 22) << screen << QPoint(650, 122);
    // 700 + 150 = 850 overflows, so x is pulled back to 800 - 150 = 650.
    QTest::newRow("moved left") << QRect(700, 100, 41, 22) << screen << QPoint(650, 122);
    // 428 + 22 = 450 and 450 + 150 = 600, exactly the bottom edge, so it still opens below.
    QTest::newRow("just fits below") << QRect(100, 428, 41, 22) << screen << QPoint(100, 450);
    // One pixel lower: 451 + 150 = 601 overflows, so it opens above at 429 - 150 = 279.
    QTest::newRow("moved above") << QRect(100, 429, 41, 22) << screen << QPoint(100, 279);
    // Both rules at once: x 800 - 150 = 650, and above the anchor at 578 - 150 = 428.
    QTest::newRow("corner") << QRect(759, 578, 41, 22) << screen << QPoint(650, 428);
    // An anchor partly off the screen's left edge gives x = 0, not -20.
    QTest::newRow("anchor left of screen") << QRect(-20, 100, 41, 22) << screen << QPoint(0, 122);
    // Coordinates are relative to the available rect: its right edge is 1920 + 1280 = 3200, so x =
    // 3200 - 150 = 3050.
    QTest::newRow("second screen") << QRect(3180, 500, 41, 22) << QRect(1920, 0, 1280, 1024)
                                   << QPoint(3050, 522);
    // Available y runs 40 to 210: below needs 82 + 150 = 232, above gives 60 - 150 = -90; the
    // popup ends at the area's bottom, 210 - 150 = 60.
    QTest::newRow("work area below a top panel")
        << QRect(100, 60, 41, 22) << QRect(0, 40, 800, 170) << QPoint(100, 60);
    // Neither side fits within 0 to 160, so the popup again ends at the bottom: 160 - 150 = 10.
    QTest::newRow("fits neither below nor above")
        << QRect(0, 60, 41, 22) << QRect(0, 0, 800, 160) << QPoint(0, 10);
}

// The palette is 150 x 150.
void TestColorDropDown::placement()
{
    QFETCH(QRect, anchor);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    ColorDropDown dropDown(&m_owner);
    // The placement cases above depend on this size.
    QCOMPARE(dropDown.sizeHint(), QSize(150, 150));
    QCOMPARE(ColorDropDown::placement(anchor, dropDown.sizeHint(), available), expected);
}

void TestColorDropDown::arrowKeys_data()
{
    QTest::addColumn<bool>("automatic");   // whether "Автоматически" is offered
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("expected");

    const int none = ColorDropDown::NoEntry;
    const int automatic = ColorDropDown::AutomaticEntry;
    const int other = ColorDropDown::OtherEntry;
    // Maps a grid row and column (8 columns) to an entry index.
    const auto swatch = [](int row, int column) { return ColorDropDown::FirstSwatch + row * 8 + column; };
    const int up = Qt::Key_Up, down = Qt::Key_Down, left = Qt::Key_Left, right = Qt::Key_Right;
    // Rows without "Автоматически" first; every other row has it.
    QTest::newRow("no automatic: nothing, down") << false << none << QList<int>{down} << swatch(0, 0);
    QTest::newRow("no automatic: nothing, right") << false << none << QList<int>{right} << swatch(0, 0);
    QTest::newRow("no automatic: first row up stays") << false << swatch(0, 5) << QList<int>{up} << swatch(0, 5);
    QTest::newRow("no automatic: first stays at left") << false << swatch(0, 0) << QList<int>{left} << swatch(0, 0);
    // Setting Automatic as highlighted is refused when it is not offered, leaving no highlight.
    QTest::newRow("no automatic: not highlighted") << false << automatic << QList<int>{} << none;

    // With nothing highlighted, down or right starts at the top entry and up or left at the bottom
    // one.
    QTest::newRow("nothing, down") << true << none << QList<int>{down} << automatic;
    QTest::newRow("nothing, right") << true << none << QList<int>{right} << automatic;
    QTest::newRow("nothing, up") << true << none << QList<int>{up} << other;
    QTest::newRow("nothing, left") << true << none << QList<int>{left} << other;
    QTest::newRow("automatic stays at top") << true << automatic << QList<int>{up, left} << automatic;
    QTest::newRow("automatic down to first") << true << automatic << QList<int>{down} << swatch(0, 0);
    QTest::newRow("automatic right to first") << true << automatic << QList<int>{right} << swatch(0, 0);
    QTest::newRow("first row up") << true << swatch(0, 5) << QList<int>{up} << automatic;
    // Vertical moves keep the column: two rows down from row 1, column 3 lands on row 3, column 3.
    QTest::newRow("down keeps column") << true << swatch(1, 3) << QList<int>{down, down} << swatch(3, 3);
    QTest::newRow("up keeps column") << true << swatch(4, 6) << QList<int>{up} << swatch(3, 6);
    QTest::newRow("right wraps to next row") << true << swatch(0, 7) << QList<int>{right} << swatch(1, 0);
    QTest::newRow("left wraps to row above") << true << swatch(2, 0) << QList<int>{left} << swatch(1, 7);
    QTest::newRow("last row down") << true << swatch(4, 2) << QList<int>{down} << other;
    QTest::newRow("last right") << true << swatch(4, 7) << QList<int>{right} << other;
    QTest::newRow("other stays at bottom") << true << other << QList<int>{down, right} << other;
    QTest::newRow("other left to last") << true << other << QList<int>{left} << swatch(4, 7);
    // The column left when stepping onto Automatic or Other is restored on the way back, rather
    // than falling to column 0 or 7.
    QTest::newRow("through other and back keeps column")
        << true << swatch(4, 6) << QList<int>{down, up} << swatch(4, 6);
    QTest::newRow("through automatic and back keeps column")
        << true << swatch(0, 4) << QList<int>{up, down} << swatch(0, 4);
}

void TestColorDropDown::arrowKeys()
{
    QFETCH(bool, automatic);
    QFETCH(int, start);
    QFETCH(QList<int>, keys);
    QFETCH(int, expected);

    ColorDropDown dropDown(&m_owner);
    dropDown.setAutomaticOffered(automatic);
    dropDown.setHighlighted(start);
    for (int key : keys)
        QVERIFY(dropDown.moveHighlight(key));
    QCOMPARE(dropDown.highlighted(), expected);
    // A non-arrow key is refused and leaves the highlight as it was.
    QVERIFY(!dropDown.moveHighlight(Qt::Key_A));
    QCOMPARE(dropDown.highlighted(), expected);
}

QTEST_MAIN(TestColorDropDown)
#include "tst_colordropdown.moc"
