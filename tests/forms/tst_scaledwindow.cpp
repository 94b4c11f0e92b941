// The main window on a screen of twice the pixel density: every text is drawn in a face that
// has glyphs at the doubled size, so that nothing comes out in the 1x bitmap glyphs.
#include "PreviewImages.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>

#include <cmath>

namespace {

// The pixel sizes MS Sans Serif has glyphs at; at any other it draws the nearest small strike.
bool msSansSerifHasStrike(int devicePixels)
{
    return devicePixels == 13 || devicePixels == 16 || devicePixels == 20;
}

} // namespace

class TestScaledWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextHasGlyphsAtTheDoubledSize();
    void picturesAreDrawnAtTheDoubledSize();
};

void TestScaledWindow::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void TestScaledWindow::everyTextHasGlyphsAtTheDoubledSize()
{
    WindowFixture fixture;
    vsc::MainWindow &window = *fixture.form;

    QWidget *menuBar = window.findChild<QMenuBar *>();
    QWidget *statusBar = window.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    QVERIFY(menuBar);
    QVERIFY(statusBar);
    // The texts the window is designed with in MS Sans Serif at 1x.
    for (QWidget *widget : {static_cast<QWidget *>(&window), menuBar, statusBar}) {
        const QFontInfo info(widget->font());
        QCOMPARE(info.family(), QStringLiteral("Tahoma"));
        QCOMPARE(info.pixelSize(), 11);
    }

    int checked = 0;
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        const QFontInfo info(widget->font());
        const int devicePixels = int(std::lround(info.pixelSize() * qApp->devicePixelRatio()));
        const QString where = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                             : widget->objectName();
        QVERIFY2(info.family() != QStringLiteral("MS Sans Serif") || msSansSerifHasStrike(devicePixels),
                 qPrintable(QStringLiteral("%1: MS Sans Serif at %2 device pixels").arg(where).arg(devicePixels)));
        // The bold file's outlines are the regular ones: beyond its strikes, bold comes from the
        // regular file made bold.
        if (info.family() == QStringLiteral("Tahoma") && info.bold() && devicePixels > 16)
            QVERIFY2(info.styleName() == QStringLiteral("Regular"),
                     qPrintable(QStringLiteral("%1: bold Tahoma from the file of style %2")
                                    .arg(where, info.styleName())));
        ++checked;
    }
    QVERIFY(checked > 100);
}

// The pictures drawn in code have their own pixels at twice the size: none is its 1x picture
// with every pixel doubled.
void TestScaledWindow::picturesAreDrawnAtTheDoubledSize()
{
    QVector<QPixmap> pictures = vsc::PreviewImages::toolImages() + vsc::PreviewImages::rollImages();
    pictures << vsc::PreviewImages::documentIcon() << vsc::PreviewImages::formattingStatus()
             << vsc::PreviewImages::savingStatus();
    for (const QPixmap &picture : std::as_const(pictures)) {
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        const QImage image = picture.toImage();
        QCOMPARE(image.size(), picture.deviceIndependentSize().toSize() * 2);
        // Pixel-doubled, every 2x2 block would be one colour.
        bool finer = false;
        for (int y = 0; y + 1 < image.height() && !finer; y += 2) {
            for (int x = 0; x + 1 < image.width() && !finer; x += 2) {
                const QRgb c = image.pixel(x, y);
                finer = image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c;
            }
        }
        QVERIFY(finer);
    }
}

int main(int argc, char *argv[])
{
    // The whole program at twice the size, as on a high-density screen; set before the
    // application starts, as Qt reads it only then.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScaledWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaledwindow.moc"
