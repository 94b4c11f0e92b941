/*
 * Tests Picture, which loads a picture file by its extension, keeps the loaded bytes unchanged for
 * saving, and draws them into a QImage of bitmap, icon or metafile kind. The tests cover the
 * built-in starting gradient and its exact bitmap bytes, case-insensitive extensions and the kind
 * a file name maps to. They also check the PlatformError messages for refused files and how an
 * empty picture and a zero-byte bitmap save. Inputs come from the BMP builder, from Qt's icon
 * writer, and from two minimal metafiles written field by field with the u16/u32 helpers.
 */
#include "BmpBuilder.h"
#include "Picture.h"
#include "PlatformError.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include "TestFiles.h"

#include <QtTest>

using namespace vsc;
using namespace bmptest;

namespace {

// The rows of the starting picture from the top, 0xRRGGBB.
const QList<quint32> kGradient = {
    0x0068D0, 0x006CD9, 0x0071E1, 0x0075EA, 0x0079F2, 0x007CF9, 0x0080FF,
    0x0683FF, 0x0D86FF, 0x1389FF, 0x1A8CFF, 0x208FFF, 0x2693FF, 0x2D96FF, 0x3399FF,
    0x379BFF, 0x3C9DFF, 0x409FFF, 0x44A2FF, 0x48A4FF, 0x4DA6FF, 0x51A8FF, 0x55AAFF, 0x59ACFF, 0x5EAEFF,
};

// Gives the PlatformError message from loadFromFile, or "<loaded>" when it does not throw.
QString loadError(const QString &path)
{
    try {
        Picture::loadFromFile(path);
    } catch (const PlatformError &e) {
        return e.message();
    }
    return QStringLiteral("<loaded>");
}

// A 2 x 2 24-bit bitmap with red and green on the top row, so pixel (1, 0) is green.
QByteArray smallBitmap()
{
    Bmp b;
    b.width = 2;
    b.height = 2;
    b.bitCount = 24;
    b.pixels = packRows(2, 2, 24, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
    return b.bytes();
}

// Returns an empty array when Qt cannot write ICO, which iconKeptAndDrawn reports through
// QVERIFY2.
QByteArray iconBytes()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(qRgb(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    return writer.write(image) ? bytes : QByteArray();
}

// A placeable Windows metafile of 2 x 1 inches holding only its end record.
QByteArray placeableMetafile()
{
    QByteArray out;
    u32(out, 0x9AC6CDD7);
    u16(out, 0);                 // handle
    u16(out, 0); u16(out, 0);    // left, top
    // Right and bottom of the bounding box: 2880 and 1440 units at 1440 per inch make 2 x 1
    // inches.
    u16(out, 2880); u16(out, 1440);
    u16(out, 1440);              // units per inch
    u32(out, 0);
    u16(out, 0);                 // checksum, not checked
    // The metafile header: type 1, a header of 9 16-bit words and version 0x0300.
    u16(out, 1); u16(out, 9); u16(out, 0x0300);
    // The total size is 12 words (the 9-word header plus the 3-word end record), with no objects
    // and a largest record of 3 words.
    u32(out, 12); u16(out, 0); u32(out, 3); u16(out, 0);
    u32(out, 3); u16(out, 0);    // end record
    return out;
}

// An enhanced metafile header whose frame is 50.8 x 25.4 mm, then its end record.
QByteArray enhancedMetafile()
{
    // The 88-byte header is 4 + 4 + 16 + 16 + 4 + 4 + 4 + 4 + 2 + 2 + 28 bytes, and the file ends
    // with a 20-byte end record.
    QByteArray out;
    u32(out, 1);
    u32(out, 88);
    for (int i = 0; i < 4; ++i)
        u32(out, 0);                               // bounds
    // The frame is in hundredths of a millimetre: 5080 and 2540 give 50.8 x 25.4 mm, which is 2 x
    // 1 inches.
    u32(out, 0); u32(out, 0); u32(out, 5080); u32(out, 2540);   // frame
    u32(out, 0x464D4520);
    u32(out, 0x10000);
    // The total size 108 is the header plus the end record, in 2 records.
    u32(out, 88 + 20);
    u32(out, 2);
    u16(out, 0); u16(out, 0);
    for (int i = 0; i < 7; ++i)
        u32(out, 0);
    u32(out, 14); u32(out, 20); u32(out, 0); u32(out, 16); u32(out, 20);   // end record
    return out;
}

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT

private slots:
    void startingPicture();
    void loadByExtension_data();
    void loadByExtension();
    void kindOfFileName_data();
    void kindOfFileName();
    void refusedFiles_data();
    void refusedFiles();
    void emptyPictureWritesNothing();
    void emptyBitmapWritesEmptyFile();
    void iconKeptAndDrawn();
    void metafilesKeptAndDrawn_data();
    void metafilesKeptAndDrawn();
    void savedWhereverTheExtensionPoints();
};

// The expected file is built by hand: 54 header bytes plus 25 rows of 75 pixel bytes and 1 padding
// byte give 54 + 1900 = 1954. The rows are written bottom first in blue-green-red order, and every
// pixel in a row takes that row's kGradient colour.
void TestPicture::startingPicture()
{
    QByteArray expected("BM");
    u32(expected, 1954);
    u32(expected, 0);
    u32(expected, 54);
    for (quint32 v : {40u, 25u, 25u})
        u32(expected, v);
    u16(expected, 1);
    u16(expected, 24);
    for (quint32 v : {0u, 1900u, 0u, 0u, 0u, 0u})
        u32(expected, v);
    for (int row = 24; row >= 0; --row) {
        for (int x = 0; x < 25; ++x) {
            const quint32 c = kGradient[row];
            expected.append(char(c & 0xFF)).append(char((c >> 8) & 0xFF)).append(char(c >> 16));
        }
        expected.append('\0');
    }
    QCOMPARE(expected.size(), 1954);

    const Picture picture = Picture::startingGradient();
    QCOMPARE(picture.kind(), Picture::Kind::Bitmap);
    QVERIFY(!picture.isEmpty());
    QCOMPARE(picture.size(), QSize(25, 25));
    QCOMPARE(picture.fileBytes(), expected);
    // The rows checked sit on either side of the places where the gradient's steps change, and at
    // both edges.
    for (int y : {0, 6, 7, 14, 15, 24})
        for (int x : {0, 24})
            QCOMPARE(picture.image().pixel(x, y), kGradient[y] | 0xFF000000u);

    // Saving and loading again must keep both the bytes and the drawn image.
    QTemporaryDir dir;
    const QString path = dir.filePath("PanBg.bmp");
    picture.saveToFile(path);
    QCOMPARE(readBytes(path), expected);
    const Picture loaded = Picture::loadFromFile(path);
    QCOMPARE(loaded.fileBytes(), expected);
    QCOMPARE(loaded.image(), picture.image());
}

void TestPicture::loadByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");

    // The extension matches in any case, and only the part after the last dot counts.
    QTest::newRow("lower case") << "sky.bmp" << QSize(2, 2);
    QTest::newRow("upper case") << "sky.BMP" << QSize(2, 2);
    QTest::newRow("mixed case, dots in the name") << "my.sky.v2.BmP" << QSize(2, 2);
}

void TestPicture::loadByExtension()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeBytes(path, smallBitmap()));
    const Picture picture = Picture::loadFromFile(path);
    QCOMPARE(picture.kind(), Picture::Kind::Bitmap);
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.image().pixel(1, 0), qRgb(0, 255, 0));
    QCOMPARE(picture.fileBytes(), smallBitmap());
}

