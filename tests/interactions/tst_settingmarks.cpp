/*
 * Tests SettingMarks: which parts of the preview each skin line outlines, how pointing at or
 * focusing a watched widget marks a line, the note shown for lines the preview cannot show, the
 * menu picture for the menu colour lines, and how the outlines are drawn and coloured. Expected
 * parts are written per element in that element's coordinates and turned into window coordinates
 * by Preview::inWindow, to match partRects and the marks' rects. Each test builds a fresh Preview,
 * registers a plain label for a line with watch, and drives marking with pointerEnters and
 * pointerLeaves before checking markedLine, marks() and the pixels shown. previewImage draws only
 * the group box and the labels panel, so it shows the preview as it is without the marks, for
 * comparing pixels.
 */
#include "NavPaneToolPanel.h"
#include "PreviewBinding.h"
#include "PreviewLabel.h"
#include "SkinDocument.h"
#include "SkinSlots.h"
#include "PreviewScene.h"
#include "Readability.h"
#include "PointerEvents.h"
#include "SettingMarks.h"
#include "XPBar.h"
#include "XPMenuPainter.h"
#include "XPPopupMenu.h"

#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace vsc;

namespace {

// An expected mark: a part of a preview element in its own coordinates; an empty rect
// stands for the whole element.
struct Part
{
    // Object name of a preview widget, looked up with findChild.
    const char *element;
    // In the element's own coordinates; empty means the whole element.
    QRect rect;
};
using Parts = QVector<Part>;

// The preview as the main window holds it, with the marks over it.
struct Preview
{
    QWidget window;
    std::unique_ptr<PreviewScene> scene;
    // Created over the scene with the window as its parent.
    std::unique_ptr<SettingMarks> marks;

    Preview()
    {
        window.resize(1027, 722);
        scene = std::make_unique<PreviewScene>(&window);
        marks = std::make_unique<SettingMarks>(*scene, &window);
        window.show();
    }

    QWidget *element(const char *name) const
    {
        // Gives null when no widget has the name; inWindow treats that as fatal.
        return window.findChild<QWidget *>(QLatin1String(name));
    }

    // Maps each part's top-left into window coordinates and keeps its size; a part (4, 39, 217,
    // 100) of an element at window position (300, 200) gives (304, 239, 217, 100). A misspelt name
    // stops the run with qFatal rather than comparing against nothing.
    QVector<QRect> inWindow(const Parts &parts) const
    {
        QVector<QRect> rects;
        for (const Part &part : parts) {
            QWidget *w = element(part.element);
            if (!w)
                qFatal("no element %s", part.element);
            // An empty part selects the whole widget rect.
            const QRect r = part.rect.isEmpty() ? w->rect() : part.rect;
            rects.append(QRect(w->mapTo(&window, r.topLeft()), r.size()));
        }
        return rects;
    }

