/*
 * Checks that PreviewScene builds its widget tree with fixed object names, parents and places, and
 * with fixed texts, bar items, tool bar buttons, popup menu, starting colours and starting fonts.
 * It also checks how a face or colour given to one font target reaches the elements that follow
 * it, and when that following stops. init builds a new host widget of fixed size holding a new
 * scene before each test and each data row, and cleanup destroys both, so no test sees another's
 * changes. Most data-driven tests use the row tag, or a column, as the object name passed to
 * PreviewScene::widget.
 */
#include "ColorValueQt.h"
#include "NavPaneToolPanel.h"
#include "NavPanelHeader.h"
#include "PreviewImages.h"
#include "PreviewLabel.h"
#include "PreviewScene.h"
#include "PreviewStatusBar.h"
#include "PreviewToolBar.h"
#include "SkinSlots.h"
#include "XPBar.h"
#include "XPContainer.h"
#include "XPMenuPainter.h"
#include "XPPopupMenu.h"
#include "XPProgressBar.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

using namespace vsc;
using Target = PreviewScene::FontTarget;
using BarRole = XPBar::ColorRole;

namespace {

// One step of a font story: a face or a colour given to one element.
struct FontStep
{
    // The font target that setFontColor or setFontFace is called for.
    Target target;
    QString face;                       // empty with a colour step
    // When set, fontFollowing calls setFontColor with it and ignores face; otherwise it calls
    // setFontFace with face, even an empty one.
    std::optional<ColorValue> color;
};

// What one element shows afterwards; unset parts are not checked.
struct FontCheck
{
    Target target;
    // An empty face is treated as unset, so the face is not compared; this is how colour-only
    // checks skip it.
    QString face;
    std::optional<ColorValue> color;
    std::optional<bool> follows;
};

// The colour is left unset, so fontFollowing sends this step to setFontFace, even when f is empty.
FontStep face(Target t, const QString &f) { return {t, f, std::nullopt}; }
// The face stays empty, and fontFollowing ignores it because the colour is set.
FontStep colour(Target t, ColorValue c) { return {t, QString(), c}; }
// Checks the face and, if given, whether the target follows its container; the colour is never
// checked by this helper.
FontCheck shows(Target t, const QString &f, std::optional<bool> follows = std::nullopt)
{
    return {t, f, std::nullopt, follows};
}
// Only the colour is checked: the empty face and the unset follows flag are both skipped.
FontCheck showsColour(Target t, ColorValue c) { return {t, QString(), c, std::nullopt}; }

// QColor::name gives "#rrggbb" with alpha dropped, so pixel checks are string compares in the same
// form rgbOf produces.
QString rgbAt(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y)).name();
}

// Turns an expected ColorValue into the same "#rrggbb" form as rgbAt, so the test compares like
// with like.
QString rgbOf(ColorValue value)
{
    return toQColor(value, Qt::magenta).name();
}

// Paints an element off the screen at its own size, without showing it; Element must give size()
// and a const paint(QPainter &, QRect).
template <class Element>
QImage render(const Element &element)
{
    QImage image(element.size(), QImage::Format_ARGB32_Premultiplied);
    // Pixels the element leaves untouched stay transparent; rgbAt drops alpha, so they read as
    // "#000000".
    image.fill(Qt::transparent);
    QPainter p(&image);
    element.paint(p, QRect(QPoint(0, 0), element.size()));
    return image;
}

// Each widget type keeps its visible text in a different property, so the casts are tried in turn.
// Any other type returns a marker text, so a wrong widget fails the compare instead of matching an
// empty expected text.
QString textOf(QWidget *w)
{
    if (auto *l = qobject_cast<PreviewLabel *>(w))
        return l->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    if (auto *s = qobject_cast<PreviewStatusBar *>(w))
        return s->text();
    if (auto *p = qobject_cast<NavPaneToolPanel *>(w))
        return p->caption();
    if (auto *b = qobject_cast<XPBar *>(w))
        return b->caption();
    return QStringLiteral("<no text>");
}

// Bar 1 starts with these two values in its checked-frame and focused-frame roles, where bar 2 has
// plain colour values.
constexpr ColorValue SystemHighlight = static_cast<ColorValue>(0xFF00000Du);
constexpr ColorValue SystemHotLight = static_cast<ColorValue>(0xFF00001Au);

} // namespace

// Without these declarations QTest::addColumn and QFETCH cannot carry these types through the data
// tables.
Q_DECLARE_METATYPE(QVector<FontStep>)
Q_DECLARE_METATYPE(QVector<FontCheck>)
Q_DECLARE_METATYPE(XPBar::ColorRole)
Q_DECLARE_METATYPE(QVector<XPBar::Item>)

class TestPreviewScene : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and before each data row, and cleanup after
    // each.
    void init();
    void cleanup();

    void placesAndParents_data();
    void placesAndParents();
    void labelsSitAtTheirAnchors_data();
    void labelsSitAtTheirAnchors();
    void texts_data();
    void texts();
    void barItems_data();
    void barItems();
    void barsRestackWhenOneRolls();
    void toolBarContent();
    void popupMenu();
    void popupMenuIsTheContextMenu_data();
    void popupMenuIsTheContextMenu();

    void startingBarColours_data();
    void startingBarColours();
    void otherStartingColours();
    void startingLookOnScreen();
    void barsPaintTheirStartingColours();

    void startingFonts_data();
    void startingFonts();
    void fontFollowing_data();
    void fontFollowing();
    void fontSettersAreSilentForTheShownValue();
    void longFaceIsCut();
    void scrollBoxFollowsTheWindow();
    void statusBarFollowsTheDesktop();

private:
    // Owns the host; the scene is its child, so resetting this also deletes the scene.
    std::unique_ptr<QWidget> m_host;
    // Not owning: it points into the host's children and is valid only between init and cleanup.
    PreviewScene *m_scene = nullptr;
    // The application font as it was before the test, kept because statusBarFollowsTheDesktop
    // changes it for the whole application.
    QFont m_appFont;
};