// Only the final extension of the final path part decides the kind. Unknown ones such as png map
// to Empty.
void TestPicture::kindOfFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Picture::Kind>("kind");

    QTest::newRow("bmp") << "/p/sky.bmp" << Picture::Kind::Bitmap;
    QTest::newRow("BMP") << "sky.BMP" << Picture::Kind::Bitmap;
    QTest::newRow("ico") << "/p/a.Ico" << Picture::Kind::Icon;
    QTest::newRow("wmf") << "a.wmf" << Picture::Kind::Metafile;
    QTest::newRow("EMF") << "a.EMF" << Picture::Kind::Metafile;
    QTest::newRow("png") << "a.png" << Picture::Kind::Empty;
    QTest::newRow("vrk") << "a.vrk" << Picture::Kind::Empty;
    QTest::newRow("bmp only as a folder") << "/p/x.bmp/file" << Picture::Kind::Empty;
    QTest::newRow("bmp as the whole name") << "/p/bmp" << Picture::Kind::Empty;
    QTest::newRow("bmp with a second extension") << "a.bmp.txt" << Picture::Kind::Empty;
}

void TestPicture::kindOfFileName()
{
    QFETCH(QString, name);
    QFETCH(Picture::Kind, kind);
    QCOMPARE(Picture::kindOfFile(name), kind);
}