    // The preview and its labels panel as drawn, without the marks.
    QImage previewImage() const
    {
        // Black fill, then each widget drawn at its position, so the image and the window share
        // coordinates.
        QImage image(window.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        // Only these two widgets are drawn, so the overlay with the outlines and the menu picture
        // never appear in the image.
        for (QWidget *w : {scene->groupBox(), scene->labelsPanel()})
            w->render(&p, w->pos());
        return image;
    }
};

// Orders by y, then x, width and height, so two lists holding the same rects compare equal
// whatever order partRects returns; a rect at y 5 sorts before one at y 10 whatever their x.
QVector<QRect> sorted(QVector<QRect> rects)
{
    std::sort(rects.begin(), rects.end(), [](const QRect &a, const QRect &b) {
        return std::make_tuple(a.y(), a.x(), a.width(), a.height())
            < std::make_tuple(b.y(), b.x(), b.width(), b.height());
    });
    return rects;
}

// The rects of the marks now shown, in the order marks() gives them.
QVector<QRect> markRects(const SettingMarks &marks)
{
    QVector<QRect> rects;
    for (const SettingMarks::Mark &mark : marks.marks())
        rects.append(mark.rect);
    return rects;
}


// Delivers a synthetic focus event, so the test chooses the reason SettingMarks sees.
void focus(QWidget *w, QEvent::Type type, Qt::FocusReason reason)
{
    QFocusEvent event(type, reason);
    QApplication::sendEvent(w, &event);
}

// The rows of a bar's items, 217 x 20 each from 4, 39, under one outline.
Parts itemRows(const char *bar, int count)
{
    return {{bar, QRect(4, 39, 217, 20 * count)}};
}

// Both captions end at x 197: the first spans 44 to 197 and the second 12 to 197.
const QRect kBar1Caption(44, 5, 154, 28);   // after the 32 px icon, up to the roll button
const QRect kBar2Caption(12, 5, 186, 28);

} // namespace

// Lets Parts be a column in the data tables.
Q_DECLARE_METATYPE(Parts)

class TestSettingMarks : public QObject
{
    Q_OBJECT

private slots:
    void partsFromTheBindingTable_data();
    void partsFromTheBindingTable();
    void everyPartShowsItsColour_data();
    void everyPartShowsItsColour();
    void fontMarksFollowTheFollowing();
    void itemFrameColoursOnlyWithFrames();
    void unshownLinesAreThoseWithNoParts();
    void collapsedBarHasNoItemMarks();
    void menuColoursShowTheMenu_data();
    void menuColoursShowTheMenu();
    void menuPictureInCurrentColours();
    void menuMarksLieOverTheMenu();
    void hoverAndFocus();
    void marksOnlyLook();
    void outlineDrawnAroundThePart();
    void outlinesKeepOffNeighbouringParts();
    void standOutColor_data();
    void standOutColor();
    void markColourStandsOutFromThePart_data();
    void markColourStandsOutFromThePart();
};

// Each row gives a skin line and the parts it must outline; the loop at the end adds lines that
// outline nothing.
void TestSettingMarks::partsFromTheBindingTable_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<Parts>("parts");

    const char *panel = "JvNavPaneToolPanel1";
    QTest::newRow("15 panel body") << 15 << Parts{{panel, QRect(0, 29, 229, 432)}};
    QTest::newRow("16 panel body") << 16 << Parts{{panel, QRect(0, 29, 229, 432)}};
    QTest::newRow("17 panel header") << 17 << Parts{{panel, QRect(0, 0, 229, 29)}};
    QTest::newRow("18 header and its bevel") << 18 << Parts{{panel, QRect(0, 0, 229, 32)}};
    QTest::newRow("10 grabber") << 10 << Parts{{panel, QRect(4, 7, 3, 15)}};
    QTest::newRow("12 header corner pixel") << 12 << Parts{{panel, QRect(0, 0, 1, 1)}};
    QTest::newRow("20 bodies of both bars")
        << 20 << Parts{{"JvXPBar1", QRect(0, 33, 225, 110)}, {"JvXPBar2", QRect(0, 33, 225, 170)}};
    QTest::newRow("19 body outlines")
        << 19 << Parts{{"JvXPBar1", QRect(0, 33, 225, 110)}, {"JvXPBar2", QRect(0, 33, 225, 170)}};
    QTest::newRow("26 header bands")
        << 26 << Parts{{"JvXPBar1", QRect(0, 5, 225, 28)}, {"JvXPBar2", QRect(0, 5, 225, 28)}};
    QTest::newRow("21 header bands")
        << 21 << Parts{{"JvXPBar1", QRect(0, 5, 225, 28)}, {"JvXPBar2", QRect(0, 5, 225, 28)}};
    // Parts are joined with +, so each bar's item rows are one part: 5 rows for the first bar, 8
    // for the second.
    QTest::newRow("32 item rows") << 32 << itemRows("JvXPBar1", 5) + itemRows("JvXPBar2", 8);
    QTest::newRow("33 captions and item rows")
        << 33
        << Parts{{"JvXPBar1", kBar1Caption}} + itemRows("JvXPBar1", 5)
               + Parts{{"JvXPBar2", kBar2Caption}} + itemRows("JvXPBar2", 8);
    QTest::newRow("41 captions")
        << 41 << Parts{{"JvXPBar1", kBar1Caption}, {"JvXPBar2", kBar2Caption}};
    QTest::newRow("58 caption font")
        << 58 << Parts{{"JvXPBar1", kBar1Caption}, {"JvXPBar2", kBar2Caption}};
    QTest::newRow("52 item font") << 52 << itemRows("JvXPBar1", 5) + itemRows("JvXPBar2", 8);
    QTest::newRow("29 bottom strip") << 29 << Parts{{"JvNavPanelHeader2", QRect()}};
    QTest::newRow("30 bottom strip") << 30 << Parts{{"JvNavPanelHeader2", QRect()}};
    QTest::newRow("42 progress bar") << 42 << Parts{{"JvXPProgressBar1", QRect()}};
    QTest::newRow("43 progress bar") << 43 << Parts{{"JvXPProgressBar1", QRect()}};
    QTest::newRow("31 caption and the labels in the panel's font")
        << 31 << Parts{{panel, QRect(10, 3, 201, 23)}, {"Label55", QRect()}, {"Label56", QRect()}};
    QTest::newRow("51 panel face, with all that follows it")
        << 51
        << Parts{{panel, QRect(10, 3, 201, 23)}, {"Label55", QRect()}, {"Label56", QRect()},
                 {"JvXPBar1", kBar1Caption}, {"JvXPBar2", kBar2Caption}}
               + itemRows("JvXPBar1", 5) + itemRows("JvXPBar2", 8);
    QTest::newRow("45 main font labels")
        << 45
        << Parts{{"ObicniiText", QRect()}, {"Label59", QRect()}, {"Label55", QRect()},
                 {"Label56", QRect()}};
    QTest::newRow("57 caption labels")
        << 57 << Parts{{"Label58", QRect()}, {"Label60", QRect()}, {"Label61", QRect()}};
    QTest::newRow("56 title") << 56 << Parts{{"Label57", QRect()}};
    QTest::newRow("50 scroll box: the tool bar's combo box follows it")
        << 50 << Parts{{"ComboBox1", QRect()}};
    QTest::newRow("54 tool bar: its combo box") << 54 << Parts{{"ComboBox1", QRect()}};
    QTest::newRow("55 status bar") << 55 << Parts{{"StatusBar2", QRect()}};