void TestPreviewScene::init()
{
    m_appFont = QApplication::font();
    m_host = std::make_unique<QWidget>();
    m_host->setObjectName(QStringLiteral("host"));
    // A fixed host size, so the absolute places checked in placesAndParents are measured in the
    // same host each time.
    m_host->resize(1027, 722);
    // The host is the parent, so the scene and every widget it builds go when m_host is reset.
    m_scene = new PreviewScene(m_host.get());
}

void TestPreviewScene::cleanup()
{
    // Deleting the host deletes the scene, so m_scene is cleared next so it does not point at
    // freed memory.
    m_host.reset();
    m_scene = nullptr;
    // Puts back the font saved in init, so a test that changed the application font cannot affect
    // the next one.
    QApplication::setFont(m_appFont);
}

// Each row tag is an object name. Its parent is given by object name, and its place is in the
// parent's coordinates. The places tile each other: in sbxWinXPBar the 25 px ToolBar1 is followed
// by JvNavPaneToolPanel1 at 25, which is 461 tall and so ends at 486, where the 27 px
// JvNavPanelHeader2 starts and ends at 513, the scroll box's height.
void TestPreviewScene::placesAndParents_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");

    QTest::newRow("GroupBox2") << "host" << QRect(784, 8, 233, 545);
    QTest::newRow("cntHeader") << "GroupBox2" << QRect(2, 15, 229, 15);
    // At 214 and 15 wide, the close button ends at 229, the header's width; the other button sits
    // just left of it at 199.
    QTest::newRow("btnClose") << "cntHeader" << QRect(214, 0, 15, 15);
    QTest::newRow("JvXPToolButton1") << "cntHeader" << QRect(199, 0, 15, 15);
    QTest::newRow("sbxWinXPBar") << "GroupBox2" << QRect(2, 30, 229, 513);
    QTest::newRow("ToolBar1") << "sbxWinXPBar" << QRect(0, 0, 229, 25);
    QTest::newRow("ComboBox1") << "ToolBar1" << QRect(167, 2, 61, 21);
    QTest::newRow("JvNavPaneToolPanel1") << "sbxWinXPBar" << QRect(0, 25, 229, 461);
    QTest::newRow("JvXPBar1") << "JvNavPaneToolPanel1" << QRect(2, 40, 225, 143);
    // Bar 2 starts at 183, which is 40 + 143, the end of bar 1, so the bars are stacked with no
    // gap.
    QTest::newRow("JvXPBar2") << "JvNavPaneToolPanel1" << QRect(2, 183, 225, 203);
    QTest::newRow("JvNavPanelHeader2") << "sbxWinXPBar" << QRect(0, 486, 229, 27);
    QTest::newRow("JvXPProgressBar1") << "JvNavPanelHeader2" << QRect(5, 6, 187, 17);
    QTest::newRow("Image1") << "JvNavPanelHeader2" << QRect(194, 6, 16, 16);
    QTest::newRow("Image2") << "JvNavPanelHeader2" << QRect(212, 6, 16, 16);
    QTest::newRow("Panel1") << "host" << QRect(784, 560, 233, 137);
    QTest::newRow("StatusBar2") << "Panel1" << QRect(1, 117, 231, 19);
}

void TestPreviewScene::placesAndParents()
{
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    // The row tag doubles as the object name looked up in the scene.
    QWidget *w = m_scene->widget(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(w);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), place);
    // The host is not shown in this test, so isVisible would be false for every widget; isHidden
    // fails only for a widget hidden on its own.
    QVERIFY(!w->isHidden());
}

// Labels are placed by an anchor instead of a full rectangle because their size comes from their
// text.
void TestPreviewScene::labelsSitAtTheirAnchors_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("anchor");   // top-left, or for right-aligned labels the top-right
    QTest::addColumn<bool>("rightAligned");

    QTest::newRow("Label56") << "JvNavPaneToolPanel1" << QPoint(112, 416) << false;
    QTest::newRow("Label55") << "JvNavPaneToolPanel1" << QPoint(176, 432) << false;
    QTest::newRow("Label57") << "Panel1" << QPoint(8, 8) << false;
    QTest::newRow("Label58") << "Panel1" << QPoint(16, 24) << false;
    QTest::newRow("Label60") << "Panel1" << QPoint(16, 40) << false;
    QTest::newRow("Label61") << "Panel1" << QPoint(16, 56) << false;
    // The two right-aligned labels share x 222, so their right edges line up whatever their text
    // widths.
    QTest::newRow("Label59") << "Panel1" << QPoint(222, 80) << true;
    QTest::newRow("ObicniiText") << "Panel1" << QPoint(222, 96) << true;
}

