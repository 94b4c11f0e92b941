/*
 * Tests an XP-style popup menu and its colour painter by drawing a fixed menu and checking single
 * pixels. A fixture builds the menu, gives each painter colour role a distinct colour, and renders
 * it into an image through paintMenu with a chosen hovered index. Because each role's colour is
 * unique, a pixel's colour shows which role painted it: frame, picture column, separators,
 * selection, icon shadow or check box. One test covers the painter's change signal and
 * default-colour marker. The last test shows the menu as a real window and drives it with
 * simulated mouse moves and clicks.
 */
#include "XPMenuPainter.h"
#include "XPPopupMenu.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using namespace vsc;
using Role = XPMenuPainter::ColorRole;

namespace {

// Packs red into the low byte, green into the next and blue into bits 16 to 23, so rgb(0, 0, 200)
// is 200 << 16 = 13107200. The fixture sets its roles with this so they match the QColor constants
// below.
ColorValue rgb(int r, int g, int b)
{
    return ColorValue(r | (g << 8) | (b << 16));
}

// Compares only the red, green and blue channels, so alpha never affects a pixel check.
bool same(QRgb pixel, const QColor &c)
{
    return qRed(pixel) == c.red() && qGreen(pixel) == c.green() && qBlue(pixel) == c.blue();
}

QString describe(QRgb p)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p));
}

// On failure, reports the probed coordinates and the colour actually found. The arguments are
// evaluated several times, so they must have no side effects.
#define PIXEL_IS(img, x, y, colour)                                                            \
    QVERIFY2(same((img).pixel((x), (y)), (colour)),                                             \
             qPrintable(QStringLiteral("(%1,%2) is %3").arg(x).arg(y).arg(describe((img).pixel((x), (y))))))

// The first seven match, in order, the role colours set in the fixture constructor.
const QColor kChecked(200, 0, 0);
const QColor kCheckedSelected(0, 200, 0);
const QColor kColumn(0, 0, 200);
const QColor kBrush(220, 220, 0);
const QColor kPen(0, 120, 120);
const QColor kSeparator(150, 0, 150);
const QColor kShadow(90, 60, 30);
// The colour halfIcon paints into its opaque half.
const QColor kIcon(20, 40, 60);
// The fixture sets no role to this grey; the tests expect the menu's outer outline in it.
const QColor kFrame(102, 102, 102);

// A picture whose left half is empty, so its shadow shows the shape and not a square.
QIcon halfIcon()
{
    // Starts fully transparent and fills only columns 8 to 15, so exactly the right half is
    // opaque.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(8, 0, 8, 16, kIcon);
    return QIcon(pm);
}

// The scene's popup menu, with every painter colour distinct.
struct MenuFixture
{
    XPMenuPainter painter;
    // The menu is given the painter's address, and painter is declared first, so it is built
    // before the menu and destroyed after it.
    XPPopupMenu menu{&painter, nullptr};
    // The menu owns these actions. The order they are added in gives indices 0 to 7, which
    // selection_data relies on: 1 is copy, 2 is paste and 7 is undo.
    QAction *cut, *copy, *paste, *sep1, *save, *readOnly, *sep2, *undo;

    MenuFixture()
    {
        // The desktop's menu font, so item heights do not depend on the test machine's.
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(11);
        menu.setFont(font);
        painter.setColor(Role::CheckedImageBack, rgb(200, 0, 0));
        painter.setColor(Role::CheckedImageBackSelected, rgb(0, 200, 0));
        painter.setColor(Role::ImageBackground, rgb(0, 0, 200));
        painter.setColor(Role::SelectionFrameBrush, rgb(220, 220, 0));
        painter.setColor(Role::SelectionFramePen, rgb(0, 120, 120));
        painter.setColor(Role::Separator, rgb(150, 0, 150));
        painter.setColor(Role::Shadow, rgb(90, 60, 30));
        cut = menu.addAction(QStringLiteral("Вырезать"));
        copy = menu.addAction(QStringLiteral("Копировать"));
        paste = menu.addAction(QStringLiteral("Вставить"));
        sep1 = menu.addSeparator();
        save = menu.addAction(halfIcon(), QStringLiteral("Сохранить..."));
        readOnly = menu.addAction(QStringLiteral("Только чтение"));
        readOnly->setCheckable(true);
        readOnly->setChecked(true);
        sep2 = menu.addSeparator();
        undo = menu.addAction(halfIcon(), QStringLiteral("Отменить"));
        // Sizing must come after every action is added, so the size hint counts every row and the
        // longest caption.
        menu.resize(menu.sizeHint());
    }