// The extension is checked first, so a missing .png is reported as an unknown extension before the
// file is looked for. The extension appears in the message as written, and a name without one
// gives "(.)". For a missing bitmap, the path is followed by the system's own text for a missing
// file.
void TestPicture::refusedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");   // %1 stands for the full path

    const QByteArray bmp = smallBitmap();
    QTest::newRow("bitmap named jpg") << "sky.jpg" << true << bmp << "Unknown picture file extension (.jpg)";
    QTest::newRow("extension kept as written") << "sky.JPEG" << true << bmp << "Unknown picture file extension (.JPEG)";
    QTest::newRow("missing bmp") << "gone.bmp" << false << QByteArray()
                                 << "Cannot open file \"%1\". Нет такого файла или папки";
    QTest::newRow("missing png: extension first") << "gone.png" << false << QByteArray()
                                                  << "Unknown picture file extension (.png)";
    QTest::newRow("no extension") << "noext" << true << bmp << "Unknown picture file extension (.)";
    QTest::newRow("dot in the folder only") << "pics.d/noext" << true << bmp << "Unknown picture file extension (.)";
    QTest::newRow("trailing dot") << "sky." << true << bmp << "Unknown picture file extension (.)";
    QTest::newRow("text named bmp") << "x.bmp" << true << QByteArray("Not a picture at all, just text.\r\n")
                                    << "Bitmap image is not valid";
    QTest::newRow("5 bytes named bmp") << "five.bmp" << true << QByteArray("BM\0\0\0", 5) << "Stream read error";
    QTest::newRow("bitmap named ico") << "sky.ico" << true << bmp << "Icon image is not valid";
    QTest::newRow("3 bytes named ico") << "tiny.ico" << true << QByteArray("\0\0\1", 3) << "Stream read error";
    // The icon directory promises 2 entries but only 4 bytes follow the 6-byte header, which is a
    // read error. One entry of filler bytes is read but refused as not valid.
    QTest::newRow("icon directory cut") << "cut.ico" << true << QByteArray("\0\0\1\0\2\0xxxx", 10)
                                        << "Stream read error";
    QTest::newRow("icon directory without images") << "bad.ico" << true
                                                   << QByteArray("\0\0\1\0\1\0" "0123456789abcdef", 22)
                                                   << "Icon image is not valid";
    QTest::newRow("bitmap named wmf") << "sky.wmf" << true << bmp << "Metafile is not valid";
    QTest::newRow("empty emf") << "empty.EMF" << true << QByteArray() << "Metafile is not valid";
    // 30 bytes stops inside the 46-byte placeable metafile.
    QTest::newRow("cut placeable metafile") << "cut.wmf" << true << placeableMetafile().left(30)
                                            << "Metafile is not valid";
}

// The parent folder is created first, because names such as "pics.d/noext" include a sub-folder.
// %1 in the expected message is replaced by the full path.
void TestPicture::refusedFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (exists) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(writeBytes(path, content));
    }
    QCOMPARE(loadError(path), message.contains("%1") ? message.arg(path) : message);
}

// An empty picture saves nothing: the existing file keeps its content, no file is created, and
// even a missing folder raises no error.
void TestPicture::emptyPictureWritesNothing()
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("old.bmp");
    QVERIFY(writeBytes(existing, "old content"));
    const QString missing = dir.filePath("new.bmp");

    const Picture empty;
    QVERIFY(empty.isEmpty());
    QCOMPARE(empty.kind(), Picture::Kind::Empty);
    QVERIFY(empty.image().isNull());
    QCOMPARE(empty.fileBytes(), QByteArray());
    empty.saveToFile(existing);
    empty.saveToFile(missing);
    QCOMPARE(readBytes(existing), QByteArray("old content"));
    QVERIFY(!QFileInfo::exists(missing));
    // Not even a folder that does not exist is reported.
    empty.saveToFile(dir.filePath("no/such/folder/x.bmp"));
}