void TestPreviewScene::labelsSitAtTheirAnchors()
{
    QFETCH(QString, parent);
    QFETCH(QPoint, anchor);
    QFETCH(bool, rightAligned);
    auto *label = qobject_cast<PreviewLabel *>(m_scene->widget(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(label);
    QCOMPARE(label->parentWidget()->objectName(), parent);
    // The size must equal the size hint, so the anchor alone fixes the label's place.
    QCOMPARE(label->size(), label->sizeHint());
    const QRect g = label->geometry();
    // x + width is one past QRect::right(), so a label 50 px wide at x 172 has the anchor x 222.
    QCOMPARE(rightAligned ? QPoint(g.x() + g.width(), g.y()) : g.topLeft(), anchor);
}

// Rows with hint set compare the widget's tool tip; the others compare the text textOf finds for
// that widget type.
void TestPreviewScene::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<QString>("expected");

    QTest::newRow("group caption") << "GroupBox2" << false << "Предпросмотр";
    QTest::newRow("tool panel caption") << "JvNavPaneToolPanel1" << false << "Быстрый доступ";
    QTest::newRow("first bar") << "JvXPBar1" << false << "Документ";
    QTest::newRow("second bar") << "JvXPBar2" << false << "Быстрый запуск";
    QTest::newRow("Label56") << "Label56" << false << "Открыто за 119 мс";
    QTest::newRow("Label55") << "Label55" << false << "Русский";
    QTest::newRow("Label57") << "Label57" << false << "Создать:";
    QTest::newRow("Label58") << "Label58" << false << "Текстовый документ";
    QTest::newRow("Label60") << "Label60" << false << "RTF документ";
    QTest::newRow("Label61") << "Label61" << false << "Веб-страница";
    QTest::newRow("Label59") << "Label59" << false << "Default text";
    QTest::newRow("ObicniiText") << "ObicniiText" << false << "Обычный текст";
    QTest::newRow("status bar") << "StatusBar2" << false << "Строка состояния";
    QTest::newRow("close hint") << "btnClose" << true << "Закрыть";
    QTest::newRow("minimise hint") << "JvXPToolButton1" << true << "Свернуть";
    QTest::newRow("progress hint") << "JvXPProgressBar1" << true << "Статус автосохранения";
    QTest::newRow("Image1 hint") << "Image1" << true << "Статус форматирования";
    QTest::newRow("Image2 hint") << "Image2" << true << "Статус сохранения";
}

void TestPreviewScene::texts()
{
    QFETCH(QString, name);
    QFETCH(bool, hint);
    QFETCH(QString, expected);
    QWidget *w = m_scene->widget(name);
    QVERIFY(w);
    QCOMPARE(hint ? w->toolTip() : textOf(w), expected);
}

void TestPreviewScene::barItems_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QVector<XPBar::Item>>("items");

    // Items are ungrouped, not checkable and unchecked unless the row says otherwise.
    auto item = [](const char *caption, const char *name, int image, int group = 0,
                   bool checkable = false, bool checked = false) {
        return XPBar::Item{QString::fromUtf8(caption), QString::fromLatin1(name), image, group,
                           checkable, checked};
    };
    QTest::newRow("document bar") << "JvXPBar1"
        << QVector<XPBar::Item>{item("Создать", "New2", 2), item("Открыть", "open2", 3),
                                item("Сохранить", "save2", 4), item("Распечатать", "print2", -1),
                                item("Свойства", "preferences1", -1)};
    QTest::newRow("quick launch bar") << "JvXPBar2"
        << QVector<XPBar::Item>{item("Настройка прозрачности", "q1", 92),
                                item("Буфер обмена", "q2", 89), item("Поиск ссылок", "q3", 70),
                                item("Настройки", "q4", 93), item("Настройка отступа", "Rect2", 76),
                                item("Избранное", "Favorites2", 34),
                                item("Мастер Vorim Wizard", "q5", -1, 1, true, true),
                                item("Мастер Vorim Deb", "q6", -1, 1, true, false)};
}

