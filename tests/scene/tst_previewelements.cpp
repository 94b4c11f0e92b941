/*
 * Tests the preview's drawn elements by painting them into images and checking pixels, geometry
 * and signals. The render helper paints any element with a size() and a const paint(QPainter &,
 * QRect) into a transparent image, and rgbAt/rgbOf turn pixels and ColorValues into the same
 * "#rrggbb" strings so they compare directly. The setterCases table drives one data-driven test
 * that checks every listed setter emits changed() and repaints only when its value really changes.
 * Every other slot builds its own element, sizes it, and where mouse, hover or layout matter,
 * shows it and waits for exposure before acting.
 */
#include "ColorValueQt.h"
#include "NavPaneToolPanel.h"
#include "NavPanelHeader.h"
#include "OfficeToolButton.h"
#include "PreviewImages.h"
#include "PreviewLabel.h"
#include "PreviewStatusBar.h"
#include "XPContainer.h"
#include "XPProgressBar.h"
#include "XPToolButton.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QSet>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vsc;
using Role = NavPaneToolPanel::ColorRole;

// Lets ColorRole travel through QTest::addColumn and QFETCH in the data-driven tests.
Q_DECLARE_METATYPE(NavPaneToolPanel::ColorRole)

namespace {

// The image starts fully transparent, so pixels the element leaves alone keep alpha 0; the hover
// test relies on this to tell an unpainted corner from a painted one.
template <class Element>
QImage render(const Element &element)
{
    QImage image(element.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    element.paint(p, QRect(QPoint(0, 0), element.size()));
    return image;
}

// QColor(QRgb) drops alpha, so two pixels compare equal by their RGB alone, and failures print
// readable colour names.
QString rgbAt(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y)).name();
}

// Uses the same "#rrggbb" form as rgbAt, passing Qt::magenta as toQColor's second argument, so a
// pixel and an expected ColorValue compare as strings.
QString rgbOf(ColorValue value)
{
    return toQColor(value, Qt::magenta).name();
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // The counter must outlive nothing but its own scope; in the tests it is created after the
    // widget and destroyed first.
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint event through, so counting never changes what the widget
        // draws.
        return false;
    }
};

// One property of one element: `set(w, 0)` and `set(w, 1)` put two different values.
struct SetterCase
{
    // Returns a new widget that the caller owns.
    std::function<QWidget *()> make;
    // The int is 0 or 1 and picks one of two distinct values for the property.
    std::function<void(QWidget *, int)> set;
};

const QVector<SetterCase> &setterCases()
{
    // Built once on first use; the order must match the row names in
    // setterRepaintsOnlyOnChange_data, which the QCOMPARE there checks by count.
    static const QVector<SetterCase> cases = {
        {[] { return new NavPaneToolPanel; },
         [](QWidget *w, int v) {
             static_cast<NavPaneToolPanel *>(w)->setColor(Role::ToolPanelColorTo, v ? 0xFF : 0xFF00);
         }},
        {[] { return new NavPaneToolPanel; },
         [](QWidget *w, int v) {
             static_cast<NavPaneToolPanel *>(w)->setColor(Role::SplitterColorFrom, v ? 0xFF : 0xFF00);
         }},
        {[] { return new NavPaneToolPanel; },
         [](QWidget *w, int v) {
             // Only the last field differs between the two values, so the font changes in that
             // field alone.
             ElementFont f{QStringLiteral("Tahoma"), 8, true, v ? 0xFF : 0xFF00};
             static_cast<NavPaneToolPanel *>(w)->setElementFont(f);
         }},
        {[] { return new NavPaneToolPanel; },
         [](QWidget *w, int v) {
             static_cast<NavPaneToolPanel *>(w)->setCaption(v ? QStringLiteral("A") : QStringLiteral("B"));
         }},
        {[] { return new NavPanelHeader; },
         [](QWidget *w, int v) { static_cast<NavPanelHeader *>(w)->setColorFrom(v ? 0xFF : 0xFF00); }},
        {[] { return new NavPanelHeader; },
         [](QWidget *w, int v) { static_cast<NavPanelHeader *>(w)->setColorTo(v ? 0xFF : 0xFF00); }},
        {[] { return new XPProgressBar; },
         [](QWidget *w, int v) { static_cast<XPProgressBar *>(w)->setBarColorFrom(v ? 0xFF : 0xFF00); }},
        {[] { return new XPProgressBar; },
         [](QWidget *w, int v) { static_cast<XPProgressBar *>(w)->setBarColorTo(v ? 0xFF : 0xFF00); }},
        {[] { return new XPProgressBar; },
         [](QWidget *w, int v) { static_cast<XPProgressBar *>(w)->setPosition(v ? 20 : 80); }},
        {[] { return new XPContainer; },
         [](QWidget *w, int v) { static_cast<XPContainer *>(w)->setBoundColor(v ? 0xFF : 0xFF00); }},
        {[] { return new XPToolButton(XPToolButton::Glyph::Close); },
         [](QWidget *w, int v) {
             // The factory already makes a Close button, so set(w, 0) leaves the glyph as it was.
             static_cast<XPToolButton *>(w)->setGlyph(v ? XPToolButton::Glyph::Minimise
                                                        : XPToolButton::Glyph::Close);
         }},
        {[] { return new PreviewLabel(QStringLiteral("Текст")); },
         [](QWidget *w, int v) {
             // Only the family differs between the two values.
             ElementFont f{v ? QStringLiteral("Arial") : QStringLiteral("Tahoma"), 8, false, 0};
             static_cast<PreviewLabel *>(w)->setElementFont(f);
         }},
        {[] { return new PreviewLabel(QStringLiteral("Текст")); },
         [](QWidget *w, int v) {
             static_cast<PreviewLabel *>(w)->setText(v ? QStringLiteral("A") : QStringLiteral("B"));
         }},
        {[] { return new PreviewStatusBar; },
         [](QWidget *w, int v) {
             // Only the second field differs, 9 for 1 and 8 for 0.
             ElementFont f{QStringLiteral("Tahoma"), v ? 9 : 8, false, 0};
             static_cast<PreviewStatusBar *>(w)->setElementFont(f);
         }},
    };
    return cases;
}

} // namespace