    // Lines with no part in the preview; the test expects the note for these instead of marks.
    for (int line : {0, 1, 2, 7, 9, 11, 13, 14, 28, 44, 46, 49, 53})
        QTest::addRow("%d marks nothing", line) << line << Parts{};
}

void TestSettingMarks::partsFromTheBindingTable()
{
    QFETCH(int, line);
    QFETCH(Parts, parts);
    Preview preview;
    // partRects alone, before any marking, already gives the parts in window coordinates.
    QCOMPARE(sorted(preview.marks->partRects(line)), sorted(preview.inWindow(parts)));

    // Marked: the same parts, and the menu picture stays away. A line with no parts shows the
    // note over the preview instead, and the note goes with the mark.
    auto *label = new QLabel(&preview.window);
    // Registers the label for the line; pointing at it then marks that line.
    preview.marks->watch(label, line);
    pointerEnters(label);
    QCOMPARE(preview.marks->markedLine(), line);
    QCOMPARE(sorted(markRects(*preview.marks)), sorted(preview.inWindow(parts)));
    QVERIFY(preview.marks->menuPicture()->isHidden());
    QLabel *note = preview.marks->note();
    // The note is visible exactly when the line has no parts.
    QCOMPARE(note->isVisible(), parts.isEmpty());
    if (parts.isEmpty()) {
        QCOMPARE(note->text(), QString("Предпросмотр не показывает эту настройку"));
        // The note lies inside the preview's group box, and with nothing to outline the overlay
        // stays hidden.
        QVERIFY(preview.scene->groupBox()->geometry().contains(note->geometry()));
        QVERIFY(preview.marks->overlay()->isHidden());
    }
    pointerLeaves(label);
    // -1 means no line is marked; leaving the label clears marks and note alike.
    QCOMPARE(preview.marks->markedLine(), -1);
    QVERIFY(preview.marks->marks().isEmpty());
    QVERIFY(note->isHidden());
}

void TestSettingMarks::everyPartShowsItsColour_data()
{
    QTest::addColumn<int>("line");
    for (int line : {10, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 42, 43,
                     34, 35, 36, 37, 38, 39, 40})
        QTest::addRow("%d", line) << line;
}