// Compares each bar's items field by field in order, then the settings both bars share and those
// only the document bar has.
void TestPreviewScene::barItems()
{
    QFETCH(QString, bar);
    QFETCH(QVector<XPBar::Item>, items);
    auto *b = qobject_cast<XPBar *>(m_scene->widget(bar));
    QVERIFY(b);
    QCOMPARE(b->items().size(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        const XPBar::Item &got = b->items()[i];
        QCOMPARE(got.caption, items[i].caption);
        QCOMPARE(got.name, items[i].name);
        QCOMPARE(got.imageIndex, items[i].imageIndex);
        QCOMPARE(got.checkable, items[i].checkable);
        QCOMPARE(got.checked, items[i].checked);
        // The group is compared only for checkable items, so items that cannot be checked may
        // carry any group.
        if (got.checkable)
            QCOMPARE(got.groupIndex, items[i].groupIndex);
    }
    QCOMPARE(b->hasRollImages(), true);
    QCOMPARE(b->rollImages().size(), 2);
    // The bar's first roll image must have the same pixels as the scene's, so both bars draw with
    // the scene's images.
    QCOMPARE(b->rollImages()[0].toImage(), m_scene->rollImages()[0].toImage());
    QCOMPARE(b->showItemFrame(), false);
    QCOMPARE(b->isCollapsed(), false);
    // Only the document bar has an icon and the pictures to show.
    const bool first = bar == QLatin1String("JvXPBar1");
    // The icon and the item images are present for JvXPBar1 and absent for JvXPBar2.
    QCOMPARE(b->icon().isNull(), !first);
    QCOMPARE(b->itemImages().isEmpty(), !first);
    if (first)
        QCOMPARE(b->icon().size(), QSize(32, 32));
}

// The host is shown and exposed first, and QTRY_COMPARE polls, because the second bar moves only
// once the first one's change has been handled. Rolled up, bar 1 is 35 tall, so bar 2 moves to 40
// + 35 = 75; unrolled, it returns to 183.
void TestPreviewScene::barsRestackWhenOneRolls()
{
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    m_scene->bar1()->setCollapsed(true);
    QTRY_COMPARE(m_scene->bar1()->geometry(), QRect(2, 40, 225, 35));
    QTRY_COMPARE(m_scene->bar2()->geometry(), QRect(2, 75, 225, 203));
    m_scene->bar1()->setCollapsed(false);
    QTRY_COMPARE(m_scene->bar2()->geometry(), QRect(2, 183, 225, 203));
}

void TestPreviewScene::toolBarContent()
{
    QWidget *toolBar = m_scene->widget(QStringLiteral("ToolBar1"));
    QVERIFY(toolBar);
    // findChildren does not order by position, so the buttons are sorted by x before being
    // compared with the left edges.
    QList<QToolButton *> buttons = toolBar->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    std::sort(buttons.begin(), buttons.end(),
              [](QToolButton *a, QToolButton *b) { return a->x() < b->x(); });

    // Pictures 2, 3, 4, an 8 px gap, 1 and 0, another 8 px gap, then the drop-down with 5.
    const int pictures[] = {2, 3, 4, 1, 0, 5};
    // The buttons step by 23 px, and each gap adds 8: 46 + 23 + 8 = 77 and 100 + 23 + 8 = 131.
    const int lefts[] = {0, 23, 46, 77, 100, 131};
    QCOMPARE(buttons.size(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(buttons[i]->x(), lefts[i]);
        // Each button's icon, drawn at 16×16, must match the picture of the scene's tool images at
        // the index listed in pictures.
        QCOMPARE(buttons[i]->icon().pixmap(16, 16).toImage(),
                 m_scene->toolImages()[pictures[i]].toImage());
        // Either no text at all or an icon-only style is accepted, so any text a button has is
        // never shown.
        QVERIFY(buttons[i]->text().isEmpty() || buttons[i]->toolButtonStyle() == Qt::ToolButtonIconOnly);
    }
    QToolButton *last = buttons.last();
    QCOMPARE(last->popupMode(), QToolButton::MenuButtonPopup);
    QCOMPARE(last->menu(), m_scene->popupMenu());
    // The drop-down button's right edge plus one is 167, the left of ComboBox1, so the two touch;
    // with its left at 131 the button is 36 px wide.
    QCOMPARE(last->geometry().right() + 1, 167);
    // Only the first four buttons are checked for having no menu; the fifth is left out of this
    // loop.
    for (int i = 0; i < 4; ++i)
        QVERIFY(buttons[i]->menu() == nullptr);

    auto *combo = qobject_cast<QComboBox *>(m_scene->widget(QStringLiteral("ComboBox1")));
    QVERIFY(combo);
    QVERIFY(combo->isEditable());
    // The edit text differs from every list item, so this checks the combo's own text, not a
    // selected entry.
    QCOMPARE(combo->currentText(), QStringLiteral("100%"));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, (QStringList{"50", "100", "200", "300"}));
}

// Encodes each action as one row: "-" for a separator, the text otherwise, " [x]" or " [ ]" for a
// checkable action's state, and " #" when it has an icon. The whole menu is then compared as one
// list.
void TestPreviewScene::popupMenu()
{
    XPPopupMenu *menu = m_scene->popupMenu();
    QCOMPARE(menu->objectName(), QStringLiteral("JvPopupMenu1"));
    QCOMPARE(menu->painter(), m_scene->menuPainter());
    QCOMPARE(m_scene->menuPainter()->objectName(), QStringLiteral("JvXPMenuItemPainter1"));
    QCOMPARE(m_scene->toolPanel()->dropDownMenu(), menu);

    QStringList shape;
    for (QAction *a : menu->actions()) {
        QString row = a->isSeparator() ? QStringLiteral("-") : a->text();
        if (a->isCheckable())
            row += a->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        if (!a->icon().isNull())
            row += QStringLiteral(" #");
        shape << row;
    }
    QCOMPARE(shape, (QStringList{"Вырезать", "Копировать", "Вставить", "-", "Сохранить... #",
                                 "Только чтение [x]", "-", "Отменить #"}));
    // Action 4 ("Сохранить...") and action 7 ("Отменить") reuse the tool bar's pictures 4 and 1.
    QCOMPARE(menu->actions()[4]->icon().pixmap(16, 16).toImage(),
             m_scene->toolImages()[4].toImage());
    QCOMPARE(menu->actions()[7]->icon().pixmap(16, 16).toImage(),
             m_scene->toolImages()[1].toImage());

    QAction *readOnly = m_scene->menuAction(QStringLiteral("ReadOnly1"));
    QVERIFY(readOnly);
    // ReadOnly1 starts checked, so two triggers must turn it off and then on again.
    readOnly->trigger();
    QVERIFY(!readOnly->isChecked());
    readOnly->trigger();
    QVERIFY(readOnly->isChecked());
}

// Rows name the widgets whose context-menu event must open the scene's popup menu, and two widgets
// whose event must not.
void TestPreviewScene::popupMenuIsTheContextMenu_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    QTest::newRow("tool panel") << "JvNavPaneToolPanel1" << true;
    QTest::newRow("document bar") << "JvXPBar1" << true;
    QTest::newRow("quick launch bar") << "JvXPBar2" << true;
    QTest::newRow("sample label on the panel") << "Label55" << true;
    QTest::newRow("header strip") << "JvNavPanelHeader2" << false;
    QTest::newRow("labels panel") << "Panel1" << false;
}

void TestPreviewScene::popupMenuIsTheContextMenu()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    QWidget *w = m_scene->widget(name);
    QVERIFY(w);
    const QPoint at(5, 5);
    // The event is sent straight to the widget at local 5,5, with the matching global point for
    // the menu's place.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &event);
    if (opens) {
        // QTRY_VERIFY waits because the menu may be shown only after the event loop runs.
        QTRY_VERIFY(m_scene->popupMenu()->isVisible());
        // The menu opens at the pointer (moved left to stay on the small offscreen screen).
        QCOMPARE(m_scene->popupMenu()->pos().y(), w->mapToGlobal(at).y());
        // Closed again, so no open menu is left behind when cleanup deletes the host.
        m_scene->popupMenu()->hide();
    } else {
        // Whatever the event set going has run.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!m_scene->popupMenu()->isVisible());
    }
}

