#include "ColourVision.h"
#include "FakeDialogs.h"
#include "MainWindow.h"
#include "OfficeColorButton.h"
#include "Picture.h"
#include "PictureVision.h"
#include "PointerEvents.h"
#include "PreviewInteractions.h"
#include "ReadabilityWarnings.h"
#include "SavedPreview.h"
#include "SkinDocument.h"
#include "SkinSlots.h"
#include "SettingMarks.h"
#include "VisionReadability.h"
#include "PreviewScene.h"
#include "PreviewToolBar.h"
#include "WindowFixture.h"
#include "XPPopupMenu.h"

#include <QAction>
#include <QGroupBox>
#include <QBackingStore>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace vsc;

namespace {

// A picture of two pixels, red beside blue, written as a bitmap file.
QString writeTwoColourBitmap(const QTemporaryDir &dir)
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    const QString path = dir.filePath(QStringLiteral("two.bmp"));
    return image.save(path, "BMP") ? path : QString();
}

// The preview's tool bar as the window shows it.
QImage toolBarGrab(const MainWindow &form)
{
    return form.preview().scene().toolBar()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bar's top rows, which no button covers: the picture stretched over the bar, or nothing.
QImage topRows(const QImage &bar)
{
    return bar.copy(0, 0, bar.width(), 2);
}

QImage expectedTopRows(const MainWindow &form, const QImage &picture)
{
    QImage expected = toolBarGrab(form);
    if (!picture.isNull()) {
        QPainter p(&expected);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(expected.rect(), picture);
    }
    return topRows(expected);
}

// The preview's area of the window, as the window shows it now.
QImage previewGrab(const MainWindow &form)
{
    const PreviewScene &scene = form.preview().scene();
    const QRect area = scene.groupBox()->geometry().united(scene.labelsPanel()->geometry());
    return form.centralWidget()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The preview's area as the window last painted it on its screen (its backing store), which
// the window repaints piece by piece.
QImage previewOnScreen(MainWindow &form)
{
    const PreviewScene &scene = form.preview().scene();
    const QRect area = scene.groupBox()->geometry().united(scene.labelsPanel()->geometry());
    const QImage *screen = dynamic_cast<QImage *>(form.backingStore()->paintDevice());
    if (!screen)
        return QImage();
    const QRect inWindow(form.centralWidget()->mapTo(&form, area.topLeft()), area.size());
    return screen->copy(inWindow).convertToFormat(QImage::Format_RGB32);
}

QImage asSeen(Vision vision, QImage image)
{
    simulateVision(vision, image);
    return image;
}

} // namespace

Q_DECLARE_METATYPE(vsc::Vision)

class TestPreviewViews : public QObject
{
    Q_OBJECT

private slots:
    void toolBarPictureFollowsTheItemAndThePicture();
    void visionMenu();
    void visionShowsThePreviewAsSeen_data();
    void visionShowsThePreviewAsSeen();
    void visionKeepsHotSpotsWarningsFollowIt();
    void sideBySideFollowsOpenSaveAndChanges();
};

void TestPreviewViews::toolBarPictureFollowsTheItemAndThePicture()
{
    WindowFixture f;
    MainWindow &form = *f.form;
    QTemporaryDir dir;
    const QString bitmap = writeTwoColourBitmap(dir);
    QVERIFY(!bitmap.isEmpty());
    QAction *item = form.views().toolBarPictureItem();
    QCOMPARE(item->text(), QStringLiteral("Показывать фон панели инструментов"));
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());

    // Off at start: the scroll box's colour shows through the bar.
    const QImage bare = topRows(toolBarGrab(form));
    QCOMPARE(bare.pixel(0, 0), qRgb(0, 128, 255));
    QCOMPARE(bare.pixel(bare.width() - 1, 1), qRgb(0, 128, 255));

    // On: the starting gradient, as the picture's control has it.
    item->setChecked(true);
    QVERIFY(!form.session().background().image().isNull());
    QCOMPARE(form.preview().scene().toolBar()->background(), form.session().background().image());
    QVERIFY(topRows(toolBarGrab(form)) != bare);

    f.dialogs.openAnswers.push_back(bitmap);
    form.documentCommands().loadPicture();
    QVERIFY(f.dialogs.errors.isEmpty());
    const QImage loaded = form.session().background().image();
    QVERIFY(!loaded.isNull());
    QCOMPARE(topRows(toolBarGrab(form)), expectedTopRows(form, loaded));
    const QImage shown = topRows(toolBarGrab(form));
    QCOMPARE(QColor(shown.pixel(0, 0)), QColor(Qt::red));
    QCOMPARE(QColor(shown.pixel(shown.width() - 1, 0)), QColor(Qt::blue));

    // Off and on again, then cleared: the bar as it was at start.
    item->setChecked(false);
    QCOMPARE(topRows(toolBarGrab(form)), bare);
    item->setChecked(true);
    QCOMPARE(topRows(toolBarGrab(form)), shown);
    form.documentCommands().clearPicture();
    QCOMPARE(topRows(toolBarGrab(form)), bare);

    // New clears the picture too; the document and its files never see the view.
    f.dialogs.openAnswers.push_back(bitmap);
    form.documentCommands().loadPicture();
    QCOMPARE(topRows(toolBarGrab(form)), shown);
    const QByteArray bytes = form.session().document().toFileBytes();
    item->setChecked(false);
    item->setChecked(true);
    QCOMPARE(form.session().document().toFileBytes(), bytes);
    form.documentCommands().newSkin();
    QCOMPARE(topRows(toolBarGrab(form)), bare);
    QVERIFY(item->isChecked());
}