    // Gives -1 for an action that is not in the menu, which render treats as nothing hovered.
    int indexOf(QAction *a) const { return int(menu.actions().indexOf(a)); }

    // The black fill differs from every role colour, so any pixel paintMenu leaves untouched
    // cannot pass as a painted one.
    QImage render(int hovered) const
    {
        QImage image(menu.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter p(&image);
        menu.paintMenu(p, menu.rect(), hovered);
        return image;
    }
};

} // namespace

class TestXPPopupMenu : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void frameAndPictureColumn();
    void separators();
    void selection_data();
    void selection();
    void raisedPictureOverShadow_data();
    void raisedPictureOverShadow();
    void checkedBox_data();
    void checkedBox();
    void painterSetterGuard_data();
    void painterSetterGuard();
    void shownMenuHighlightsAndTogglesCheckItem();
};

void TestXPPopupMenu::layout()
{
    MenuFixture f;
    const int w = f.menu.width();
    // Rows start 2 px down, are inset 2 px on each side and stack with no gaps.
    int y = 2;   // below the outline and the inner line
    for (QAction *a : f.menu.actions()) {
        const QRect g = f.menu.actionGeometry(a);
        QCOMPARE(g.top(), y);
        QCOMPARE(g.left(), 2);
        QCOMPARE(g.width(), w - 4);
        QCOMPARE(g.height(), a->isSeparator() ? XPPopupMenu::SeparatorHeight
                                              : XPPopupMenu::ItemHeight);
        y += g.height();
    }
    // With six items and two separators, the height is 2 + 6 * ItemHeight + 2 * SeparatorHeight +
    // 2.
    QCOMPARE(f.menu.height(), y + 2);
    // Room for the column, the longest caption and some air.
    QVERIFY(w > XPPopupMenu::ColumnWidth
                + f.menu.fontMetrics().horizontalAdvance(QStringLiteral("Сохранить...")) + 20);
}

void TestXPPopupMenu::frameAndPictureColumn()
{
    MenuFixture f;
    const QImage img = f.render(-1);
    const int w = img.width(), h = img.height();
    // The copy row is a plain, unhovered item, so its middle row shows the bare frame.
    const int y = f.menu.actionGeometry(f.copy).center().y();

    // The outer ring, corners included, is the frame grey. The next ring is white on the right,
    // top and bottom, and the column colour on the left.
    for (const QPoint &p : {QPoint(0, y), QPoint(w - 1, y), QPoint(w / 2, 0), QPoint(w / 2, h - 1),
                            QPoint(0, 0), QPoint(w - 1, h - 1)})
        PIXEL_IS(img, p.x(), p.y(), kFrame);
    PIXEL_IS(img, w - 2, y, Qt::white);
    PIXEL_IS(img, w / 2, 1, Qt::white);
    PIXEL_IS(img, w / 2, h - 2, Qt::white);
    // The column is the frame's inner left edge too, top to bottom.
    for (int yy : {1, y, h - 2}) {
        PIXEL_IS(img, 1, yy, kColumn);
        PIXEL_IS(img, XPPopupMenu::ColumnWidth, yy, kColumn);
    }
    // Since the column starts at x = 1, x = ColumnWidth is its last pixel, and the next one must
    // be neither column nor selection colour.
    QVERIFY(!same(img.pixel(XPPopupMenu::ColumnWidth + 1, y), kColumn));
    QVERIFY(!same(img.pixel(XPPopupMenu::ColumnWidth + 1, y), kBrush));
}

void TestXPPopupMenu::separators()
{
    MenuFixture f;
    const QImage img = f.render(-1);
    const int w = img.width();
    // columnEdge is the first pixel right of the column. The separator line must fill from there
    // to w - 3 on exactly one row of each separator's geometry.
    const int columnEdge = 1 + XPPopupMenu::ColumnWidth;
    for (QAction *sep : {f.sep1, f.sep2}) {
        const QRect g = f.menu.actionGeometry(sep);
        int lineRows = 0;
        for (int y = g.top(); y <= g.bottom(); ++y) {
            bool full = true;
            for (int x = columnEdge; x <= w - 3; ++x)
                full = full && same(img.pixel(x, y), kSeparator);
            lineRows += full ? 1 : 0;
            // The column and the white inner edge run unbroken through separator rows.
            PIXEL_IS(img, columnEdge - 1, y, kColumn);
            PIXEL_IS(img, w - 2, y, Qt::white);
        }
        QCOMPARE(lineRows, 1);
    }
}

void TestXPPopupMenu::selection_data()
{
    QTest::addColumn<int>("hovered");
    // Each row gives an index into actions(), or -1 for nothing hovered.
    QTest::newRow("nothing") << -1;
    QTest::newRow("Копировать") << 1;
    QTest::newRow("Вставить") << 2;
    QTest::newRow("Отменить") << 7;
}