// Each row gives one colour role's starting value in bar 1 and in bar 2. In bar 2 the body border
// equals the body colour, which is why barsPaintTheirStartingColours finds no outline there.
void TestPreviewScene::startingBarColours_data()
{
    QTest::addColumn<BarRole>("role");
    QTest::addColumn<ColorValue>("first");
    QTest::addColumn<ColorValue>("second");

    QTest::newRow("body border") << BarRole::BodyBorder << ColorValue(0x00EFBEAB) << ColorValue(0x00F7DFD6);
    QTest::newRow("body") << BarRole::Body << ColorValue(0x00F7DFD6) << ColorValue(0x00F7DFD6);
    QTest::newRow("border") << BarRole::Border << ColorValue(0x00FFFFFF) << ColorValue(0x00FCFCFC);
    QTest::newRow("checked") << BarRole::Checked << ColorValue(0x00D9C1BB) << ColorValue(0x00D9C1BB);
    QTest::newRow("checked frame") << BarRole::CheckedFrame << SystemHighlight << ColorValue(0x00C47235);
    QTest::newRow("focused") << BarRole::Focused << ColorValue(0x00D8ACB0) << ColorValue(0x00D8ACB0);
    QTest::newRow("focused frame") << BarRole::FocusedFrame << SystemHotLight << ColorValue(0x00494949);
    QTest::newRow("gradient from") << BarRole::GradientFrom << ColorValue(0x00FFFFFF) << ColorValue(0x00FFFFFF);
    QTest::newRow("gradient to") << BarRole::GradientTo << ColorValue(0x00F8EDC5) << ColorValue(0x00F8EDC5);
    QTest::newRow("separator") << BarRole::Separator << ColorValue(0x00F7D7C6) << ColorValue(0x00F7D7C6);
}

void TestPreviewScene::startingBarColours()
{
    QFETCH(BarRole, role);
    QFETCH(ColorValue, first);
    QFETCH(ColorValue, second);
    QCOMPARE(m_scene->bar1()->color(role), first);
    QCOMPARE(m_scene->bar2()->color(role), second);
    // Both bars also share a single hot-track colour, checked again in every row.
    QCOMPARE(m_scene->bar1()->hotTrackColor(), ColorValue(0x00FF7C35));
    QCOMPARE(m_scene->bar2()->hotTrackColor(), ColorValue(0x00FF7C35));
}

void TestPreviewScene::otherStartingColours()
{
    // Parses the default text of one skin slot line, so the scene's starting colours are checked
    // against the same defaults a skin document would use.
    auto slotDefault = [](int line) {
        return parseColor(QString::fromUtf8(skinSlot(line).defaultText));
    };
    for (int i = 0; i < NavPaneToolPanel::ColorCount; ++i)
        QCOMPARE(m_scene->toolPanel()->color(NavPaneToolPanel::ColorRole(i)), slotDefault(1 + i));
    QCOMPARE(m_scene->bottomHeader()->colorFrom(), slotDefault(29));
    QCOMPARE(m_scene->bottomHeader()->colorTo(), slotDefault(30));
    for (int i = 0; i < 7; ++i)
        QCOMPARE(m_scene->menuPainter()->color(XPMenuPainter::ColorRole(i)), slotDefault(34 + i));
    QCOMPARE(m_scene->progressBar()->barColorFrom(), slotDefault(42));
    QCOMPARE(m_scene->progressBar()->barColorTo(), slotDefault(43));
    QCOMPARE(m_scene->container()->boundColor(), slotDefault(44));
    // The progress bar starts at 50, halfway between its minimum of 1 and its maximum of 100.
    QCOMPARE(m_scene->progressBar()->minimum(), 1);
    QCOMPARE(m_scene->progressBar()->maximum(), 100);
    QCOMPARE(m_scene->progressBar()->position(), 50);
}

void TestPreviewScene::startingLookOnScreen()
{
    QWidget *group = m_scene->groupBox();
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    // Converted to RGB32 so alpha plays no part in the pixel names.
    const QImage shot = group->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(233, 545));

    // Group box coordinates: scroll box at 2,30, container at 2,15.
    QCOMPARE(rgbAt(shot, 2 + 50, 15 + 7), rgbOf(0x00ADEFAD));
    QCOMPARE(rgbAt(shot, 2 + 228, 30 + 12), rgbOf(0x00FF8000));   // behind the tool bar
    QCOMPARE(rgbAt(shot, 2 + 150, 30 + 25), rgbOf(0x00F7E2CD));   // panel header, top row
    // 28 rows below the header's top row is the panel header's last row, which shows the other end
    // of its colours.
    QCOMPARE(rgbAt(shot, 2 + 150, 30 + 25 + 28), rgbOf(0x00F3A080));
    QCOMPARE(rgbAt(shot, 2 + 100, 30 + 25 + 29), rgbOf(0x00F7E2CD));   // panel body, top
    // Row 30 + 25 + 460 = 515 is the last row of the 461 px tool panel that starts at 25 in the
    // scroll box.
    QCOMPARE(rgbAt(shot, 2 + 100, 30 + 25 + 460), rgbOf(0x00FF8000));  // panel body, bottom
    QCOMPARE(rgbAt(shot, 2 + 100, 30 + 486), rgbOf(0x00D0835C));       // strip top
    // Row 30 + 512 = 542 is the last row of the 27 px strip that starts at 486.
    QCOMPARE(rgbAt(shot, 2 + 100, 30 + 512), rgbOf(0x00903B09));       // strip bottom
    // Progress bar at 5,6 in the strip: its fill's middle row and edges.
    const int px = 2 + 5 + 20;
    const int py = 30 + 486 + 6;
    // The bar is 17 tall from py = 522, so py + 8 is its middle row and py + 2 and py + 14 lie
    // near its top and bottom.
    QCOMPARE(rgbAt(shot, px, py + 8), rgbOf(0x0031D329));
    QCOMPARE(rgbAt(shot, px, py + 2), rgbOf(0x00ADEFAD));
    QCOMPARE(rgbAt(shot, px, py + 14), rgbOf(0x00ADEFAD));
}