// Qt Test runs each private slot in turn; for a slot with a matching _data slot, the _data slot
// first fills a table and the test then runs once per row, reading the row's columns with QFETCH.
class TestPreviewElements : public QObject
{
    Q_OBJECT

private slots:
    void setterRepaintsOnlyOnChange_data();
    void setterRepaintsOnlyOnChange();

    void toolPanelPaintsItsColours_data();
    void toolPanelPaintsItsColours();
    void toolPanelHeldColoursPaintNothing_data();
    void toolPanelHeldColoursPaintNothing();
    void toolPanelCaptionIsElided();
    void toolPanelStacksDockedChildren();
    void toolPanelDropDownAndContextMenu();
    void toolPanelClicks();

    void headerStripGradient_data();
    void headerStripGradient();

    void progressBarFill();
    void progressBarPosition_data();
    void progressBarPosition();

    void containerBoundColourPaintsNothing();
    void toolButtonHoverLook();
    void toolBarButtonLook_data();
    void toolBarButtonLook();

    void labelKeepsItsAnchorEdge_data();
    void labelKeepsItsAnchorEdge();

    void pictures();
};

void TestPreviewElements::setterRepaintsOnlyOnChange_data()
{
    QTest::addColumn<int>("index");
    const char *names[] = {"panel painted colour", "panel held colour", "panel font",
                           "panel caption", "strip colour from", "strip colour to",
                           "progress colour from", "progress colour to", "progress position",
                           "container bound colour", "tool button glyph", "label font",
                           "label text", "status bar font"};
    // Fails if a case lacks a row name or a name lacks a case, so no setter is silently skipped.
    QCOMPARE(int(std::size(names)), setterCases().size());
    for (int i = 0; i < setterCases().size(); ++i)
        QTest::newRow(names[i]) << i;
}

