/*
 * Qt Test suite that drives the colour picker button and its drop-down palette through mouse
 * clicks, keys, painting and the colorChanged signal. The Window helper places the button and a
 * line edit in one shown, active top-level widget, so that focus moves and window shortcuts can be
 * observed. render paints the button into an image pre-filled with magenta, and swatch turns a
 * grid row and column into a drop-down entry index. Each test builds its own widgets, records
 * colorChanged with a QSignalSpy, and checks visibility, focus and colour after the interaction.
 * Colour integers keep red in the low byte, so 0x000000FF paints pure red.
 */
#include "ColorDropDown.h"
#include "OfficeColorButton.h"

#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QAction>
#include <QtTest>

using namespace vsc;

namespace {

// A window with a picker and a line edit to leave it for.
struct Window
{
    // Declared before the children so it is constructed first; the button and edit take it as
    // parent and are deleted with it.
    QWidget top;
    OfficeColorButton *button = new OfficeColorButton(&top);
    QLineEdit *edit = new QLineEdit(&top);

    Window()
    {
        // The button keeps its fixed 41x22 size at (20,20), and the edit sits below it at y 60, so
        // a click on the edit never lands on the button.
        top.resize(240, 120);
        button->move(20, 20);
        edit->setGeometry(20, 60, 120, 22);
    }

    // Returns false if the window never becomes active or the button cannot take focus; callers
    // wrap it in QVERIFY so key tests stop instead of typing into an unfocused widget.
    bool show()
    {
        top.show();
        top.activateWindow();
        if (!QTest::qWaitForWindowActive(&top))
            return false;
        button->setFocus();
        return button->hasFocus();
    }

    // Every caller opens the palette first, because paletteMadeOnFirstOpen shows no ColorDropDown
    // child exists before the first opening.
    ColorDropDown *dropDown() const { return qobject_cast<ColorDropDown *>(button->dropDown()); }
    QPoint arrow() const { return button->arrowRect().center(); }
    QPoint face() const { return button->faceRect().center(); }

    // The point is taken from indexRect in the drop-down's own coordinates, so the click hits the
    // entry wherever the palette window was placed.
    void clickEntry(int index) const
    {
        QTest::mouseClick(dropDown(), Qt::LeftButton, {}, dropDown()->indexRect(index).center());
    }
};

// Paints through paint() without showing the widget; the magenta fill makes any pixel the button
// leaves untouched differ from every expected colour.
QImage render(const OfficeColorButton &button)
{
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    button.paint(painter, button.rect());
    return image;
}

// Entries before FirstSwatch are the non-grid entries, and rows are Columns wide; for example, row
// 2, column 0 is FirstSwatch + 2 * Columns.
int swatch(int row, int column)
{
    return ColorDropDown::FirstSwatch + row * ColorDropDown::Columns + column;
}

} // namespace

// Each slot with a _data partner runs once per row that the partner adds.
class TestOfficeColorButton : public QObject
{
    Q_OBJECT

private slots:
    void fixedSizeAndFocus();
    void setColorEmitsOnlyOnChange();
    void faceShowsColour_data();
    void faceShowsColour();
    void clickingFaceDoesNothing();
    void arrowOpensWithoutTakingFocus();
    void clickChooses_data();
    void clickChooses();
    void choosingShownColourRaisesNoChange();
    void clicksCloseThePalette_data();
    void clicksCloseThePalette();
    void otherColour_data();
    void otherColour();
    void otherCancelled();
    void keysOpen_data();
    void keysOpen();
    void keyboardChoice_data();
    void keyboardChoice();
    void keysClose_data();
    void keysClose();
    void paletteKeysBeforeWindowShortcuts_data();
    void paletteKeysBeforeWindowShortcuts();
    void tabLeavesAndCloses();
    void paletteStaysOnScreen();
    void paletteMadeOnFirstOpen();
};

// The arrow takes the right 13 pixels (x 28 to 40) of the 41-pixel width, and the face must not
// overlap it, so face clicks and arrow clicks can be told apart.
void TestOfficeColorButton::fixedSizeAndFocus()
{
    OfficeColorButton button;
    QCOMPARE(button.size(), QSize(41, 22));
    QCOMPARE(button.minimumSize(), QSize(41, 22));
    QCOMPARE(button.maximumSize(), QSize(41, 22));
    QCOMPARE(button.focusPolicy(), Qt::StrongFocus);
    QCOMPARE(button.arrowRect(), QRect(28, 0, 13, 22));
    QVERIFY(!button.faceRect().intersects(button.arrowRect()));
}