void TestSettingMarks::everyPartShowsItsColour()
{
    // A colour that nothing else in the preview has: each part the marks outline for the
    // line shows it somewhere, as the preview draws it (the menu colours in the picture).
    QFETCH(int, line);
    Preview preview;
    preview.scene->bar2()->setShowItemFrame(true);
    if (line == 24 || line == 25) {
        // The focused frame shows on the item under the pointer.
        QWidget *bar = preview.scene->bar2();
        // (20, 49) lies in the first item row, which spans y 39 to 58; the move puts the pointer
        // on it so the focused frame is drawn.
        const QPointF onFirstItem(20, 49);
        QMouseEvent move(QEvent::MouseMove, onFirstItem, bar->mapToGlobal(onFirstItem),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    SkinDocument document = SkinDocument::defaults();
    // The value $00123456 must show as red 0x56, green 0x34, blue 0x12, its bytes in reverse
    // order; applySlot puts just this line into the scene.
    document.setLine(line, u"$00123456");
    PreviewBinding(document, *preview.scene).applySlot(line);
    const QColor unique(0x56, 0x34, 0x12);

    auto *label = new QLabel(&preview.window);
    preview.marks->watch(label, line);
    pointerEnters(label);
    QVERIFY(!preview.marks->marks().isEmpty());
    QImage shown = preview.previewImage();
    // For menu colour lines the colour appears only in the menu picture, so the picture is drawn
    // over the image where it lies.
    if (preview.marks->menuPicture()->isVisibleTo(&preview.window)) {
        QPainter p(&shown);
        QWidget *picture = preview.marks->menuPicture();
        picture->render(&p, picture->pos());
    }
    for (const SettingMarks::Mark &mark : preview.marks->marks()) {
        bool found = false;
        // Scans each pixel of the mark's rect and stops at the first match; every mark must hold
        // the colour somewhere.
        for (int y = mark.rect.top(); y <= mark.rect.bottom() && !found; ++y) {
            for (int x = mark.rect.left(); x <= mark.rect.right() && !found; ++x)
                found = shown.pixelColor(x, y) == unique;
        }
        QVERIFY2(found, qPrintable(QStringLiteral("no %1 in %2,%3 %4x%5")
                                       .arg(unique.name())
                                       .arg(mark.rect.x()).arg(mark.rect.y())
                                       .arg(mark.rect.width()).arg(mark.rect.height())));
    }
}

void TestSettingMarks::fontMarksFollowTheFollowing()
{
    Preview preview;
    PreviewScene &scene = *preview.scene;
    const int before = preview.marks->partRects(51).size();
    QCOMPARE(before, 3 + 2 + 2);

    // Label55 takes a face of its own: the panel's face and colour no longer reach it.
    scene.setFontFace(PreviewScene::FontTarget::Label55, u"Arial");
    // Label55's rect in window coordinates, for looking it up among the parts.
    const QRect label55 = preview.inWindow({{"Label55", QRect()}}).front();
    QVERIFY(!preview.marks->partRects(51).contains(label55));
    QVERIFY(!preview.marks->partRects(31).contains(label55));
    QCOMPARE(preview.marks->partRects(51).size(), before - 1);

    // The first bar's item colour changes: its item and caption fonts stop following.
    scene.setFontColor(PreviewScene::FontTarget::Bar1Item, 0x000000FF);
    QCOMPARE(preview.marks->partRects(51).size(), before - 1 - 2);

    // The tool bar's own face ends its following of the scroll box.
    scene.setFontFace(PreviewScene::FontTarget::ToolBar, u"Arial");
    QVERIFY(preview.marks->partRects(50).isEmpty());
    QCOMPARE(preview.marks->partRects(54).size(), 1);
}

void TestSettingMarks::itemFrameColoursOnlyWithFrames()
{
    Preview preview;
    for (int line = 22; line <= 25; ++line)
        QVERIFY2(preview.marks->partRects(line).isEmpty(), qPrintable(QString::number(line)));

    // Only the second bar can show its frames; its checked item is "Мастер Vorim Wizard".
    preview.scene->bar2()->setShowItemFrame(true);
    // The seventh row of the second bar, index 6, at y 39 + 120 = 159.
    const Parts checked{{"JvXPBar2", QRect(4, 39 + 20 * 6, 217, 20)}};
    QCOMPARE(preview.marks->partRects(22), preview.inWindow(checked));
    QCOMPARE(preview.marks->partRects(23), preview.inWindow(checked));
    // The focused-frame lines cover all eight rows, since any of them can be under the pointer.
    QCOMPARE(preview.marks->partRects(24), preview.inWindow(itemRows("JvXPBar2", 8)));
    QCOMPARE(preview.marks->partRects(25), preview.inWindow(itemRows("JvXPBar2", 8)));
}

// What the binding table calls unshown is what the elements outline nothing for, with every
// part the preview can show shown (the bars open, both with item frames).
void TestSettingMarks::unshownLinesAreThoseWithNoParts()
{
    // Each skin line from 0 to SkinLineCount - 1 is checked: showsLine must hold exactly when the
    // line has parts.
    Preview preview;
    for (XPBar *bar : {preview.scene->bar1(), preview.scene->bar2()})
        bar->setShowItemFrame(true);
    QList<int> unshown;
    for (int line = 0; line < SkinLineCount; ++line) {
        QCOMPARE(PreviewBinding::showsLine(line), !preview.marks->partRects(line).isEmpty());
        if (!PreviewBinding::showsLine(line))
            unshown << line;
    }
    // The exact list of lines the preview cannot show.
    QCOMPARE(unshown, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 28, 44, 46, 47, 48, 49, 53}));
}