void TestPreviewViews::visionMenu()
{
    WindowFixture f;
    auto *menu = f.form->findChild<QMenu *>(QStringLiteral("VisionMenu"));
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Зрение"));
    QVERIFY(f.form->findChild<QMenu *>(QStringLiteral("N8"))->actions().contains(menu->menuAction()));
    QStringList captions;
    QList<QAction *> checked;
    for (QAction *item : menu->actions()) {
        captions << item->text();
        QVERIFY(item->isCheckable());
        if (item->isChecked())
            checked << item;
    }
    QCOMPARE(captions, (QStringList{"Обычное", "Протанопия", "Дейтеранопия", "Тританопия", "Ахроматопсия"}));
    QCOMPARE(checked, QList<QAction *>{menu->actions().front()});
    QCOMPARE(f.form->views().vision(), Vision::Normal);

    menu->actions().at(2)->trigger();
    QCOMPARE(f.form->views().vision(), Vision::Deuteranopia);
    QVERIFY(menu->actions().at(2)->isChecked());
    QVERIFY(!menu->actions().front()->isChecked());
    f.form->views().setVision(Vision::Achromatopsia);
    QVERIFY(menu->actions().at(4)->isChecked());
    QVERIFY(!menu->actions().at(2)->isChecked());
}

void TestPreviewViews::visionShowsThePreviewAsSeen_data()
{
    QTest::addColumn<Vision>("vision");
    QTest::newRow("protanopia") << Vision::Protanopia;
    QTest::newRow("deuteranopia") << Vision::Deuteranopia;
    QTest::newRow("tritanopia") << Vision::Tritanopia;
    QTest::newRow("achromatopsia") << Vision::Achromatopsia;
}