// A zero-byte .bmp loads as a Bitmap that is not empty, with size 0 x 0 and a null image. Unlike
// the empty picture, saving it truncates the target to zero bytes.
void TestPicture::emptyBitmapWritesEmptyFile()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("zero.bmp");
    QVERIFY(writeBytes(source, QByteArray()));
    const Picture picture = Picture::loadFromFile(source);
    QCOMPARE(picture.kind(), Picture::Kind::Bitmap);
    QVERIFY(!picture.isEmpty());
    QCOMPARE(picture.size(), QSize(0, 0));
    QVERIFY(picture.image().isNull());

    const QString target = dir.filePath("target.bmp");
    QVERIFY(writeBytes(target, "old content"));
    picture.saveToFile(target);
    QVERIFY(QFileInfo::exists(target));
    QCOMPARE(readBytes(target), QByteArray());
}

// The icon must draw at 16 x 16 in its fill colour and keep the exact file bytes.
void TestPicture::iconKeptAndDrawn()
{
    const QByteArray bytes = iconBytes();
    QVERIFY2(!bytes.isEmpty(), "Qt's icon writer is not available");
    QTemporaryDir dir;
    const QString path = dir.filePath("app.Ico");
    QVERIFY(writeBytes(path, bytes));

    const Picture picture = Picture::loadFromFile(path);
    QCOMPARE(picture.kind(), Picture::Kind::Icon);
    QCOMPARE(picture.size(), QSize(16, 16));
    QCOMPARE(QColor(picture.image().pixel(8, 8)), QColor(10, 200, 30));
    QCOMPARE(picture.fileBytes(), bytes);
}

// At 96 pixels per inch, both 2 x 1-inch metafiles draw at 192 x 96. Without the 22-byte placeable
// header a WMF has no size and gives 0 x 0, though it still draws a non-null image. WMF bytes in a
// file named .emf still load with the size of the placeable header.
void TestPicture::metafilesKeptAndDrawn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");

    QByteArray plain = placeableMetafile().mid(22);
    QTest::newRow("placeable wmf") << "a.wmf" << placeableMetafile() << QSize(192, 96);
    QTest::newRow("wmf without size") << "b.WMF" << plain << QSize(0, 0);
    QTest::newRow("emf") << "c.emf" << enhancedMetafile() << QSize(192, 96);
    QTest::newRow("wmf content named emf") << "d.emf" << placeableMetafile() << QSize(192, 96);
}

void TestPicture::metafilesKeptAndDrawn()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeBytes(path, bytes));
    const Picture picture = Picture::loadFromFile(path);
    QCOMPARE(picture.kind(), Picture::Kind::Metafile);
    QCOMPARE(picture.size(), size);
    QVERIFY(!picture.image().isNull());
    QCOMPARE(picture.fileBytes(), bytes);
}

// The file name's extension does not change the saved bytes. A name without an extension gets none
// added, and a missing folder raises "Cannot create file" with the path.
void TestPicture::savedWhereverTheExtensionPoints()
{
    QTemporaryDir dir;
    const QString wmf = dir.filePath("a.wmf");
    QVERIFY(writeBytes(wmf, placeableMetafile()));
    const QString ico = dir.filePath("a.ico");
    const QByteArray icon = iconBytes();
    QVERIFY(writeBytes(ico, icon));
    const QString bmp = dir.filePath("a.bmp");
    QVERIFY(writeBytes(bmp, smallBitmap()));

    // Each keeps its own format, whatever name it is saved under; a name without extension
    // is used as it is.
    Picture::loadFromFile(wmf).saveToFile(dir.filePath("meta.bmp"));
    QCOMPARE(readBytes(dir.filePath("meta.bmp")), placeableMetafile());
    Picture::loadFromFile(ico).saveToFile(dir.filePath("icon.wmf"));
    QCOMPARE(readBytes(dir.filePath("icon.wmf")), icon);
    Picture::loadFromFile(bmp).saveToFile(dir.filePath("plain"));
    QCOMPARE(readBytes(dir.filePath("plain")), smallBitmap());
    QVERIFY(!QFileInfo::exists(dir.filePath("plain.bmp")));

    try {
        Picture::startingGradient().saveToFile(dir.filePath("missing/x.bmp"));
        QFAIL("saved into a missing folder");
    } catch (const PlatformError &e) {
        QVERIFY2(e.message().startsWith("Cannot create file \"" + dir.filePath("missing/x.bmp") + "\". "),
                 qPrintable(e.message()));
    }
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