// Each setter is checked three ways: repeating the current value, changing it, and repeating the
// new value. Only the change may emit changed() and cause a paint.
void TestPreviewElements::setterRepaintsOnlyOnChange()
{
    QFETCH(int, index);
    const SetterCase &c = setterCases()[index];
    std::unique_ptr<QWidget> w(c.make());
    // Sets value 0 before showing, so the later set(w, 0) is a true repeat.
    c.set(w.get(), 0);
    // Ensures a size of at least 60x30 so the window can be exposed and receive paint events.
    w->resize(qMax(w->width(), 60), qMax(w->height(), 30));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Flushes the paints caused by showing, so they are not counted below.
    QCoreApplication::processEvents();

    PaintCounter counter(w.get());
    QSignalSpy spy(w.get(), SIGNAL(changed()));
    // Repeating the stored value must neither signal nor schedule a paint.
    c.set(w.get(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(counter.paints, 0);

    c.set(w.get(), 1);
    // Checked at once, without processing events: the signal is emitted from inside the setter.
    QCOMPARE(spy.count(), 1);
    // The repaint may be queued, so this waits for it instead of expecting it synchronously.
    QTRY_VERIFY(counter.paints > 0);

    const int paints = counter.paints;
    c.set(w.get(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
    // Setting 1 again must leave the paint count where the change left it.
    QCOMPARE(counter.paints, paints);
}

void TestPreviewElements::toolPanelPaintsItsColours_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QPoint>("where");

    // The panel below is 229x461, so x 228 and y 460 are its last column and row.
    QTest::newRow("header start, top row") << Role::ToolPanelHeaderColorFrom << QPoint(150, 0);
    QTest::newRow("header end, last header row") << Role::ToolPanelHeaderColorTo << QPoint(150, 28);
    QTest::newRow("header end, left bevel") << Role::ToolPanelHeaderColorTo << QPoint(0, 29);
    QTest::newRow("header end, right bevel") << Role::ToolPanelHeaderColorTo << QPoint(228, 30);
    QTest::newRow("body start, first body row") << Role::ToolPanelColorFrom << QPoint(100, 29);
    QTest::newRow("body end, bottom row") << Role::ToolPanelColorTo << QPoint(100, 460);
    QTest::newRow("frame, grabber dot") << Role::FrameColor << QPoint(4, 7);
    QTest::newRow("frame, last grabber dot") << Role::FrameColor << QPoint(5, 20);
    // HeaderColorTo is expected at the panel's top-left corner, unlike the body and header roles
    // above.
    QTest::newRow("header colour end, corner") << Role::HeaderColorTo << QPoint(0, 0);
}

void TestPreviewElements::toolPanelPaintsItsColours()
{
    QFETCH(Role, role);
    QFETCH(QPoint, where);
    NavPaneToolPanel panel;
    panel.resize(229, 461);
    // Any colour the panel does not paint by default works as a marker.
    const ColorValue marker = 0x00123456;
    // Guards the test: if the pixel already had the marker's colour, the second check would pass
    // without setColor doing anything.
    QVERIFY(rgbAt(render(panel), where.x(), where.y()) != rgbOf(marker));

    panel.setColor(role, marker);
    QCOMPARE(rgbAt(render(panel), where.x(), where.y()), rgbOf(marker));
}

void TestPreviewElements::toolPanelHeldColoursPaintNothing_data()
{
    QTest::addColumn<Role>("role");
    QTest::newRow("button from") << Role::ButtonColorFrom;
    QTest::newRow("button to") << Role::ButtonColorTo;
    QTest::newRow("button hot from") << Role::ButtonHotColorFrom;
    QTest::newRow("button hot to") << Role::ButtonHotColorTo;
    QTest::newRow("button selected from") << Role::ButtonSelectedColorFrom;
    QTest::newRow("button selected to") << Role::ButtonSelectedColorTo;
    QTest::newRow("button separator") << Role::ButtonSeparatorColor;
    QTest::newRow("divider from") << Role::DividerColorFrom;
    QTest::newRow("divider to") << Role::DividerColorTo;
    QTest::newRow("header from") << Role::HeaderColorFrom;
    QTest::newRow("splitter from") << Role::SplitterColorFrom;
    QTest::newRow("splitter to") << Role::SplitterColorTo;
}

// For each listed role, setColor stores the value and color() returns it, yet the rendered image
// is unchanged.
void TestPreviewElements::toolPanelHeldColoursPaintNothing()
{
    QFETCH(Role, role);
    NavPaneToolPanel panel;
    panel.resize(229, 461);
    // A caption is set so the comparison also covers drawn text, not just empty surfaces.
    panel.setCaption(QStringLiteral("Быстрый доступ"));
    const QImage before = render(panel);

    panel.setColor(role, 0x000000FF);
    QCOMPARE(panel.color(role), ColorValue(0x000000FF));
    QVERIFY(render(panel) == before);
}

void TestPreviewElements::toolPanelCaptionIsElided()
{
    NavPaneToolPanel panel;
    panel.resize(229, 461);
    panel.setElementFont(ElementFont{QStringLiteral("Tahoma"), 8, true, 0x000000FF});
    // Only the drop-down button's rows are scanned, since the caption is drawn within them.
    const QRect dd = panel.dropDownButtonRect();
    // Collects every column that holds a strongly red pixel anywhere within those rows.
    auto redColumns = [&](const QImage &image) {
        QSet<int> columns;
        for (int y = dd.top(); y <= dd.bottom(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                    columns.insert(x);
            }
        }
        return columns;
    };

    panel.setCaption(QStringLiteral("Быстрый доступ"));
    const QSet<int> shortCaption = redColumns(render(panel));
    // The short caption must draw something, or the elision check below would pass on an empty
    // set.
    QVERIFY(!shortCaption.isEmpty());

    panel.setCaption(QStringLiteral("Быстрый доступ к документам, шаблонам и настройкам"));
    const QSet<int> longCaption = redColumns(render(panel));
    QVERIFY(!longCaption.isEmpty());
    // The text stops short of the drop-down arrow at the button's right end.
    for (int x : longCaption)
        QVERIFY2(x < dd.right() - 12, qPrintable(QString::number(x)));
}

// Docked children stack top to bottom inside the panel with 2-pixel side margins, starting at y
// 40.
void TestPreviewElements::toolPanelStacksDockedChildren()
{
    NavPaneToolPanel panel;
    panel.resize(229, 461);
    auto *first = new QWidget;
    first->setFixedHeight(143);
    auto *second = new QWidget;
    second->setFixedHeight(203);
    panel.addDockedWidget(first);
    panel.addDockedWidget(second);
    QCOMPARE(first->parentWidget(), &panel);
    // Width 225 is 229 less 2 pixels on each side; the second child starts at 40 + 143 = 183.
    QCOMPARE(first->geometry(), QRect(2, 40, 225, 143));
    QCOMPARE(second->geometry(), QRect(2, 183, 225, 203));

    // A height changed while the panel is hidden restacks when it shows.
    first->setFixedHeight(100);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // After showing, the second child starts at 40 + 100 = 140.
    QCOMPARE(second->geometry(), QRect(2, 140, 225, 203));

    first->setFixedHeight(35);
    // While shown, a height change restacks at once: 40 + 35 = 75.
    QCOMPARE(second->geometry(), QRect(2, 75, 225, 203));

    first->hide();
    // A hidden child takes no room, so the second child moves up to the top of the stack.
    QCOMPARE(second->geometry(), QRect(2, 40, 225, 203));
    first->show();
    QCOMPARE(second->geometry(), QRect(2, 75, 225, 203));

    panel.resize(301, 461);
    // A wider panel widens each child to 301 - 4 = 297 and keeps its height.
    QCOMPARE(first->geometry(), QRect(2, 40, 297, 35));
    // The dock area spans from y 40 to 2 pixels above the bottom: 461 - 40 - 2 = 419.
    QCOMPARE(panel.dockArea(), QRect(2, 40, 297, 419));
}

void TestPreviewElements::toolPanelDropDownAndContextMenu()
{
    NavPaneToolPanel panel;
    panel.resize(229, 461);
    QMenu menu;
    menu.addAction(QStringLiteral("Вырезать"));
    panel.setDropDownMenu(&menu);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    const QRect dd = panel.dropDownButtonRect();
    QVERIFY(dd.left() > 6 && dd.right() < panel.closeButtonRect().left());   // grabber, close
    // The point (190, 13) lies inside the drop-down button in this layout; clicking it opens the
    // menu.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(190, 13));
    QTRY_VERIFY(menu.isVisible());
    // The menu pops up just below the button's bottom-left corner, in global coordinates.
    QCOMPARE(menu.pos(), panel.mapToGlobal(QPoint(dd.left(), dd.bottom() + 1)));
    menu.hide();

    QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.closeButtonRect().center());
    // A close-button click must not open the drop-down menu.
    QVERIFY(!menu.isVisible());

    const QPoint at(100, 300);
    // A context menu event anywhere on the body opens the same menu at the event's global position
    // and is accepted.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, panel.mapToGlobal(at));
    QApplication::sendEvent(&panel, &event);
    QVERIFY(event.isAccepted());
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(menu.pos(), panel.mapToGlobal(at));
    menu.hide();
}

void TestPreviewElements::toolPanelClicks()
{
    NavPaneToolPanel panel;
    panel.resize(229, 461);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy clicked(&panel, &NavPaneToolPanel::clicked);
    QSignalSpy closeClicked(&panel, &NavPaneToolPanel::closeClicked);

    // A click on the close button emits closeClicked only, not clicked.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.closeButtonRect().center());
    QCOMPARE(closeClicked.count(), 1);
    QCOMPARE(clicked.count(), 0);

    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(100, 420));
    QCOMPARE(clicked.count(), 1);
    // The close button reaches the header's right end, and the drop-down button runs up to
    // it: the header's right strip is all buttons; above and below the close button is surface.
    QCOMPARE(panel.closeButtonRect().right(), 228);
    QCOMPARE(panel.dropDownButtonRect().right() + 1, panel.closeButtonRect().left());
    // (227, 14) lies in the close button's column within its rows, so it counts as a close click.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(227, 14));
    QCOMPARE(closeClicked.count(), 2);
    // (227, 1) is above the close button, so it counts as a plain click on the surface.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(227, 1));
    QCOMPARE(clicked.count(), 2);

    // Press on the body and release on the close button: neither click.
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(100, 420));
    // A click needs its press and release on the same target; this split pair emits neither
    // signal.
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, panel.closeButtonRect().center());
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(closeClicked.count(), 2);
}