void TestXPPopupMenu::selection()
{
    QFETCH(int, hovered);
    MenuFixture f;
    const QImage img = f.render(hovered);
    const int w = img.width();

    const QList<QAction *> actions = f.menu.actions();
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i]->isSeparator())
            continue;
        const QRect g = f.menu.actionGeometry(actions[i]);
        const int cy = g.center().y();
        // The selection fills the whole item geometry. Its brush also covers the picture column (x
        // = 3), and its pen outlines the item's left, right, top and bottom edges.
        if (i == hovered) {
            PIXEL_IS(img, w - 8, cy, kBrush);
            PIXEL_IS(img, 3, g.top() + 1, kBrush);   // across the picture column
            PIXEL_IS(img, 2, cy, kPen);
            PIXEL_IS(img, w - 3, cy, kPen);
            PIXEL_IS(img, w / 2, g.top(), kPen);
            PIXEL_IS(img, w / 2, g.bottom(), kPen);
        } else {
            QVERIFY(!same(img.pixel(w - 8, cy), kBrush));
            QVERIFY(!same(img.pixel(w - 3, cy), kPen));
            // A checked item's column is covered by its check box, so its column colour is
            // skipped.
            if (!actions[i]->isChecked())
                PIXEL_IS(img, 3, g.top() + 1, kColumn);
        }
    }
}

void TestXPPopupMenu::raisedPictureOverShadow_data()
{
    QTest::addColumn<bool>("hovered");
    QTest::newRow("hovered") << true;
    QTest::newRow("not hovered") << false;
}

void TestXPPopupMenu::raisedPictureOverShadow()
{
    QFETCH(bool, hovered);
    MenuFixture f;
    const QImage img = f.render(hovered ? f.indexOf(f.save) : -1);

    // The picture sits centred in the column; its right half is opaque.
    const QRect g = f.menu.actionGeometry(f.save);
    // Centring a 16 px picture in the column that starts at x = 1 puts its opaque half, when not
    // raised, at left + 8 to left + 15.
    const int left = 1 + (XPPopupMenu::ColumnWidth - 16) / 2;
    const int top = g.top() + (g.height() - 16) / 2;
    const QColor back = hovered ? kBrush : kColumn;
    if (hovered) {
        // Raised by (-1, -1), the icon covers left + 7 to left + 14 and rows top - 1 to top + 14.
        // The shadow at the unraised spot then shows at x = left + 15 (rows top to top + 14) and
        // at y = top + 15 (x = left + 8 to left + 15).
        PIXEL_IS(img, left + 7, top + 4, kIcon);      // raised one px up and left
        PIXEL_IS(img, left + 15, top + 4, kShadow);   // shadow shows to the right...
        PIXEL_IS(img, left + 12, top + 15, kShadow);  // ...and below
        PIXEL_IS(img, left + 3, top + 4, back);       // the empty half casts nothing
        PIXEL_IS(img, left + 7, top + 15, back);
        PIXEL_IS(img, left + 16, top + 4, back);
    } else {
        PIXEL_IS(img, left + 8, top + 4, kIcon);
        PIXEL_IS(img, left + 15, top + 15, kIcon);
        PIXEL_IS(img, left + 7, top + 4, back);
        PIXEL_IS(img, left + 16, top + 4, back);
    }
    int shadow = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            shadow += same(img.pixel(x, y), kShadow) ? 1 : 0;
    // The visible L is 15 + 8 = 23 pixels. Counting over the whole image also proves that nothing
    // else uses the shadow colour.
    QCOMPARE(shadow, hovered ? 8 + 15 : 0);   // the uncovered L of an 8 x 16 shape
}

void TestXPPopupMenu::checkedBox_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("hovered");

    QTest::newRow("checked") << true << false;
    QTest::newRow("checked, hovered") << true << true;
    QTest::newRow("unchecked") << false << false;
    QTest::newRow("unchecked, hovered") << false << true;
}

