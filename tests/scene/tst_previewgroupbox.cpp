// The preview's group box draws its frame from a kept picture: what it shows is, pixel for pixel,
// what a QGroupBox of the same size and title shows, at 1x and 2x, with children over its inside
// or without, after a change of size, and under another style.
#include "PreviewGroupBox.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

using namespace vsc;

namespace {

// A window with one group box of the given kind, and an opaque child over most of its inside,
// as the preview's scroll box is.
struct Boxed
{
    std::unique_ptr<QWidget> window;
    QGroupBox *box = nullptr;
};

Boxed boxed(bool kept, const QSize &size, const QString &title, bool child)
{
    Boxed b;
    b.window = std::make_unique<QWidget>();
    b.window->resize(size + QSize(20, 20));
    b.box = kept ? new PreviewGroupBox(title, b.window.get()) : new QGroupBox(title, b.window.get());
    b.box->setGeometry(QRect(QPoint(7, 5), size));
    if (child) {
        auto *inside = new QWidget(b.box);
        inside->setAutoFillBackground(true);
        QPalette palette = inside->palette();
        palette.setColor(QPalette::Window, QColor(0x33, 0x99, 0x66));
        inside->setPalette(palette);
        inside->setGeometry(2, 20, std::max(1, size.width() - 4), std::max(1, size.height() - 24));
    }
    return b;
}

QImage rendered(QWidget &window, int scale)
{
    QImage image(window.size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    window.render(&image, QPoint(), QRegion(window.rect()),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    return image;
}

} // namespace

class TestPreviewGroupBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsWhatAGroupBoxShows_data();
    void showsWhatAGroupBoxShows();
    void anotherSizeIsDrawnAnew();
    void anotherStyleDrawsItself();
};

void TestPreviewGroupBox::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(QApplication::style());
}

void TestPreviewGroupBox::showsWhatAGroupBoxShows_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("child");
    QTest::addColumn<int>("scale");

    for (int scale : {1, 2}) {
        for (bool child : {true, false}) {
            const char *inside = child ? "a child inside" : "empty";
            QTest::addRow("preview's size, %s, %dx", inside, scale)
                << QSize(233, 545) << QStringLiteral("Предпросмотр") << child << scale;
            QTest::addRow("odd size, %s, %dx", inside, scale) << QSize(101, 57) << QStringLiteral("Сохранённый") << child << scale;
            QTest::addRow("no title, %s, %dx", inside, scale) << QSize(120, 80) << QString() << child << scale;
        }
    }
}

void TestPreviewGroupBox::showsWhatAGroupBoxShows()
{
    QFETCH(QSize, size);
    QFETCH(QString, title);
    QFETCH(bool, child);
    QFETCH(int, scale);

    Boxed plain = boxed(false, size, title, child);
    Boxed kept = boxed(true, size, title, child);
    const QImage expected = rendered(*plain.window, scale);
    QCOMPARE(rendered(*kept.window, scale), expected);   // drawing the picture it keeps
    QCOMPARE(rendered(*kept.window, scale), expected);   // from the picture kept
}

void TestPreviewGroupBox::anotherSizeIsDrawnAnew()
{
    Boxed plain = boxed(false, QSize(150, 100), QStringLiteral("Предпросмотр"), true);
    Boxed kept = boxed(true, QSize(150, 100), QStringLiteral("Предпросмотр"), true);
    QCOMPARE(rendered(*kept.window, 1), rendered(*plain.window, 1));
    for (const QSize &size : {QSize(190, 130), QSize(150, 100)}) {
        plain.box->resize(size);
        kept.box->resize(size);
        for (int scale : {1, 2})
            QCOMPARE(rendered(*kept.window, scale), rendered(*plain.window, scale));
    }
    kept.box->setTitle(QString());
    plain.box->setTitle(QString());
    QCOMPARE(rendered(*kept.window, 1), rendered(*plain.window, 1));
}

void TestPreviewGroupBox::anotherStyleDrawsItself()
{
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    if (!windows)
        QSKIP("Qt has no Windows style here");
    Boxed plain = boxed(false, QSize(150, 100), QStringLiteral("Предпросмотр"), true);
    Boxed kept = boxed(true, QSize(150, 100), QStringLiteral("Предпросмотр"), true);
    QCOMPARE(rendered(*kept.window, 1), rendered(*plain.window, 1));   // Fusion's frame is kept
    plain.box->setStyle(windows.get());
    kept.box->setStyle(windows.get());
    const QImage expected = rendered(*plain.window, 1);
    QCOMPARE(rendered(*kept.window, 1), expected);
    // Not Fusion's frame kept from before: the Windows style's own.
    QVERIFY(expected != rendered(*boxed(false, QSize(150, 100), QStringLiteral("Предпросмотр"), true).window, 1));
}

QTEST_MAIN(TestPreviewGroupBox)
#include "tst_previewgroupbox.moc"