// A signal is expected only when the value differs from the current one: re-setting the start
// value or the same 0xFF twice gives one emission, while the marker and 0 count as two distinct
// changes.
void TestOfficeColorButton::setColorEmitsOnlyOnChange()
{
    OfficeColorButton button;
    QSignalSpy spy(&button, &OfficeColorButton::colorChanged);

    button.setColor(button.color());
    QCOMPARE(spy.count(), 0);

    button.setColor(0x000000FF);
    button.setColor(0x000000FF);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<ColorValue>(), ColorValue(0xFF));
    QCOMPARE(button.color(), ColorValue(0xFF));

    button.setColor(DefaultColorMarker);
    button.setColor(0);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(1).at(0).value<ColorValue>(), ColorValue(DefaultColorMarker));
    QCOMPARE(spy.at(2).at(0).value<ColorValue>(), ColorValue(0));
}

// Values are read as 0x00BBGGRR: 0x00336699 must paint red 0x99, green 0x66, blue 0x33. The marker
// row must paint the palette's WindowText, and the last row expects the value named system button
// face to paint as F0F0F0 grey.
void TestOfficeColorButton::faceShowsColour_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("red") << 0x000000FF << QColor(255, 0, 0);
    QTest::newRow("blue green red order") << 0x00336699 << QColor(0x99, 0x66, 0x33);
    QTest::newRow("marker shows window text") << int(DefaultColorMarker) << QColor(10, 20, 30);
    QTest::newRow("system button face") << int(0xFF00000F) << QColor(0xF0, 0xF0, 0xF0);
}

void TestOfficeColorButton::faceShowsColour()
{
    QFETCH(int, value);
    QFETCH(QColor, expected);
    OfficeColorButton button;
    QPalette pal = button.palette();
    // A WindowText colour that no other row uses, so the marker row cannot pass by accident.
    pal.setColor(QPalette::WindowText, QColor(10, 20, 30));
    button.setPalette(pal);
    button.setColor(value == 0 ? 1 : 0);   // never the start value, so the setter runs
    button.setColor(value);
    QCOMPARE(render(button).pixelColor(button.faceRect().center()), expected);
}

// A single click on the face, a click at the corner (1,1) and a double click on the face must
// neither open the palette nor emit.
void TestOfficeColorButton::clickingFaceDoesNothing()
{
    Window w;
    QVERIFY(w.show());
    QSignalSpy spy(w.button, &OfficeColorButton::colorChanged);
    QTest::mouseClick(w.button, Qt::LeftButton, {}, w.face());
    QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseDClick(w.button, Qt::LeftButton, {}, w.face());
    QVERIFY(!w.button->isDropDownVisible());
    QCOMPARE(spy.count(), 0);
}

// The arrow opens the palette as a separate frameless window, while the main window stays active
// and focus stays on the button.
void TestOfficeColorButton::arrowOpensWithoutTakingFocus()
{
    Window w;
    QVERIFY(w.show());
    QTest::mouseClick(w.button, Qt::LeftButton, {}, w.arrow());
    QVERIFY(w.button->isDropDownVisible());
    QVERIFY(QTest::qWaitForWindowExposed(w.dropDown()));
    // The y offset of 22 is the button height, so the palette's top-left corner sits just under
    // the button's bottom-left corner.
    QCOMPARE(w.dropDown()->pos(), w.button->mapToGlobal(QPoint(0, 22)));
    QVERIFY(w.dropDown()->isWindow());
    QVERIFY(w.dropDown()->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(QApplication::activeWindow(), &w.top);
    QCOMPARE(QApplication::focusWidget(), w.button);
}

void TestOfficeColorButton::clickChooses_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    // The swatch values use the same low-byte-red order, e.g. orange 0x0066FF is red FF, green 66,
    // blue 00.
    QTest::newRow("automatic") << int(ColorDropDown::AutomaticEntry) << 536870912;
    QTest::newRow("black") << swatch(0, 0) << 0x000000;
    QTest::newRow("orange") << swatch(1, 1) << 0x0066FF;
    QTest::newRow("red") << swatch(2, 0) << 0x0000FF;
    QTest::newRow("sky blue") << swatch(3, 5) << 0xF0CAA6;
    QTest::newRow("white") << swatch(4, 7) << 0xFFFFFF;
}