void TestSettingMarks::collapsedBarHasNoItemMarks()
{
    Preview preview;
    preview.scene->bar2()->setCollapsed(true);
    // The second bar keeps its caption; its items and body outline are gone.
    QCOMPARE(sorted(preview.marks->partRects(33)),
             sorted(preview.inWindow(Parts{{"JvXPBar1", kBar1Caption}, {"JvXPBar2", kBar2Caption}}
                                     + itemRows("JvXPBar1", 5))));
    QCOMPARE(preview.marks->partRects(19), preview.inWindow({{"JvXPBar1", QRect(0, 33, 225, 110)}}));
}

void TestSettingMarks::menuColoursShowTheMenu_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("rects");
    // Text of the menu item drawn under the pointer in the picture; empty when none is.
    QTest::addColumn<QString>("hovered");   // the item shown under the pointer

    QTest::newRow("34 check box") << 34 << 1 << "";
    QTest::newRow("35 check box under the pointer") << 35 << 1 << "Только чтение";
    QTest::newRow("36 picture column") << 36 << 1 << "";
    QTest::newRow("37 selection fill") << 37 << 1 << "Сохранить...";
    QTest::newRow("38 selection outline and check box frame") << 38 << 2 << "Сохранить...";
    QTest::newRow("39 separators") << 39 << 2 << "";
    QTest::newRow("40 raised picture's shadow") << 40 << 1 << "Сохранить...";
}

void TestSettingMarks::menuColoursShowTheMenu()
{
    QFETCH(int, line);
    QFETCH(int, rects);
    QFETCH(QString, hovered);
    Preview preview;
    XPPopupMenu *menu = preview.scene->popupMenu();
    auto *label = new QLabel(&preview.window);
    preview.marks->watch(label, line);
    pointerEnters(label);

    QWidget *picture = preview.marks->menuPicture();
    // The marks show the menu as a picture while the menu itself stays closed.
    QVERIFY(picture->isVisibleTo(&preview.window));
    QVERIFY(!menu->isVisible());
    // Beside the preview, not over it, at the height where the tool panel's menu opens.
    const QRect previewPlace = preview.scene->groupBox()->geometry();
    // The picture's right edge lies left of the preview, so it covers none of it.
    QVERIFY(picture->geometry().right() < previewPlace.left());
    QCOMPARE(picture->geometry().top(),
             preview.scene->toolPanel()->mapTo(&preview.window, QPoint(0, 29)).y());
    QCOMPARE(picture->size(), menu->sizeHint());

    // The picture is the menu drawn with the item under the pointer that shows the colour.
    const int hoveredIndex = menu->hoverShowing(XPMenuPainter::ColorRole(line - 34));
    QCOMPARE(hoveredIndex < 0 ? QString() : menu->actions().at(hoveredIndex)->text(), hovered);
    QImage expected(picture->size(), QImage::Format_RGB32);
    {
        QPainter p(&expected);
        // Paints the menu into an image of the picture's size with the same hovered item; the
        // picture must match it pixel for pixel.
        menu->paintMenu(p, QRect(QPoint(0, 0), picture->size()), hoveredIndex);
    }
    // Converted to RGB32 so both images share a format before comparing.
    QCOMPARE(picture->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);

    // The marks lie in the picture.
    QCOMPARE(preview.marks->marks().size(), rects);
    // Each mark lies wholly inside the picture.
    for (const SettingMarks::Mark &mark : preview.marks->marks())
        QVERIFY(picture->geometry().contains(mark.rect));

    pointerLeaves(label);
    // Leaving the label hides the picture and clears the marks.
    QVERIFY(picture->isHidden());
    QVERIFY(preview.marks->marks().isEmpty());
}