void TestPreviewViews::visionShowsThePreviewAsSeen()
{
    QFETCH(Vision, vision);
    WindowFixture f;
    MainWindow &form = *f.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QByteArray bytes = form.session().document().toFileBytes();
    const QImage normal = previewGrab(form);
    QWidget *settings = form.findChild<QWidget *>(QStringLiteral("GroupBox1"));
    // The warning marks follow the vision (see below): the rest of the area is compared.
    auto settingsGrab = [&form, settings] {
        QImage image = settings->grab().toImage();
        QPainter painter(&image);
        for (int line = FirstColourLine; line <= LastColourLine; ++line) {
            if (QLabel *mark = form.readability().mark(line))
                painter.fillRect(QRect(mark->mapTo(settings, QPoint()), mark->size()), Qt::black);
        }
        return image;
    };
    const QImage settingsNormal = settingsGrab();

    form.repaint();
    QCOMPARE(previewOnScreen(form), normal);
    form.views().setVision(vision);
    const QImage seen = previewGrab(form);
    QVERIFY(seen != normal);
    QCOMPARE(seen, asSeen(vision, normal));
    // The settings area keeps its real colours, and the document is untouched.
    QCOMPARE(settingsGrab(), settingsNormal);
    QCOMPARE(form.session().document().toFileBytes(), bytes);

    // On the screen, where the window repaints only what changed.
    QTRY_COMPARE(previewOnScreen(form), seen);

    // A change made while the vision is on is shown as seen too, in the grab and on the
    // screen, where only the changed part was drawn again.
    const ColorValue bodyColour = form.settings().colorPicker(15)->color();
    form.settings().colorPicker(15)->setColor(0x000080FF);
    QTRY_VERIFY(previewOnScreen(form) != seen);
    const QImage changedOnScreen = previewOnScreen(form);
    const QImage changedSeen = previewGrab(form);
    form.views().setVision(Vision::Normal);
    const QImage changed = previewGrab(form);
    QCOMPARE(changedSeen, asSeen(vision, changed));
    QCOMPARE(changedOnScreen, asSeen(vision, changed));
    form.repaint();
    QCOMPARE(previewOnScreen(form), changed);
    form.views().setVision(vision);
    QTRY_COMPARE(previewOnScreen(form), changedSeen);
    // And back, where the layers remember the pixels of both colours.
    form.settings().colorPicker(15)->setColor(bodyColour);
    QTRY_COMPARE(previewOnScreen(form), seen);
    QCOMPARE(previewGrab(form), seen);

    // The popup menu itself, a window of its own.
    QWidget *menu = form.preview().scene().popupMenu();
    menu->resize(menu->sizeHint());
    const QImage menuSeenAlone = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    form.views().setVision(Vision::Normal);
    const QImage menuAlone = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(menuSeenAlone != menuAlone);
    QCOMPARE(menuSeenAlone, asSeen(vision, menuAlone));
    form.views().setVision(vision);

    // The popup menu's picture beside the preview, and the marks over it.
    QLabel *menuLabel = form.settings().settingLabel(37);
    pointerEnters(menuLabel);
    QWidget *menuPicture = form.settingMarks().menuPicture();
    QVERIFY(menuPicture->isVisible());
    const QImage menuSeen = menuPicture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    form.views().setVision(Vision::Normal);
    const QImage menuNormal = menuPicture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(menuSeen, asSeen(vision, menuNormal));
    pointerLeaves(menuLabel);

    QLabel *bodyLabel = form.settings().settingLabel(15);
    form.views().setVision(vision);
    pointerEnters(bodyLabel);
    const QVector<SettingMarks::Mark> marks = form.settingMarks().marks();
    QCOMPARE(marks.size(), 1);
    const QImage window = form.centralWidget()->grab().toImage();
    const QPoint corner = marks.front().rect.topLeft() - QPoint(SettingMarks::OutlineWidth, SettingMarks::OutlineWidth);
    QCOMPARE(window.pixel(corner) & 0xFFFFFFu, simulateVision(vision, marks.front().color.rgb()));
    pointerLeaves(bodyLabel);
}

void TestPreviewViews::visionKeepsHotSpotsWarningsFollowIt()
{
    WindowFixture f;
    MainWindow &form = *f.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The warnings show the pairs as the chosen reader sees them, each line naming the vision.
    const SkinDocument &document = form.session().document();
    form.session().document().setLine(31, u"$00C0C0C0");
    form.views().setVision(Vision::Deuteranopia);
    const auto seen = readabilityFindings(document, true, Vision::Deuteranopia);
    QVERIFY(seen != readabilityFindings(document));
    QCOMPARE(form.readability().findings(), seen);
    QCOMPARE(form.readability().countPanel()->text(), ReadabilityWarnings::countText(int(seen.size())));
    QLabel *captionMark = form.readability().mark(31);
    QVERIFY(captionMark->isVisibleTo(&form));
    QVERIFY2(captionMark->toolTip().endsWith(" (дейтеранопия)"), qPrintable(captionMark->toolTip()));
    form.views().setVision(Vision::Normal);
    QCOMPARE(form.readability().findings(), readabilityFindings(document));
    QVERIFY(!captionMark->toolTip().contains("дейтеранопия"));

    form.preview().interactions().setSleeper([](int) {});
    QStringList flashed;
    connect(&form.preview().interactions(), &PreviewInteractions::flashStarted, this,
            [&flashed](QLabel *label) { flashed << label->objectName(); });
    QWidget *bar = form.preview().scene().widget(QStringLiteral("JvXPBar1"));
    const QPoint caption(60, 19);
    QWidget *target = bar->childAt(caption) ? bar->childAt(caption) : bar;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(bar, caption));
    QCOMPARE(flashed, QStringList{QStringLiteral("Label41")});
}

namespace {

// The part of a preview that the skin paints, without its caption.
QImage scrollBoxOf(const PreviewScene &scene)
{
    return scene.groupBox()->findChild<QWidget *>(QStringLiteral("sbxWinXPBar"))->grab().toImage();
}

QList<int> markedDifferences(const MainWindow &form)
{
    QList<int> lines;
    for (int line = 1; line <= 44; ++line) {
        if (form.views().differenceMark(line)->isVisibleTo(&form))
            lines << line;
    }
    return lines;
}

} // namespace