void TestOfficeColorButton::clickChooses()
{
    QFETCH(int, index);
    QFETCH(int, value);
    Window w;
    QVERIFY(w.show());
    // The start colour matches no row, so every choice is a change and must emit exactly once.
    w.button->setColor(0x00123456);
    QSignalSpy spy(w.button, &OfficeColorButton::colorChanged);

    w.button->showDropDown();
    w.clickEntry(index);
    QVERIFY(!w.button->isDropDownVisible());
    QCOMPARE(w.button->color(), ColorValue(value));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<ColorValue>(), ColorValue(value));
}

// The second round picks the swatch that is already current, so only the first round emits.
void TestOfficeColorButton::choosingShownColourRaisesNoChange()
{
    Window w;
    QVERIFY(w.show());
    QSignalSpy spy(w.button, &OfficeColorButton::colorChanged);
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(w.button, Qt::LeftButton, {}, w.arrow());
        QVERIFY(w.button->isDropDownVisible());
        w.clickEntry(swatch(1, 1));
    }
    QCOMPARE(spy.count(), 1);

    // The marker is the start value: choosing Automatic changes nothing either.
    OfficeColorButton fresh(&w.top);
    QSignalSpy freshSpy(&fresh, &OfficeColorButton::colorChanged);
    fresh.show();
    fresh.showDropDown();
    QTest::mouseClick(fresh.dropDown(), Qt::LeftButton, {},
                      qobject_cast<ColorDropDown *>(fresh.dropDown())
                          ->indexRect(ColorDropDown::AutomaticEntry).center());
    QCOMPARE(freshSpy.count(), 0);
}

// where names the click target; only a click on the edit moves focus there, while a wheel over the
// edit closes the palette and leaves focus on the button.
void TestOfficeColorButton::clicksCloseThePalette_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("focusMoves");
    QTest::newRow("divider") << "divider" << false;
    QTest::newRow("custom swatch") << "custom" << false;
    QTest::newRow("own arrow") << "arrow" << false;
    QTest::newRow("own face") << "face" << false;
    QTest::newRow("another control") << "edit" << true;
    QTest::newRow("wheel over another control") << "wheel" << false;
}

// A click anywhere (or scrolling elsewhere) closes the palette and chooses nothing; a click on
// the picker itself does not open it again.
void TestOfficeColorButton::clicksCloseThePalette()
{
    QFETCH(QString, where);
    QFETCH(bool, focusMoves);
    Window w;
    QVERIFY(w.show());
    w.button->setColor(0x00ABCDEF);
    QSignalSpy spy(w.button, &OfficeColorButton::colorChanged);
    w.button->showDropDown();
    QVERIFY(w.button->isDropDownVisible());

    ColorDropDown *d = w.dropDown();
    if (where == "divider") {
        // The y value halfway between the bottom of the last swatch row and the top of the Other
        // entry lands in the gap; the QCOMPARE proves the click hits no entry.
        const int y = (d->indexRect(swatch(4, 0)).bottom() + d->indexRect(ColorDropDown::OtherEntry).top()) / 2;
        QCOMPARE(d->indexAt(QPoint(40, y)), int(ColorDropDown::NoEntry));
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(40, y));
    } else if (where == "custom") {
        // Clicking the custom swatch itself closes the palette like any spot that is not an entry,
        // and chooses nothing.
        QTest::mouseClick(d, Qt::LeftButton, {}, d->customSwatchRect().center());
    } else if (where == "arrow") {
        QTest::mouseClick(w.button, Qt::LeftButton, {}, w.arrow());
    } else if (where == "face") {
        QTest::mouseClick(w.button, Qt::LeftButton, {}, w.face());
    } else if (where == "wheel") {
        const QPointF pos(5, 5);
        // A synthesized one-notch downward wheel (delta -120), sent directly to the edit so that
        // no mouse press happens and focus cannot move.
        QWheelEvent wheel(pos, w.edit->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.edit, &wheel);
    } else {
        QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(5, 5));
    }
    QVERIFY(!w.button->isDropDownVisible());
    QCOMPARE(spy.count(), 0);
    QCOMPARE(w.edit->hasFocus(), focusMoves);
}