void TestPreviewElements::headerStripGradient_data()
{
    QTest::addColumn<int>("height");
    // Heights below, at and above the step count, and a single row, cover each way the steps can
    // fall.
    QTest::newRow("scene height") << 27;
    QTest::newRow("two rows a step") << 64;
    QTest::newRow("uneven steps") << 100;
    QTest::newRow("one row") << 1;
}

// With a black-to-white gradient, grey level rises down the strip, so its order and band count can
// be read from one column.
void TestPreviewElements::headerStripGradient()
{
    QFETCH(int, height);
    NavPanelHeader strip;
    strip.resize(229, height);
    strip.setColorFrom(0x00000000);
    strip.setColorTo(0x00FFFFFF);
    const QImage image = render(strip);

    // The top row always has the start colour.
    QCOMPARE(rgbAt(image, 100, 0), rgbOf(0));
    // The end colour is checked only when there is more than one row; a single row shows the start
    // colour.
    if (height > 1)
        QCOMPARE(rgbAt(image, 100, height - 1), rgbOf(0x00FFFFFF));

    QSet<QRgb> rows;
    int lastGrey = -1;
    for (int y = 0; y < height; ++y) {
        const QRgb px = image.pixel(100, y);
        // Every row is one flat colour across its width.
        QCOMPARE(image.pixel(0, y), px);   // horizontal bands
        QVERIFY(qGray(px) >= lastGrey);    // from top to bottom
        lastGrey = qGray(px);
        rows.insert(px);
    }
    // The gradient uses at most GradientSteps bands, and never more than there are rows; a one-row
    // strip shows exactly one colour.
    QCOMPARE(rows.size(), qMin(height, NavPanelHeader::GradientSteps));
}