void TestSettingMarks::menuPictureInCurrentColours()
{
    Preview preview;
    auto *label = new QLabel(&preview.window);
    preview.marks->watch(label, 37);
    pointerEnters(label);
    const SettingMarks::Mark item = preview.marks->marks().front();
    QWidget *picture = preview.marks->menuPicture();
    // 3 px inside the mark's right edge at its middle height, turned into the picture's
    // coordinates.
    const QPoint inside = QPoint(item.rect.right() - 3, item.rect.center().y()) - picture->pos();

    // Recoloured through the menu painter while marked: 0x000000FF must show as red and 0x00FF0000
    // as blue, with no marking again in between.
    preview.scene->menuPainter()->setColor(XPMenuPainter::ColorRole::SelectionFrameBrush, 0x000000FF);
    QCOMPARE(picture->grab().toImage().pixelColor(inside), QColor(Qt::red));
    preview.scene->menuPainter()->setColor(XPMenuPainter::ColorRole::SelectionFrameBrush, 0x00FF0000);
    QCOMPARE(picture->grab().toImage().pixelColor(inside), QColor(Qt::blue));
}

void TestSettingMarks::menuMarksLieOverTheMenu()
{
    Preview preview;
    auto *body = new QLabel(&preview.window);
    auto *menuColour = new QLabel(&preview.window);
    preview.marks->watch(body, 20);
    preview.marks->watch(menuColour, 36);
    // Straight from one setting to the next, the marks already shown.
    pointerEnters(body);
    // Entering the second label without leaving the first: the marks switch straight to the new
    // line.
    pointerEnters(menuColour);
    QCOMPARE(preview.marks->marks().size(), 1);
    const SettingMarks::Mark column = preview.marks->marks().front();
    const QImage shown = preview.window.grab().toImage();
    // Pixels just above and just left of the picture column hold the mark colour, so the outline
    // is drawn over the picture.
    QCOMPARE(shown.pixelColor(column.rect.left() + 2, column.rect.top() - 1), column.color);
    QCOMPARE(shown.pixelColor(column.rect.left() - 1, column.rect.top() + 2), column.color);
}

void TestSettingMarks::hoverAndFocus()
{
    Preview preview;
    SettingMarks &marks = *preview.marks;
    auto *label = new QLabel(QStringLiteral("Основной цвет"), &preview.window);
    auto *picker = new QLineEdit(&preview.window);
    auto *otherLabel = new QLabel(QStringLiteral("Рамка"), &preview.window);
    marks.watch(label, 20);
    marks.watch(picker, 20);
    marks.watch(otherLabel, 10);
    for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(picker),
                       static_cast<QWidget *>(otherLabel)})
        w->show();
    const QVector<QRect> bodies = preview.marks->partRects(20);
    const QVector<QRect> grabber = preview.marks->partRects(10);

    // Focus by Tab on the line edit marks its line.
    focus(picker, QEvent::FocusIn, Qt::TabFocusReason);
    QCOMPARE(marks.markedLine(), 20);
    QCOMPARE(markRects(marks), bodies);

    // The pointer wins over the focus while it rests on another setting.
    pointerEnters(otherLabel);
    QCOMPARE(marks.markedLine(), 10);
    QCOMPARE(markRects(marks), grabber);
    pointerLeaves(otherLabel);
    // Once the pointer leaves, the focused widget's line is marked again.
    QCOMPARE(marks.markedLine(), 20);
    QCOMPARE(markRects(marks), bodies);

    // A drop-down taking the focus keeps the mark; the focus going elsewhere ends it.
    focus(picker, QEvent::FocusOut, Qt::PopupFocusReason);
    QCOMPARE(marks.markedLine(), 20);
    // A Tab focus-out, unlike a popup one, clears the mark.
    focus(picker, QEvent::FocusOut, Qt::TabFocusReason);
    QCOMPARE(marks.markedLine(), -1);
    QVERIFY(marks.marks().isEmpty());

    // Leaving a label that is not the marked one changes nothing.
    pointerEnters(label);
    pointerLeaves(otherLabel);
    QCOMPARE(marks.markedLine(), 20);
    // A hidden label is no longer under the pointer.
    label->hide();
    // Hiding the label under the pointer is treated as the pointer leaving it.
    QCOMPARE(marks.markedLine(), -1);
}