// initial is the colour the chooser must receive: the stored colour as RGB, black for the marker,
// and the system colour's RGB. The last row answers with the colour already set, so no change is
// expected.
void TestOfficeColorButton::otherColour_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QColor>("initial");
    QTest::addColumn<QColor>("answer");
    QTest::addColumn<int>("changes");
    QTest::newRow("plain colour as RGB") << 0x00336699 << QColor(0x99, 0x66, 0x33)
                                         << QColor(10, 20, 30) << 1;
    QTest::newRow("marker starts at black") << int(DefaultColorMarker) << QColor(0, 0, 0)
                                            << QColor(255, 0, 0) << 1;
    QTest::newRow("system colour by its RGB") << int(0xFF00000F) << QColor(0xF0, 0xF0, 0xF0)
                                              << QColor(1, 1, 1) << 1;
    QTest::newRow("same colour again") << 0x00030201 << QColor(1, 2, 3) << QColor(1, 2, 3) << 0;
}

void TestOfficeColorButton::otherColour()
{
    QFETCH(int, start);
    QFETCH(QColor, initial);
    QFETCH(QColor, answer);
    QFETCH(int, changes);

    Window w;
    QVERIFY(w.show());
    // Same guard as in faceShowsColour: the setter must see a different value first so that start
    // is really applied.
    w.button->setColor(start == 0 ? 1 : 0);
    w.button->setColor(start);
    int calls = 0;
    QColor asked;
    QWidget *askedParent = nullptr;
    bool openDuringChooser = true;
    // Stands in for the colour dialog; it captures locals by reference to record its arguments and
    // whether the palette was still showing, then returns the row's answer.
    w.button->setColorChooser([&](QWidget *parent, const QColor &from) -> std::optional<QColor> {
        ++calls;
        asked = from;
        askedParent = parent;
        openDuringChooser = w.button->isDropDownVisible();
        return answer;
    });
    QSignalSpy spy(w.button, &OfficeColorButton::colorChanged);

    w.button->showDropDown();
    w.clickEntry(ColorDropDown::OtherEntry);
    QCOMPARE(calls, 1);
    QCOMPARE(asked, initial);
    // The chooser gets the top window as parent, not the drop-down, which is already hidden by
    // then.
    QCOMPARE(askedParent, &w.top);
    QVERIFY(!openDuringChooser);
    QCOMPARE(spy.count(), changes);
    // Packs the answer with red in the low byte: QColor(10, 20, 30) gives 10 | 20 << 8 | 30 << 16
    // = 0x1E140A.
    const ColorValue chosen = answer.red() | answer.green() << 8 | answer.blue() << 16;
    QCOMPARE(w.button->color(), chosen);
    // The drop-down keeps the chosen colour as its custom colour as well.
    QCOMPARE(w.dropDown()->customColor(), chosen);
}

// A chooser that returns nullopt leaves the colour and the custom colour unchanged, and the custom
// colour is still the marker, yet the palette still closes.
void TestOfficeColorButton::otherCancelled()
{
    Window w;
    QVERIFY(w.show());
    w.button->setColor(0x000080);
    int calls = 0;
    w.button->setColorChooser([&](QWidget *, const QColor &) -> std::optional<QColor> {
        ++calls;
        return std::nullopt;
    });
    QSignalSpy spy(w.button, &OfficeColorButton::colorChanged);
    w.button->showDropDown();
    w.clickEntry(ColorDropDown::OtherEntry);
    QCOMPARE(calls, 1);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(w.button->color(), ColorValue(0x000080));
    QCOMPARE(w.dropDown()->customColor(), ColorValue(DefaultColorMarker));
    QVERIFY(!w.button->isDropDownVisible());
}

// Keypad Enter carries KeypadModifier, as a real keypad press does; Down without Alt and Escape
// must not open.
void TestOfficeColorButton::keysOpen_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << true;
    QTest::newRow("alt+down") << int(Qt::Key_Down) << int(Qt::AltModifier) << true;
    QTest::newRow("down alone") << int(Qt::Key_Down) << int(Qt::NoModifier) << false;
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
}

void TestOfficeColorButton::keysOpen()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    Window w;
    QVERIFY(w.show());
    QTest::keyClick(w.button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.button->isDropDownVisible(), opens);
    // Focus stays on the button whether the key opened the palette or not.
    QCOMPARE(QApplication::focusWidget(), w.button);
}