void TestPreviewElements::progressBarFill()
{
    XPProgressBar bar;
    bar.resize(187, 17);
    bar.setBarColorFrom(0x000000FF);   // middle: red
    bar.setBarColorTo(0x00FF0000);     // edges: blue
    const QImage image = render(bar);
    const QRect fill = bar.fillRect(bar.size());
    // In the 17-pixel-high bar the fill covers rows 2 to 14, leaving two rows above and two below.
    QCOMPARE(fill.top(), 2);
    QCOMPARE(fill.height(), 13);

    // Samples the fill's middle column.
    const int x = fill.left() + fill.width() / 2;
    QCOMPARE(rgbAt(image, x, fill.top()), rgbOf(0x00FF0000));
    QCOMPARE(rgbAt(image, x, fill.bottom()), rgbOf(0x00FF0000));
    // Row top + 6 is the middle of the 13 fill rows, row 8, where the middle colour sits.
    QCOMPARE(rgbAt(image, x, fill.top() + 6), rgbOf(0x000000FF));
    // Both halves run from the edge colour to the middle colour.
    const QColor upper(image.pixel(x, fill.top() + 3));
    const QColor lower(image.pixel(x, fill.bottom() - 3));
    // A quarter of the way in, both channels are present, so the pixel is a blend and not either
    // end colour.
    QVERIFY(upper.red() > 40 && upper.blue() > 40);
    // The two halves mirror each other, within 1 for rounding.
    QVERIFY(qAbs(upper.red() - lower.red()) <= 1 && qAbs(upper.blue() - lower.blue()) <= 1);

    // The track right of the fill is white, the frame a fixed grey.
    QCOMPARE(rgbAt(image, fill.right() + 5, 8), QStringLiteral("#ffffff"));
    const QImage before = image;
    bar.setBarColorFrom(0x0000FF00);
    bar.setBarColorTo(0x00FFFF00);
    const QImage after = render(bar);
    // Checks the top and bottom frame rows, the left and right frame columns, the inner row and
    // the track: none depend on the bar colours.
    for (const QPoint &p : {QPoint(50, 0), QPoint(0, 8), QPoint(50, 16), QPoint(186, 8),
                            QPoint(50, 1), QPoint(fill.right() + 5, 8)})
        QCOMPARE(after.pixel(p), before.pixel(p));
}