void TestXPPopupMenu::checkedBox()
{
    QFETCH(bool, checked);
    QFETCH(bool, hovered);
    MenuFixture f;
    f.readOnly->setChecked(checked);
    const QImage img = f.render(hovered ? f.indexOf(f.readOnly) : -1);

    const QRect g = f.menu.actionGeometry(f.readOnly);
    const int cy = g.center().y();
    // A checked box takes one of the two checked roles depending on hover. An unchecked item shows
    // whatever lies behind it: the selection brush or the column.
    const QColor fill = checked ? (hovered ? kCheckedSelected : kChecked)
                                : (hovered ? kBrush : kColumn);
    PIXEL_IS(img, 5, g.top() + 4, fill);
    PIXEL_IS(img, 20, g.bottom() - 4, fill);
    if (checked) {
        // The box outline uses the selection pen even when the row is not hovered.
        PIXEL_IS(img, 3, cy, kPen);    // the box outline, inside the selection
        PIXEL_IS(img, 22, cy, kPen);
        // A dark check mark in the box.
        int mark = 0;
        // Neither checked fill counts as dark: kChecked greys to (11 * 200) / 32 = 68, above the
        // 40 threshold, so only the mark is counted.
        for (int y = g.top() + 5; y < g.bottom() - 4; ++y)
            for (int x = 8; x < 17; ++x)
                mark += qGray(img.pixel(x, y)) < 40 ? 1 : 0;
        QVERIFY(mark >= 10);
    }
    // The checked colour for the other hover state must appear nowhere, so hover picks exactly one
    // box colour.
    const QColor otherBox = hovered ? kChecked : kCheckedSelected;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            QVERIFY(!same(img.pixel(x, y), otherBox));
}

void TestXPPopupMenu::painterSetterGuard_data()
{
    QTest::addColumn<int>("role");
    // Each row index is cast straight to Role, so this relies on the seven roles having values 0
    // to 6 in this order.
    const char *names[] = {"CheckedImageBack", "CheckedImageBackSelected", "ImageBackground",
                           "SelectionFrameBrush", "SelectionFramePen", "Separator", "Shadow"};
    for (int i = 0; i < 7; ++i)
        QTest::newRow(names[i]) << i;
}

void TestXPPopupMenu::painterSetterGuard()
{
    QFETCH(int, role);
    XPMenuPainter painter;
    const Role r = Role(role);
    const ColorValue start = painter.color(r);
    QSignalSpy changed(&painter, &XPMenuPainter::changed);

    // Setting the current value emits nothing. A new value emits changed once, and setting it
    // again emits nothing more.
    painter.setColor(r, start);
    QCOMPARE(changed.size(), 0);
    painter.setColor(r, rgb(1, 2, 3));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(painter.color(r), rgb(1, 2, 3));
    QCOMPARE(painter.qColor(r), QColor(1, 2, 3));
    painter.setColor(r, rgb(1, 2, 3));
    QCOMPARE(changed.size(), 1);
    // Only the chosen role may change.
    for (int other = 0; other < 7; ++other)
        if (other != role)
            QVERIFY(painter.color(Role(other)) != rgb(1, 2, 3));

    // The default-colour marker draws the role's starting colour.
    painter.setColor(r, DefaultColorMarker);
    // A fresh painter supplies the reference starting colour.
    XPMenuPainter fresh;
    QCOMPARE(painter.qColor(r), fresh.qColor(r));
}

void TestXPPopupMenu::shownMenuHighlightsAndTogglesCheckItem()
{
    MenuFixture f;
    f.menu.popup(QPoint(50, 50));
    // The window must be exposed before mouse events and grabs give meaningful results.
    QVERIFY(QTest::qWaitForWindowExposed(&f.menu));

    const QRect g = f.menu.actionGeometry(f.copy);
    QTest::mouseMove(&f.menu, g.center());
    // Polls, because the hover reaches activeAction only through delivered events.
    QTRY_COMPARE(f.menu.activeAction(), f.copy);
    const QImage shown = f.menu.grab().toImage();
    PIXEL_IS(shown, f.menu.width() - 8, g.center().y(), kBrush);
    // Paste is not hovered, so its left edge keeps the column colour.
    PIXEL_IS(shown, 1, f.menu.actionGeometry(f.paste).center().y(), kColumn);

    // A new colour reaches the shown menu.
    f.painter.setColor(Role::SelectionFrameBrush, rgb(1, 250, 1));
    // The menu is not rebuilt, so this checks that the shown menu picks up the painter's new
    // colour when it is next drawn.
    const QImage recoloured = f.menu.grab().toImage();
    PIXEL_IS(recoloured, f.menu.width() - 8, g.center().y(), QColor(1, 250, 1));

    QSignalSpy toggled(f.readOnly, &QAction::toggled);
    // The item starts checked, so one click must emit toggled exactly once and leave it unchecked.
    QTest::mouseClick(&f.menu, Qt::LeftButton, {}, f.menu.actionGeometry(f.readOnly).center());
    QCOMPARE(toggled.size(), 1);
    QVERIFY(!f.readOnly->isChecked());
}

QTEST_MAIN(TestXPPopupMenu)
#include "tst_xppopupmenu.moc"