void TestPreviewViews::sideBySideFollowsOpenSaveAndChanges()
{
    WindowFixture f;
    MainWindow &form = *f.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The preview follows the document from the first Open on.
    QTemporaryDir dir;
    const QString startPath = dir.filePath(QStringLiteral("start.vrk"));
    SkinDocument::defaults().saveToFile(startPath);
    form.documentCommands().openSkinFile(startPath);
    QTRY_VERIFY(!form.preview().updateTimer()->isActive());
    const QSize start = form.size();
    auto *item = form.findChild<QAction *>(QStringLiteral("SideBySideItem"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Рядом с сохранённым"));
    QVERIFY(!item->isChecked());
    QVERIFY(!form.views().savedPreview());   // not made before it is first shown

    item->setChecked(true);
    QVERIFY(form.views().isSideBySide());
    SavedPreview *saved = form.views().savedPreview();
    QVERIFY(saved);
    const PreviewScene &current = form.preview().scene();
    auto *savedGroup = static_cast<QGroupBox *>(saved->scene().groupBox());
    QCOMPARE(savedGroup->title(), QStringLiteral("Сохранённый"));
    QCOMPARE(static_cast<QGroupBox *>(current.groupBox())->title(), QStringLiteral("Предпросмотр"));
    QVERIFY(savedGroup->isVisible());
    QCOMPARE(savedGroup->size(), current.groupBox()->size());
    QCOMPARE(saved->scene().labelsPanel()->size(), current.labelsPanel()->size());
    QVERIFY(savedGroup->geometry().right() < current.groupBox()->geometry().left());
    QCOMPARE(savedGroup->y(), current.groupBox()->y());
    QTRY_COMPARE(form.size(), QSize(start.width() + current.groupBox()->width() + 8, start.height()));
    QVERIFY(form.centralWidget()->rect().contains(current.labelsPanel()->geometry()));
    QCOMPARE(scrollBoxOf(saved->scene()), scrollBoxOf(current));
    QCOMPARE(markedDifferences(form), QList<int>());

    // A picker change: the current preview follows, the saved one stays, the setting is marked.
    const QImage before = scrollBoxOf(current);
    form.settings().colorPicker(15)->setColor(0x00C0A080);
    QTRY_VERIFY(scrollBoxOf(current) != before);
    QCOMPARE(scrollBoxOf(saved->scene()), before);
    QCOMPARE(markedDifferences(form), QList<int>{15});
    QLabel *mark = form.views().differenceMark(15);
    // A gap between the dot and the label's text.
    QVERIFY(form.settings().settingLabel(15)->geometry().left() - mark->geometry().right() - 1 >= 3);

    // Save: the saved preview shows what was written.
    f.dialogs.saveAnswers.push_back(dir.filePath(QStringLiteral("changed.vrk")));
    form.documentCommands().saveSkin();
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(form.session().savedDocument(), form.session().document());
    QCOMPARE(scrollBoxOf(saved->scene()), scrollBoxOf(current));
    QCOMPARE(markedDifferences(form), QList<int>());

    // Open: the file's skin, as the pickers write it back; then a change marks again.
    SkinDocument other = SkinDocument::defaults();
    other.setLine(20, QStringLiteral("$00A0F0A0"));
    other.setLine(29, QStringLiteral("255"));
    const QString otherPath = dir.filePath(QStringLiteral("other.vrk"));
    other.saveToFile(otherPath);
    form.documentCommands().openSkinFile(otherPath);
    QCOMPARE(form.session().savedDocument(), form.session().document());
    QCOMPARE(parseColor(form.session().savedDocument().line(20)), parseColor(other.line(20)));
    QCOMPARE(scrollBoxOf(saved->scene()), scrollBoxOf(current));
    QCOMPARE(markedDifferences(form), QList<int>());
    form.settings().colorPicker(29)->setColor(0x00000080);
    form.settings().colorPicker(1)->setColor(0x00000080);
    QCOMPARE(markedDifferences(form), (QList<int>{1, 29}));

    // New: the starting skin on both sides.
    form.documentCommands().newSkin();
    QCOMPARE(form.session().savedDocument(), form.session().document());
    QCOMPARE(scrollBoxOf(saved->scene()), scrollBoxOf(current));
    QCOMPARE(markedDifferences(form), QList<int>());

    // Off: the window shrinks back, the marks go.
    form.settings().colorPicker(1)->setColor(0x00000080);
    QCOMPARE(markedDifferences(form), QList<int>{1});
    item->setChecked(false);
    QVERIFY(!savedGroup->isVisible());
    QTRY_COMPARE(form.size(), start);
    QCOMPARE(current.groupBox()->x(), PreviewScene::DefaultLeft);
    QCOMPARE(markedDifferences(form), QList<int>());
}

QTEST_MAIN(TestPreviewViews)
#include "tst_previewviews.moc"