// Each row lists the start colour, the keys pressed after F4, and the colour Return must choose.
// Up from the first grid row reaches Automatic, and a custom colour that is not in the grid has no
// highlight, so Down lands on Automatic.
void TestOfficeColorButton::keyboardChoice_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("chosen");

    const int down = Qt::Key_Down, up = Qt::Key_Up, right = Qt::Key_Right, left = Qt::Key_Left;
    QTest::newRow("from automatic down to black") << int(DefaultColorMarker) << QList<int>{down} << 0x000000;
    QTest::newRow("from black right to brown") << 0x000000 << QList<int>{right} << 0x003399;
    QTest::newRow("from red up to dark red") << 0x0000FF << QList<int>{up} << 0x000080;
    QTest::newRow("from first row up to automatic") << 0x003300 << QList<int>{up} << int(DefaultColorMarker);
    QTest::newRow("from a custom colour down to automatic") << 0x00123456 << QList<int>{down}
                                                             << int(DefaultColorMarker);
    QTest::newRow("lavender down and up") << 0xFF99CC << QList<int>{down, up} << 0xFF99CC;
    QTest::newRow("white left and up to plum") << 0xFFFFFF << QList<int>{left, up} << 0x663399;
}

void TestOfficeColorButton::keyboardChoice()
{
    QFETCH(int, start);
    QFETCH(QList<int>, keys);
    QFETCH(int, chosen);
    Window w;
    QVERIFY(w.show());
    w.button->setColor(start == 0 ? 1 : 0);
    w.button->setColor(start);
    QSignalSpy spy(w.button, &OfficeColorButton::colorChanged);

    // Keys are sent to the button, which keeps focus; arrows only move the highlight, and Return
    // commits it.
    QTest::keyClick(w.button, Qt::Key_F4);
    QVERIFY(w.button->isDropDownVisible());
    for (int key : keys)
        QTest::keyClick(w.button, Qt::Key(key));
    QVERIFY(w.button->isDropDownVisible());
    QCOMPARE(spy.count(), 0);
    QTest::keyClick(w.button, Qt::Key_Return);
    QVERIFY(!w.button->isDropDownVisible());
    QCOMPARE(w.button->color(), ColorValue(chosen));
    // Returning to the start colour, as in the down-and-up row, emits nothing.
    QCOMPARE(spy.count(), chosen == start ? 0 : 1);
}

void TestOfficeColorButton::keysClose_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("alt+up") << int(Qt::Key_Up) << int(Qt::AltModifier);
}

// Closing keys choose nothing, even with another entry highlighted.
void TestOfficeColorButton::keysClose()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Window w;
    QVERIFY(w.show());
    w.button->setColor(0x0000FF);
    QSignalSpy spy(w.button, &OfficeColorButton::colorChanged);
    QTest::keyClick(w.button, Qt::Key_Space);
    // Right moves the highlight off the current red, so the closing key has something to discard.
    QTest::keyClick(w.button, Qt::Key_Right);
    QTest::keyClick(w.button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!w.button->isDropDownVisible());
    QCOMPARE(spy.count(), 0);
    QCOMPARE(w.button->color(), ColorValue(0x0000FF));

    // Enter with nothing highlighted only closes.
    w.button->setColor(0x00123456);
    QTest::keyClick(w.button, Qt::Key_Space);
    QCOMPARE(w.dropDown()->highlighted(), int(ColorDropDown::NoEntry));
    QTest::keyClick(w.button, Qt::Key_Return);
    QVERIFY(!w.button->isDropDownVisible());
    QCOMPARE(w.button->color(), ColorValue(0x00123456));
}

// Escape, F4, Return and Space close the open palette, while Down and Left keep it open; in every
// row the window shortcut must stay silent.
void TestOfficeColorButton::paletteKeysBeforeWindowShortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("F4") << int(Qt::Key_F4) << true;
    QTest::newRow("return") << int(Qt::Key_Return) << true;
    QTest::newRow("space") << int(Qt::Key_Space) << true;
    QTest::newRow("down") << int(Qt::Key_Down) << false;
    QTest::newRow("left") << int(Qt::Key_Left) << false;
}

// A window may use the palette's keys as shortcuts (the main window's Esc is "Выход"): while
// the palette is open they work the palette only; once it is closed, the shortcut again.
void TestOfficeColorButton::paletteKeysBeforeWindowShortcuts()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    Window w;
    // The action uses the default window shortcut context, so it fires while any child of top,
    // including the button, has focus.
    auto *shortcut = new QAction(&w.top);
    shortcut->setShortcut(QKeySequence(key));
    w.top.addAction(shortcut);
    QSignalSpy triggered(shortcut, &QAction::triggered);
    QVERIFY(w.show());

    QTest::keyClick(w.button, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(w.button->isDropDownVisible());
    QTest::keyClick(w.button, Qt::Key(key));
    QCOMPARE(triggered.count(), 0);
    QCOMPARE(w.button->isDropDownVisible(), !closes);

    // After the palette is hidden, the same key reaches the shortcut once, which shows the palette
    // held it back only while open.
    w.button->hideDropDown();
    QTest::keyClick(w.button, Qt::Key(key));
    QCOMPARE(triggered.count(), 1);
}