void TestSettingMarks::marksOnlyLook()
{
    Preview preview;
    PreviewScene &scene = *preview.scene;
    // Snapshot of the preview, every target's font, the collapse state and the menu size before
    // any marking.
    const QImage before = preview.previewImage();
    QVector<ElementFont> fonts;
    for (int t = 0; t < PreviewScene::FontTargetCount; ++t)
        fonts.append(scene.font(PreviewScene::FontTarget(t)));
    const bool collapsed = scene.bar2()->isCollapsed();
    const QSize menuSize = scene.popupMenu()->size();

    auto *label = new QLabel(&preview.window);
    // The same label is watched for each line in turn and pointed at and left; each line must give
    // marks.
    for (int line : {15, 20, 26, 33, 37, 45, 51, 55}) {
        preview.marks->watch(label, line);
        pointerEnters(label);
        QVERIFY(!preview.marks->marks().isEmpty());
        pointerLeaves(label);
    }
    // After all the marking the preview looks the same and the scene keeps its fonts, collapse
    // state and menu.
    QCOMPARE(preview.previewImage(), before);
    for (int t = 0; t < PreviewScene::FontTargetCount; ++t)
        QCOMPARE(scene.font(PreviewScene::FontTarget(t)), fonts[t]);
    QCOMPARE(scene.bar2()->isCollapsed(), collapsed);
    QVERIFY(!scene.popupMenu()->isVisible());
    QCOMPARE(scene.popupMenu()->size(), menuSize);
}

// Parts so close that the outline of one would run over the other (two labels one under the
// other, the upper one in a taller font) share one outline around both.
void TestSettingMarks::outlinesKeepOffNeighbouringParts()
{
    Preview preview;
    using F = PreviewScene::FontTarget;
    // Label59 and Label56 raised to 12 pt so they come close to the labels beside them.
    for (F target : {F::Label59, F::Label56}) {
        PreviewLabel *label = preview.scene->label(target);
        ElementFont taller = label->elementFont();
        taller.pointSize = 12;
        label->setElementFont(taller);
    }
    const QRect upper = preview.inWindow({{"Label59", QRect()}}).front();
    const QRect lower = preview.inWindow({{"ObicniiText", QRect()}}).front();
    const int w = SettingMarks::OutlineWidth;
    // Grown by the outline width on each side, the upper label would reach the lower one; this is
    // the case the outlines must handle.
    QVERIFY(upper.adjusted(-w, -w, w, w).intersects(lower));   // apart, they would

    for (int line : {45, 51, 57}) {
        const QVector<QRect> parts = preview.marks->partRects(line);
        for (const QRect &part : parts) {
            // Grown by OutlineWidth on each side, no part of a line may touch another part of the
            // same line.
            const QRect outline = part.adjusted(-w, -w, w, w);
            for (const QRect &other : parts) {
                if (other != part)
                    QVERIFY2(!outline.intersects(other), qPrintable(QStringLiteral("line %1").arg(line)));
            }
        }
    }
    const QVector<QRect> mainFont = preview.marks->partRects(45);
    // The two close labels form one part, the union of both rects.
    QVERIFY(mainFont.contains(upper.united(lower)));
    QCOMPARE(mainFont.size(), 2);   // and the two labels on the tool panel, under one as well
}