void TestPreviewElements::progressBarPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("fillWidth");
    // The track is 187 - 4 = 183 wide and the range 1..100 has 99 steps; position 50 gives 183 *
    // 49 / 99 = 90 pixels.
    QTest::newRow("scene start, half") << 50 << 50 << 183 * 49 / 99;
    // The minimum gives an empty fill.
    QTest::newRow("minimum, empty") << 1 << 1 << 0;
    QTest::newRow("maximum, full track") << 100 << 100 << 183;
    // Out-of-range positions are clamped: -5 reads back as 1, 150 as 100.
    QTest::newRow("below range") << -5 << 1 << 0;
    QTest::newRow("above range") << 150 << 100 << 183;
}

void TestPreviewElements::progressBarPosition()
{
    QFETCH(int, position);
    QFETCH(int, shown);
    QFETCH(int, fillWidth);
    XPProgressBar bar;
    bar.resize(187, 17);
    bar.setRange(1, 100);
    bar.setPosition(position);
    QCOMPARE(bar.position(), shown);
    QCOMPARE(bar.fillRect(bar.size()).width(), fillWidth);

    const QImage image = render(bar);
    const int y = 8;
    // Across the track on row 8, pixels are white exactly from x = 2 + fillWidth on, so the fill
    // starts at x 2 and is fillWidth wide.
    for (int x = 2; x < 185; ++x) {
        const bool white = image.pixel(x, y) == qRgb(255, 255, 255);
        QCOMPARE(white, x >= 2 + fillWidth);
    }
}

void TestPreviewElements::containerBoundColourPaintsNothing()
{
    XPContainer container;
    container.resize(229, 15);
    auto *close = new XPToolButton(XPToolButton::Glyph::Close);
    auto *minimise = new XPToolButton(XPToolButton::Glyph::Minimise);
    container.addRightDockedWidget(close);
    container.addRightDockedWidget(minimise);
    // Right-docked widgets stack from the right edge leftward: the first takes x 214 = 229 - 15,
    // the next x 199.
    QCOMPARE(close->geometry(), QRect(214, 0, 15, 15));
    QCOMPARE(minimise->geometry(), QRect(199, 0, 15, 15));

    const QImage before = render(container);
    // Both corners show the fill colour, so the bound colour has nowhere hidden to appear.
    QCOMPARE(rgbAt(before, 0, 0), rgbOf(XPContainer::FillColor));
    QCOMPARE(rgbAt(before, 228, 14), rgbOf(XPContainer::FillColor));
    container.setBoundColor(0x000000FF);
    QCOMPARE(container.boundColor(), ColorValue(0x000000FF));
    // The bound colour is stored and read back but never changes the picture.
    QVERIFY(render(container) == before);
}

void TestPreviewElements::toolButtonHoverLook()
{
    QWidget host;
    host.resize(60, 40);
    auto *button = new XPToolButton(XPToolButton::Glyph::Minimise, &host);
    button->move(20, 10);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The button is 15x15 whatever size it was created with.
    QCOMPARE(button->size(), QSize(15, 15));

    auto corner = [&] { return QColor::fromRgba(render(*button).pixel(0, 0)); };
    // Idle, the button leaves its corner unpainted, so the transparent fill of render shows
    // through.
    QCOMPARE(corner().alpha(), 0);

    // Host point (27, 17) is the button's centre, (7, 7), since the button sits at (20, 10).
    QTest::mouseMove(&host, QPoint(27, 17));
    QTRY_VERIFY(button->isHovered());
    // Under the pointer the button paints its corner opaque.
    QCOMPARE(corner().alpha(), 255);
    const QImage hovered = render(*button);

    QTest::mouseMove(&host, QPoint(5, 5));
    QTRY_VERIFY(!button->isHovered());
    QCOMPARE(corner().alpha(), 0);

    QSignalSpy clicked(button, &XPToolButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, 7));
    QCOMPARE(clicked.count(), 1);
    // After a click the button draws something other than its hover look.
    QVERIFY(render(*button) != hovered);
}

void TestPreviewElements::toolBarButtonLook_data()
{
    QTest::addColumn<bool>("dropDown");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("plain, under the pointer") << false << false;
    QTest::newRow("plain, pressed") << false << true;
    QTest::newRow("with its drop-down part, under the pointer") << true << false;
}