// Backtab from the edit must land on the button, so the button comes before the edit in the tab
// order; Tab from the open palette then moves on and closes it.
void TestOfficeColorButton::tabLeavesAndCloses()
{
    Window w;
    QVERIFY(w.show());
    w.edit->setFocus();
    QTest::keyClick(w.edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w.button);
    QTest::keyClick(w.button, Qt::Key_Space);
    QVERIFY(w.button->isDropDownVisible());
    QTest::keyClick(w.button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.edit);
    QVERIFY(!w.button->isDropDownVisible());
}

// A picker in the bottom right corner of the screen gets its palette up and to the left.
void TestOfficeColorButton::paletteStaysOnScreen()
{
    // A frameless window the size of the button, whose top-left is the available bottom-right
    // minus (40,21); since QRect's right and bottom are inclusive, its last pixel lands exactly on
    // that corner.
    QWidget top(nullptr, Qt::FramelessWindowHint);
    auto *button = new OfficeColorButton(&top);
    const QRect available = top.screen()->availableGeometry();
    top.setGeometry(QRect(available.bottomRight() - QPoint(40, 21), QSize(41, 22)));
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    const QRect anchor(button->mapToGlobal(QPoint(0, 0)), button->size());
    QCOMPARE(anchor.bottomRight(), available.bottomRight());

    button->showDropDown();
    const QRect palette = button->dropDown()->geometry();
    QVERIFY2(available.contains(palette), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                         .arg(palette.x()).arg(palette.y())
                                                         .arg(palette.width()).arg(palette.height())));
    // The palette ends one pixel above the button and is pushed left until its right edge meets
    // the screen's.
    QCOMPARE(palette.bottom(), anchor.top() - 1);
    QCOMPARE(palette.right(), available.right());
}

// Most pickers are never opened: the palette is made when first shown, from what the button
// was told before, and kept for later openings.
void TestOfficeColorButton::paletteMadeOnFirstOpen()
{
    Window w;
    QVERIFY(w.show());
    w.button->setColor(0xFF0000);   // "Blue"
    QPalette colours = w.button->palette();
    colours.setColor(QPalette::WindowText, QColor(1, 2, 3));
    w.button->setPalette(colours);
    // Setting a colour and palette and hiding a palette that was never opened must not create the
    // drop-down.
    QVERIFY(!w.button->findChild<ColorDropDown *>());
    QVERIFY(!w.button->isDropDownVisible());
    w.button->hideDropDown();
    QVERIFY(!w.button->findChild<ColorDropDown *>());

    QTest::keyClick(w.button, Qt::Key_Space);
    QVERIFY(w.button->isDropDownVisible());
    const QList<ColorDropDown *> made = w.button->findChildren<ColorDropDown *>();
    QCOMPARE(made.size(), 1);
    ColorDropDown *palette = made.front();
    QCOMPARE(palette->currentColor(), ColorValue(0xFF0000));
    // The drop-down takes the current colour the button was given earlier and highlights its grid
    // swatch.
    QCOMPARE(palette->highlighted(), swatch(1, 5));
    // The swatch beside "Другой" shows the automatic colour until a colour is chosen there.
    QImage image(palette->size(), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    palette->paint(painter, palette->rect());
    painter.end();
    // The custom swatch paints the button's WindowText, which shows the drop-down was built from
    // the palette the button held before it opened.
    QCOMPARE(image.pixelColor(palette->customSwatchRect().center()), QColor(1, 2, 3));

    QTest::keyClick(w.button, Qt::Key_Escape);
    w.button->setColor(0x00FF00);   // "Bright Green"
    QTest::keyClick(w.button, Qt::Key_Space);
    // Reopening reuses the single drop-down and updates its current colour and highlight from the
    // newer setColor.
    QCOMPARE(w.button->findChildren<ColorDropDown *>(), made);
    QCOMPARE(palette->currentColor(), ColorValue(0x00FF00));
    QCOMPARE(palette->highlighted(), swatch(3, 3));
}

// Supplies main() and the application object; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestOfficeColorButton)
#include "tst_officecolorbutton.moc"
