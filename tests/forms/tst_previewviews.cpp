#include "FakeDialogs.h"
#include "MainWindow.h"
#include "Picture.h"
#include "PreviewScene.h"
#include "PreviewToolBar.h"
#include "WindowFixture.h"

#include <QAction>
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
    return form.scene().toolBar()->grab().toImage().convertToFormat(QImage::Format_RGB32);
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

} // namespace

class TestPreviewViews : public QObject
{
    Q_OBJECT

private slots:
    void toolBarPictureFollowsTheItemAndThePicture();
};

void TestPreviewViews::toolBarPictureFollowsTheItemAndThePicture()
{
    WindowFixture f;
    MainWindow &form = *f.form;
    QTemporaryDir dir;
    const QString bitmap = writeTwoColourBitmap(dir);
    QVERIFY(!bitmap.isEmpty());
    QAction *item = form.toolBarPictureItem();
    QCOMPARE(item->text(), QStringLiteral("Показывать фон панели инструментов"));
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());

    // Off at start: the scroll box's colour shows through the bar.
    const QImage bare = topRows(toolBarGrab(form));
    QCOMPARE(bare.pixel(0, 0), qRgb(0, 128, 255));
    QCOMPARE(bare.pixel(bare.width() - 1, 1), qRgb(0, 128, 255));

    // On: the starting gradient, as the picture's control has it.
    item->setChecked(true);
    QVERIFY(!form.background().image().isNull());
    QCOMPARE(form.scene().toolBar()->background(), form.background().image());
    QVERIFY(topRows(toolBarGrab(form)) != bare);

    f.dialogs.openAnswers.push_back(bitmap);
    form.loadPicture();
    QVERIFY(f.dialogs.errors.isEmpty());
    const QImage loaded = form.background().image();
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
    form.clearPicture();
    QCOMPARE(topRows(toolBarGrab(form)), bare);

    // New clears the picture too; the document and its files never see the view.
    f.dialogs.openAnswers.push_back(bitmap);
    form.loadPicture();
    QCOMPARE(topRows(toolBarGrab(form)), shown);
    const QByteArray bytes = form.document().toFileBytes();
    item->setChecked(false);
    item->setChecked(true);
    QCOMPARE(form.document().toFileBytes(), bytes);
    form.newSkin();
    QCOMPARE(topRows(toolBarGrab(form)), bare);
    QVERIFY(item->isChecked());
}

QTEST_MAIN(TestPreviewViews)
#include "tst_previewviews.moc"