void TestPreviewScene::barsPaintTheirStartingColours()
{
    XPBar *first = m_scene->bar1();
    XPBar *second = m_scene->bar2();
    // Both bars are painted off the screen, so no window needs to be shown.
    const QImage a = render(*first);
    const QImage b = render(*second);
    // The middle row of the header band, clear of its top and bottom edges.
    const int headerRow = XPBar::HeaderTop + XPBar::HeaderHeight / 2;
    const int bodyRow = first->height() - 10;

    // Header: white at the left inside the white frame, the gradient's end at the right.
    QCOMPARE(rgbAt(b, 1, headerRow), rgbOf(0x00FFFFFF));
    // In bar 2, column 0 is its border colour and column 1, just inside, is the gradient's white
    // start; in bar 1 the border itself is white.
    QCOMPARE(rgbAt(b, 0, headerRow), rgbOf(0x00FCFCFC));
    QCOMPARE(rgbAt(a, 0, headerRow), rgbOf(0x00FFFFFF));
    QCOMPARE(rgbAt(b, b.width() - 2, headerRow), rgbOf(0x00F8EDC5));
    // The document bar starts with its body outlined, the other without.
    QCOMPARE(rgbAt(a, 0, bodyRow), rgbOf(0x00EFBEAB));
    QCOMPARE(rgbAt(a, 100, first->height() - 1), rgbOf(0x00EFBEAB));
    // Bar 2's body-border role equals its body colour, so its left edge shows only the body
    // colour.
    QCOMPARE(rgbAt(b, 0, second->height() - 10), rgbOf(0x00F7DFD6));
}

// Each row gives one target's starting face, point size, weight and colour, and whether it starts
// out following its container's font.
void TestPreviewScene::startingFonts_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<ColorValue>("color");
    QTest::addColumn<bool>("follows");

    QTest::newRow("scroll box") << Target::ScrollBox << "MS Sans Serif" << 8 << false << 0 << true;
    QTest::newRow("tool bar") << Target::ToolBar << "MS Sans Serif" << 8 << false << 0 << true;
    QTest::newRow("tool panel") << Target::ToolPanel << "Tahoma" << 8 << true << 0x00040404 << false;
    QTest::newRow("Label55") << Target::Label55 << "Tahoma" << 8 << true << 0x00040404 << true;
    QTest::newRow("Label56") << Target::Label56 << "Tahoma" << 8 << true << 0x00040404 << true;
    QTest::newRow("bar 1 items") << Target::Bar1Item << "Tahoma" << 8 << true << 0x00E75100 << true;
    QTest::newRow("bar 2 items") << Target::Bar2Item << "Tahoma" << 8 << true << 0x00E75100 << true;
    QTest::newRow("bar 1 header") << Target::Bar1Header << "Tahoma" << 8 << true << 0x00E75100 << true;
    QTest::newRow("bar 2 header") << Target::Bar2Header << "Tahoma" << 8 << true << 0x00E75100 << true;
    QTest::newRow("Label57") << Target::Label57 << "Tahoma" << 10 << true << 0 << false;
    QTest::newRow("Label58") << Target::Label58 << "Tahoma" << 8 << false << 0 << false;
    QTest::newRow("Label59") << Target::Label59 << "Tahoma" << 8 << false << 0 << false;
    QTest::newRow("Label60") << Target::Label60 << "Tahoma" << 8 << false << 0 << false;
    QTest::newRow("Label61") << Target::Label61 << "Tahoma" << 8 << false << 0 << false;
    QTest::newRow("ObicniiText") << Target::ObicniiText << "Tahoma" << 8 << false << 0 << false;
}

void TestPreviewScene::startingFonts()
{
    QFETCH(Target, target);
    QFETCH(QString, face);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(ColorValue, color);
    QFETCH(bool, follows);
    const ElementFont &f = m_scene->font(target);
    QCOMPARE(f.face, face);
    QCOMPARE(f.pointSize, points);
    QCOMPARE(f.bold, bold);
    QCOMPARE(f.color, color);
    QCOMPARE(m_scene->followsContainer(target), follows);

    // The status bar starts with the desktop font the application gives to QStatusBar widgets, not
    // a face set by the scene.
    const QFont desktop = QApplication::font("QStatusBar");
    QCOMPARE(m_scene->fontFace(Target::StatusBar2), desktop.family());
    auto *combo = m_scene->widget(QStringLiteral("ComboBox1"));
    // The combo's family is fixed at the tool bar's starting face whatever row runs.
    QCOMPARE(combo->font().family(), QStringLiteral("MS Sans Serif"));
}

