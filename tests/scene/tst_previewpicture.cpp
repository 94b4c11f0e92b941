// The preview drawn off the screen: what a document sets reaches the picture, and each
// document is drawn as a newly built preview would draw it, whatever was drawn before.

#include "PreviewPicture.h"
#include "SkinDocument.h"
#include "SkinSlots.h"

#include <QtTest>

using namespace vsc;

namespace {

int pixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    }
    return count;
}

// Every font line names a face of the tests' fonts, or none (an empty line changes nothing).
SkinDocument withFaces(const QString &face)
{
    SkinDocument document = SkinDocument::defaults();
    for (int line = FirstFontLine; line < SkinLineCount; ++line)
        document.setLine(line, face);
    return document;
}

} // namespace

class TestPreviewPicture : public QObject
{
    Q_OBJECT

private slots:
    void drawsWhatTheDocumentSets();
    void eachDocumentAsANewPreview();
};

void TestPreviewPicture::drawsWhatTheDocumentSets()
{
    PreviewPicture picture;
    const QSize extent = picture.extent();
    QVERIFY(extent.width() > 200 && extent.height() > 600);
    constexpr QRgb Magenta = 0xFF00FF;
    constexpr QRgb BarPicture = 0x123456;

    SkinDocument magenta = SkinDocument::defaults();
    magenta.setLine(20, u"$00FF00FF");   // the bars' body
    const QImage bars = picture.draw(magenta, QImage(), extent);
    QCOMPARE(bars.size(), extent);
    QVERIFY(pixelsOf(bars, Magenta) > 5000);
    QCOMPARE(pixelsOf(bars, BarPicture), 0);

    QImage toolBar(40, 10, QImage::Format_RGB32);
    toolBar.fill(BarPicture);
    const QImage withPicture = picture.draw(SkinDocument::defaults(), toolBar, extent);
    QCOMPARE(pixelsOf(withPicture, Magenta), 0);
    QVERIFY(pixelsOf(withPicture, BarPicture) > 2000);   // the tool bar behind its buttons

    // Scaled to the size asked for, in device pixels.
    const QImage small = picture.draw(magenta, QImage(), QSize(84, 248), 2.0);
    QCOMPARE(small.size(), QSize(84, 248));
    QCOMPARE(small.devicePixelRatio(), 2.0);
}

void TestPreviewPicture::eachDocumentAsANewPreview()
{
    const SkinDocument serif = withFaces(QStringLiteral("DejaVu Serif"));
    SkinDocument dark = withFaces(QString());
    dark.setLine(16, u"$00202020");
    dark.setLine(20, u"$00303030");
    const QSize extent = PreviewPicture().extent();

    // The faces of the first skin do not stay for the second, which names none.
    PreviewPicture used;
    const QImage first = used.draw(serif, QImage(), extent);
    QCOMPARE(first, PreviewPicture().draw(serif, QImage(), extent));
    const QImage second = used.draw(dark, QImage(), extent);
    QCOMPARE(second, PreviewPicture().draw(dark, QImage(), extent));
    QVERIFY(first != second);
    QCOMPARE(used.draw(serif, QImage(), extent), first);
}

QTEST_MAIN(TestPreviewPicture)
#include "tst_previewpicture.moc"