void TestPreviewElements::toolBarButtonLook()
{
    QFETCH(bool, dropDown);
    QFETCH(bool, pressed);
    QWidget host;
    host.resize(80, 40);
    auto *button = new OfficeToolButton(&host);
    // A solid picture colour lets the test find where the icon is drawn.
    QPixmap picture(16, 16);
    picture.fill(QColor(0x12, 0x34, 0x56));
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(16, 16));
    // The plain button is 23 wide; the drop-down variant is 36, leaving room for its arrow part.
    button->setGeometry(10, 10, dropDown ? 36 : 23, 22);
    QMenu menu;
    if (dropDown) {
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setMenu(&menu);
    }
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // grab() draws the button as on screen, including the host's background behind it.
    auto shot = [&] { return button->grab().toImage(); };
    const int w = button->width();
    const int h = button->height();

    // On the bar: nothing but the picture, the bar's own background around it.
    const QImage idle = shot();
    const QColor barBackground = host.palette().color(QPalette::Window);
    // Idle, the corner and the left edge at mid height show the window background, so no frame is
    // drawn.
    QCOMPARE(idle.pixelColor(0, 0), barBackground);
    QCOMPARE(idle.pixelColor(1, h / 2), barBackground);

    if (pressed) {
        button->setDown(true);
    } else {
        // With a drop-down part, the pointer goes 6 pixels left of centre so it lands over the
        // picture part.
        QTest::mouseMove(&host, button->geometry().center() - QPoint(dropDown ? 6 : 0, 0));
        QTRY_VERIFY(button->underMouse());
    }
    const QImage shown = shot();
    // A navy outline around the whole button, over a gradient from the top colour to the
    // bottom one.
    const QColor top = pressed ? OfficeToolButton::PressedTop : OfficeToolButton::HoverTop;
    const QColor bottom = pressed ? OfficeToolButton::PressedBottom : OfficeToolButton::HoverBottom;
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QCOMPARE(shown.pixelColor(corner), OfficeToolButton::Frame);
    // Allows 12 per channel, since the pixels one row inside the frame are near, not at, the
    // gradient's end colours.
    auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12
            && std::abs(a.blue() - b.blue()) <= 12;
    };
    QVERIFY2(near(shown.pixelColor(1, 1), top), qPrintable(shown.pixelColor(1, 1).name()));
    QVERIFY2(near(shown.pixelColor(1, h - 2), bottom), qPrintable(shown.pixelColor(1, h - 2).name()));
    // The picture is drawn over it, whole, in the middle of its part.
    const int pictureLeft = dropDown ? -1 : (w - 16) / 2;
    if (!dropDown)
        QCOMPARE(shown.pixelColor(pictureLeft + 8, (h - 16) / 2 + 8), QColor(0x12, 0x34, 0x56));

    if (dropDown) {
        // The drop-down part is outlined apart, with a black arrow in it, right of the picture.
        int divider = -1;
        // Scans mid height from just inside the right edge leftward; the first frame-coloured
        // pixel is taken as the divider between picture and arrow parts.
        for (int x = w - 2; x > 0 && divider < 0; --x) {
            if (shown.pixelColor(x, h / 2) == OfficeToolButton::Frame)
                divider = x;
        }
        // The divider must lie past the 16-pixel picture and leave at least 6 pixels for the
        // arrow.
        QVERIFY2(divider > 16 && divider < w - 6, qPrintable(QString::number(divider)));
        bool arrow = false;
        for (int x = divider + 1; x < w - 1; ++x)
            arrow = arrow || shown.pixelColor(x, h / 2) == QColor(Qt::black);
        QVERIFY(arrow);
        bool pictureLeftOfIt = false;
        for (int x = 1; x < divider; ++x)
            pictureLeftOfIt = pictureLeftOfIt || shown.pixelColor(x, h / 2) == QColor(0x12, 0x34, 0x56);
        QVERIFY(pictureLeftOfIt);
    }

    // Once the pointer has left (or the button is let go), it is flat on the bar again.
    if (pressed)
        button->setDown(false);
    else
        QTest::mouseMove(&host, QPoint(2, 2));
    // Waits until the grab matches the idle image exactly, so no trace of the hover or pressed
    // look may remain.
    QTRY_COMPARE(shot(), idle);
}

void TestPreviewElements::labelKeepsItsAnchorEdge_data()
{
    QTest::addColumn<bool>("rightAligned");
    QTest::newRow("left aligned keeps its left edge") << false;
    QTest::newRow("right aligned keeps its right edge") << true;
}