void TestPreviewScene::fontFollowing_data()
{
    QTest::addColumn<QVector<FontStep>>("steps");
    QTest::addColumn<QVector<FontCheck>>("checks");

    // Setting the panel's face reaches both labels and both fonts of both bars, all still
    // following, while ObicniiText has no container and keeps its starting face.
    QTest::newRow("panel face reaches every follower")
        << QVector<FontStep>{face(Target::ToolPanel, "Arial")}
        << QVector<FontCheck>{shows(Target::ToolPanel, "Arial"), shows(Target::Label55, "Arial", true),
                              shows(Target::Label56, "Arial", true), shows(Target::Bar1Item, "Arial", true),
                              shows(Target::Bar1Header, "Arial", true), shows(Target::Bar2Item, "Arial", true),
                              shows(Target::Bar2Header, "Arial", true), shows(Target::ObicniiText, "Tahoma")};
    // Once Label55 has a face of its own it stops following, so the later panel face reaches only
    // Label56.
    QTest::newRow("own label face ends its following only")
        << QVector<FontStep>{face(Target::Label55, "Verdana"), face(Target::ToolPanel, "Arial")}
        << QVector<FontCheck>{shows(Target::Label55, "Verdana", false), shows(Target::Label56, "Arial", true)};
    // Setting Label55 to the face it already shows counts as no change, so it still follows and
    // takes the panel's new face.
    QTest::newRow("shown face keeps the label following")
        << QVector<FontStep>{face(Target::Label55, "Tahoma"), face(Target::ToolPanel, "Arial")}
        << QVector<FontCheck>{shows(Target::Label55, "Arial", true)};
    // A panel colour reaches the following labels, but the bars keep their own colour while still
    // following for faces.
    QTest::newRow("panel colour reaches following labels, not bars")
        << QVector<FontStep>{colour(Target::ToolPanel, 0x00123456)}
        << QVector<FontCheck>{showsColour(Target::Label55, 0x00123456), showsColour(Target::Label56, 0x00123456),
                              showsColour(Target::Bar1Item, 0x00E75100), showsColour(Target::Bar2Header, 0x00E75100),
                              shows(Target::Bar1Item, "Tahoma", true)};
    QTest::newRow("label with own face misses a later panel colour")
        << QVector<FontStep>{face(Target::Label55, "Arial"), colour(Target::ToolPanel, 0x000000FF)}
        << QVector<FontCheck>{showsColour(Target::Label55, 0x00040404), showsColour(Target::Label56, 0x000000FF)};
    // A face on bar 1's items stops both of bar 1's fonts from following, so the header keeps its
    // starting face; bar 2 still follows.
    QTest::newRow("bar item face ends both fonts of that bar")
        << QVector<FontStep>{face(Target::Bar1Item, "Verdana"), face(Target::ToolPanel, "Arial")}
        << QVector<FontCheck>{shows(Target::Bar1Item, "Verdana", false), shows(Target::Bar1Header, "Tahoma", false),
                              shows(Target::Bar2Item, "Arial", true), shows(Target::Bar2Header, "Arial", true)};
    QTest::newRow("bar header colour ends both fonts of that bar")
        << QVector<FontStep>{colour(Target::Bar2Header, 0x000000FF), face(Target::ToolPanel, "Arial")}
        << QVector<FontCheck>{shows(Target::Bar2Item, "Tahoma", false), shows(Target::Bar2Header, "Tahoma", false),
                              showsColour(Target::Bar2Header, 0x000000FF), shows(Target::Bar1Header, "Arial", true)};
    QTest::newRow("bar item colour ends both fonts of that bar")
        << QVector<FontStep>{colour(Target::Bar1Item, 0x00FF0000), face(Target::ToolPanel, "Arial")}
        << QVector<FontCheck>{shows(Target::Bar1Item, "Tahoma", false), shows(Target::Bar1Header, "Tahoma", false)};
    // A face and a colour that each equal the value shown change nothing, so both of bar 1's fonts
    // still follow.
    QTest::newRow("shown bar face keeps the bar following")
        << QVector<FontStep>{face(Target::Bar1Header, "Tahoma"), colour(Target::Bar1Item, 0x00E75100),
                             face(Target::ToolPanel, "Arial")}
        << QVector<FontCheck>{shows(Target::Bar1Header, "Arial", true), shows(Target::Bar1Item, "Arial", true)};
    // Empty faces leave each target with its starting face and still following.
    QTest::newRow("empty face changes nothing")
        << QVector<FontStep>{face(Target::ToolPanel, ""), face(Target::Label55, ""), face(Target::ToolBar, "")}
        << QVector<FontCheck>{shows(Target::ToolPanel, "Tahoma"), shows(Target::Label55, "Tahoma", true),
                              shows(Target::ToolBar, "MS Sans Serif", true)};
    // The scroll box is not itself a follower once given a face, but the tool bar follows it.
    QTest::newRow("scroll box face reaches the tool bar")
        << QVector<FontStep>{face(Target::ScrollBox, "Arial")}
        << QVector<FontCheck>{shows(Target::ScrollBox, "Arial", false), shows(Target::ToolBar, "Arial", true)};
    QTest::newRow("tool bar with own face misses the scroll box")
        << QVector<FontStep>{face(Target::ToolBar, "Verdana"), face(Target::ScrollBox, "Arial")}
        << QVector<FontCheck>{shows(Target::ToolBar, "Verdana", false), shows(Target::ScrollBox, "Arial")};
    // Labels 55 and 56 get line 45 before the panel gets line 51 in a refresh pass.
    QTest::newRow("two refresh passes settle the labels")
        << QVector<FontStep>{face(Target::Label55, "Tahoma"), face(Target::ToolPanel, "Arial"),
                             face(Target::Label55, "Tahoma"), face(Target::ToolPanel, "Arial")}
        << QVector<FontCheck>{shows(Target::Label55, "Tahoma", false), shows(Target::Label56, "Arial", true)};
    // These targets have no container: each keeps the face given to it or its starting face, and
    // the panel's face reaches none of them.
    QTest::newRow("elements without a container")
        << QVector<FontStep>{face(Target::Label57, "Arial"), face(Target::Label58, "Verdana"),
                             face(Target::ObicniiText, "Courier New"), face(Target::ToolPanel, "Arial")}
        << QVector<FontCheck>{shows(Target::Label57, "Arial"), shows(Target::Label58, "Verdana"),
                              shows(Target::Label60, "Tahoma"), shows(Target::ObicniiText, "Courier New"),
                              shows(Target::Label59, "Tahoma")};
}

void TestPreviewScene::fontFollowing()
{
    QFETCH(QVector<FontStep>, steps);
    QFETCH(QVector<FontCheck>, checks);
    // Steps are applied in row order, since the result depends on whether a target was still
    // following when its container changed.
    for (const FontStep &step : std::as_const(steps)) {
        if (step.color)
            m_scene->setFontColor(step.target, *step.color);
        else
            m_scene->setFontFace(step.target, step.face);
    }
    for (const FontCheck &check : std::as_const(checks)) {
        // Failure messages name the target by its enum's integer value.
        const QString what = QStringLiteral("target %1").arg(int(check.target));
        if (!check.face.isEmpty())
            QVERIFY2(m_scene->fontFace(check.target) == check.face,
                     qPrintable(what + QLatin1String(" shows ") + m_scene->fontFace(check.target)));
        if (check.color)
            QVERIFY2(m_scene->fontColor(check.target) == *check.color, qPrintable(what));
        if (check.follows)
            QVERIFY2(m_scene->followsContainer(check.target) == *check.follows, qPrintable(what));
    }

    // What the scene reports is what the elements hold and paint with.
    QCOMPARE(m_scene->toolPanel()->elementFont(), m_scene->font(Target::ToolPanel));
    QCOMPARE(m_scene->bar1()->itemFont(), m_scene->font(Target::Bar1Item));
    QCOMPARE(m_scene->bar2()->headerFont(), m_scene->font(Target::Bar2Header));
    auto *label55 = qobject_cast<PreviewLabel *>(m_scene->widget(QStringLiteral("Label55")));
    QCOMPARE(label55->elementFont(), m_scene->font(Target::Label55));
    QCOMPARE(m_scene->widget(QStringLiteral("ComboBox1"))->font().family(),
             m_scene->fontFace(Target::ToolBar));
    // Its edit field shows the text in that font too, not in the desktop's.
    QCOMPARE(qobject_cast<QComboBox *>(m_scene->widget(QStringLiteral("ComboBox1")))->lineEdit()->font().family(),
             m_scene->fontFace(Target::ToolBar));
    QCOMPARE(m_scene->widget(QStringLiteral("ToolBar1"))->font().family(),
             m_scene->fontFace(Target::ToolBar));
}