void TestSettingMarks::outlineDrawnAroundThePart()
{
    Preview preview;
    auto *label = new QLabel(&preview.window);
    preview.marks->watch(label, 15);
    pointerEnters(label);
    QCOMPARE(preview.marks->marks().size(), 1);
    const SettingMarks::Mark mark = preview.marks->marks().front();

    const QImage shown = preview.window.grab().toImage();
    const QImage under = preview.previewImage();
    const QRect r = mark.rect;
    // The dashes start at the corner: the two rows above the part and the two columns left
    // of it carry the mark's colour; the part itself is untouched.
    for (const QPoint &p : {QPoint(r.left() + 2, r.top() - 1), QPoint(r.left() + 2, r.top() - 2),
                            QPoint(r.left() - 1, r.top() + 2), QPoint(r.left() - 2, r.top() + 2)})
        QCOMPARE(shown.pixelColor(p), mark.color);
    // Pixels on the part's edge and at its centre match the preview without marks.
    for (const QPoint &p : {QPoint(r.left() + 2, r.top()), QPoint(r.left(), r.top() + 2),
                            r.center()})
        QCOMPARE(shown.pixelColor(p), under.pixelColor(p));

    pointerLeaves(label);
    const QImage after = preview.window.grab().toImage();
    // After leaving, the pixel above the part shows the preview again.
    QCOMPARE(after.pixelColor(QPoint(r.left() + 2, r.top() - 1)),
             under.pixelColor(QPoint(r.left() + 2, r.top() - 1)));
}

void TestSettingMarks::standOutColor_data()
{
    // Colours around the part as 0xRRGGBB values, and the colour expected for the mark.
    QTest::addColumn<QVector<QRgb>>("around");
    QTest::addColumn<QColor>("color");

    QTest::newRow("nothing around: the first choice") << QVector<QRgb>{} << QColor(Qt::magenta);
    QTest::newRow("white") << QVector<QRgb>{0xFFFFFF} << QColor(Qt::black);
    QTest::newRow("black") << QVector<QRgb>{0x000000} << QColor(Qt::white);
    QTest::newRow("magenta") << QVector<QRgb>{0xFF00FF} << QColor(Qt::black);
    QTest::newRow("black and white") << QVector<QRgb>{0x000000, 0xFFFFFF} << QColor(Qt::red);
    // A set top byte makes no difference to the choice.
    QTest::newRow("alpha byte ignored") << QVector<QRgb>{0xFFFFFFFF} << QColor(Qt::black);
}

void TestSettingMarks::standOutColor()
{
    QFETCH(QVector<QRgb>, around);
    QFETCH(QColor, color);
    QCOMPARE(SettingMarks::standOutColor(around), color);
}

void TestSettingMarks::markColourStandsOutFromThePart_data()
{
    QTest::addColumn<int>("body");   // both ends of the tool panel's body gradient

    QTest::newRow("white") << 0x00FFFFFF;
    QTest::newRow("black") << 0x00000000;
    QTest::newRow("magenta") << 0x00FF00FF;
}

void TestSettingMarks::markColourStandsOutFromThePart()
{
    QFETCH(int, body);
    Preview preview;
    NavPaneToolPanel *panel = preview.scene->toolPanel();
    // Both ends of the gradient set to one colour, so the body is uniform and any pixel inside it
    // has that colour.
    panel->setColor(NavPaneToolPanel::ColorRole::ToolPanelColorFrom, body);
    panel->setColor(NavPaneToolPanel::ColorRole::ToolPanelColorTo, body);
    auto *label = new QLabel(&preview.window);
    preview.marks->watch(label, 15);
    pointerEnters(label);
    const QColor mark = preview.marks->marks().front().color;
    // The body's colour at the mark's centre, taken from the preview without the marks.
    const QRgb bodyRgb = preview.previewImage().pixel(preview.marks->marks().front().rect.center());
    // Alpha masked off both colours; the mark must reach a contrast ratio of at least 3 against
    // the body.
    QVERIFY2(contrastRatio(mark.rgb() & 0xFFFFFF, bodyRgb & 0xFFFFFF) >= 3.0,
             qPrintable(mark.name()));

    // While marked, a change of the part's colour gives the mark a new colour if needed.
    const ColorValue inverse = body ^ 0x00FFFFFF;
    panel->setColor(NavPaneToolPanel::ColorRole::ToolPanelColorFrom, inverse);
    panel->setColor(NavPaneToolPanel::ColorRole::ToolPanelColorTo, inverse);
    // QTRY because the mark's colour may be updated only after the change is handled; the same
    // contrast must then hold for the new body colour.
    QTRY_VERIFY(contrastRatio(preview.marks->marks().front().color.rgb() & 0xFFFFFF,
                              preview.previewImage().pixel(preview.marks->marks().front().rect.center())
                                  & 0xFFFFFF)
                >= 3.0);
}

QTEST_MAIN(TestSettingMarks)
#include "tst_settingmarks.moc"