void TestPreviewElements::labelKeepsItsAnchorEdge()
{
    QFETCH(bool, rightAligned);
    QWidget host;
    auto *label = new PreviewLabel(QStringLiteral("Обычный текст"), &host);
    label->setAlignment(rightAligned ? Qt::AlignRight : Qt::AlignLeft);
    label->setElementFont(ElementFont{QStringLiteral("Tahoma"), 8, false, 0});
    // Places the label so its right edge falls at x 221 whatever its width.
    label->move(222 - label->width(), 96);
    const QRect start = label->geometry();
    // The label sizes itself to its text, so its starting geometry equals sizeHint.
    QCOMPARE(start.size(), label->sizeHint());

    // A larger font grows the label, and it grows away from the edge its alignment anchors; its
    // top stays put.
    label->setElementFont(ElementFont{QStringLiteral("Tahoma"), 12, true, 0});
    const QRect bigger = label->geometry();
    QVERIFY(bigger.width() > start.width());
    QVERIFY(bigger.height() > start.height());
    QCOMPARE(bigger.top(), start.top());
    if (rightAligned)
        QCOMPARE(bigger.right(), start.right());
    else
        QCOMPARE(bigger.left(), start.left());

    // Shorter text shrinks the label, again keeping the anchored edge fixed.
    label->setText(QStringLiteral("Текст"));
    QVERIFY(label->width() < bigger.width());
    if (rightAligned)
        QCOMPARE(label->geometry().right(), start.right());
    else
        QCOMPARE(label->geometry().left(), start.left());
}

void TestPreviewElements::pictures()
{
    // Counts pixels more than half opaque.
    auto opaquePixels = [](const QPixmap &pixmap) {
        const QImage image = pixmap.toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) > 128;
        return n;
    };

    QVector<QPixmap> all = PreviewImages::toolImages();
    // There are exactly ToolImageCount tool pictures, each 16x16.
    QCOMPARE(all.size(), PreviewImages::ToolImageCount);
    for (const QPixmap &p : std::as_const(all))
        QCOMPARE(p.size(), QSize(16, 16));
    const QVector<QPixmap> roll = PreviewImages::rollImages();
    QCOMPARE(roll.size(), 2);
    for (const QPixmap &p : roll)
        QCOMPARE(p.size(), QSize(15, 15));
    QCOMPARE(PreviewImages::documentIcon().size(), QSize(32, 32));
    QCOMPARE(PreviewImages::formattingStatus().size(), QSize(16, 16));
    QCOMPARE(PreviewImages::savingStatus().size(), QSize(16, 16));

    // All pictures are gathered into one list so every pair can be compared once.
    all += roll;
    all << PreviewImages::documentIcon() << PreviewImages::formattingStatus()
        << PreviewImages::savingStatus();
    for (int i = 0; i < all.size(); ++i) {
        // Each picture is drawn (mostly solid) and none repeats another.
        QVERIFY2(opaquePixels(all[i]) > all[i].width() * all[i].height() / 5,
                 qPrintable(QString::number(i)));
        // Compares each picture with every earlier one, so each pair is checked exactly once; a
        // 16x16 picture must also have more than 256 / 5 = 51 opaque pixels.
        for (int j = 0; j < i; ++j)
            QVERIFY2(all[i].toImage() != all[j].toImage(), qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }
    // Picture 0 (collapsed) shows chevrons pointing down, picture 1 up: at the tip column
    // the strokes lie lower (down) or higher (up) than on the arms.
    auto tipBelowArms = [](const QPixmap &pixmap) {
        const QImage image = pixmap.toImage();
        // Averages the rows of fully opaque, strongly blue, low-red pixels in column x, or returns
        // -1 if the column has none.
        auto meanStrokeRow = [&](int x) {
            double sum = 0;
            int n = 0;
            for (int y = 0; y < image.height(); ++y) {
                const QRgb px = image.pixel(x, y);
                if (qAlpha(px) == 255 && qBlue(px) > 120 && qRed(px) < 90) {
                    sum += y;
                    ++n;
                }
            }
            return n ? sum / n : -1.0;
        };
        // Column 7 is taken as the tip and column 5 as an arm; the result is 1 when the tip's
        // strokes lie lower, -1 when higher, and 0 when equal or when either column is empty.
        const double tip = meanStrokeRow(7);
        const double arm = meanStrokeRow(5);
        return tip >= 0 && arm >= 0 ? (tip > arm ? 1 : tip < arm ? -1 : 0) : 0;
    };
    QCOMPARE(tipBelowArms(roll[0]), 1);
    QCOMPARE(tipBelowArms(roll[1]), -1);
}

QTEST_MAIN(TestPreviewElements)
#include "tst_previewelements.moc"