// Three passes set each target to the value it already shows, and no element may emit changed. One
// real panel face change then emits once on the panel and on each following label. Repeating that
// same face emits nothing more.
void TestPreviewScene::fontSettersAreSilentForTheShownValue()
{
    QSignalSpy panel(m_scene->toolPanel(), &NavPaneToolPanel::changed);
    QSignalSpy bar1(m_scene->bar1(), &XPBar::changed);
    QSignalSpy bar2(m_scene->bar2(), &XPBar::changed);
    auto *label55 = qobject_cast<PreviewLabel *>(m_scene->widget(QStringLiteral("Label55")));
    auto *label56 = qobject_cast<PreviewLabel *>(m_scene->widget(QStringLiteral("Label56")));
    QSignalSpy l55(label55, &PreviewLabel::changed);
    QSignalSpy l56(label56, &PreviewLabel::changed);

    for (int pass = 0; pass < 3; ++pass) {
        m_scene->setFontFace(Target::ToolPanel, u"Tahoma");
        m_scene->setFontColor(Target::ToolPanel, 0x00040404);
        m_scene->setFontFace(Target::Label55, u"Tahoma");
        m_scene->setFontFace(Target::Bar1Item, u"Tahoma");
        m_scene->setFontFace(Target::Bar2Header, u"Tahoma");
        m_scene->setFontColor(Target::Bar1Header, 0x00E75100);
    }
    QCOMPARE(panel.count() + bar1.count() + bar2.count() + l55.count() + l56.count(), 0);

    m_scene->setFontFace(Target::ToolPanel, u"Arial");
    QCOMPARE(panel.count(), 1);
    QCOMPARE(l55.count(), 1);
    QCOMPARE(l56.count(), 1);
    // Only at least once for bar 1, since both its item and header fonts follow the panel.
    QVERIFY(bar1.count() >= 1);
    const int bar1Count = bar1.count();
    m_scene->setFontFace(Target::ToolPanel, u"Arial");
    QCOMPARE(panel.count(), 1);
    QCOMPARE(l55.count(), 1);
    QCOMPARE(bar1.count(), bar1Count);
}

// A face longer than 31 characters is cut to its first 31, and the cut face is what reaches the
// following Label56.
void TestPreviewScene::longFaceIsCut()
{
    const QString longFace = QStringLiteral("Abcdefghij Klmnopqrst Uvwxyz 0123456789");
    QSignalSpy changed(m_scene->toolPanel(), &NavPaneToolPanel::changed);
    m_scene->setFontFace(Target::ToolPanel, longFace);
    QCOMPARE(m_scene->fontFace(Target::ToolPanel), longFace.left(31));
    QCOMPARE(m_scene->fontFace(Target::Label56), longFace.left(31));
    QCOMPARE(changed.count(), 1);
    // The same long name again is the face already shown.
    m_scene->setFontFace(Target::ToolPanel, longFace);
    m_scene->setFontFace(Target::Label56, longFace);
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_scene->followsContainer(Target::Label56));
}

// A font set on the host window reaches the scroll box, face and point size, and through it the
// tool bar, the combo and the combo's edit field.
void TestPreviewScene::scrollBoxFollowsTheWindow()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(10);
    m_host->setFont(font);
    QCOMPARE(m_scene->fontFace(Target::ScrollBox), QStringLiteral("Verdana"));
    QCOMPARE(m_scene->font(Target::ScrollBox).pointSize, 10);
    QCOMPARE(m_scene->fontFace(Target::ToolBar), QStringLiteral("Verdana"));
    QCOMPARE(m_scene->widget(QStringLiteral("ComboBox1"))->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(qobject_cast<QComboBox *>(m_scene->widget(QStringLiteral("ComboBox1")))->lineEdit()->font().family(),
             QStringLiteral("Verdana"));

    // Once the scroll box has a face of its own, the window's font no longer reaches it.
    m_scene->setFontFace(Target::ScrollBox, u"Arial");
    m_host->setFont(QFont(QStringLiteral("Courier New")));
    QCOMPARE(m_scene->fontFace(Target::ScrollBox), QStringLiteral("Arial"));
    QCOMPARE(m_scene->fontFace(Target::ToolBar), QStringLiteral("Arial"));
}

// Even after the status bar is given a face of its own, it still follows, so a later
// application-wide font replaces that face.
void TestPreviewScene::statusBarFollowsTheDesktop()
{
    m_scene->setFontFace(Target::StatusBar2, u"Arial");
    QCOMPARE(m_scene->fontFace(Target::StatusBar2), QStringLiteral("Arial"));
    QVERIFY(m_scene->followsContainer(Target::StatusBar2));

    QFont desktop(QStringLiteral("Courier New"));
    desktop.setPointSize(11);
    QApplication::setFont(desktop);   // reaches the widgets through the event loop
    QTRY_COMPARE(m_scene->fontFace(Target::StatusBar2), QStringLiteral("Courier New"));
    QCOMPARE(m_scene->font(Target::StatusBar2).pointSize, 11);
    // The labels keep their own fonts.
    QCOMPARE(m_scene->fontFace(Target::Label58), QStringLiteral("Tahoma"));
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test.
QTEST_MAIN(TestPreviewScene)
#include "tst_previewscene.moc"
