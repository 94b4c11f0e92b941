/*
 * Checks that BmpFile reads BMP bytes, draws them and writes them back. Each case is a file made
 * with the Bmp builder, or a builder file with a few header bytes overwritten. It goes through
 * BmpFile::fromBytes and is checked for size, bit count, colour count and the decoded pixels.
 * toBytes must then give the expected written form, and that form must read and write again
 * unchanged. Run-length streams for a 4 x 3 picture are written out by hand, and bad files are
 * matched on the PlatformError message they raise. The helpers in the anonymous namespace build
 * index patterns and the colours those patterns should decode to.
 */
#include "BmpBuilder.h"
#include "BmpFile.h"
#include "PlatformError.h"

#include <QtTest>

using namespace vsc;
using namespace bmptest;

using Pixels = QList<QRgb>;   // top row first

// Registers the pixel list with the meta-type system so QTest data columns can carry it.
Q_DECLARE_METATYPE(Pixels)

namespace {

// Index of the pixel (x, y) in the generated indexed bitmaps.
quint32 patternIndex(int x, int y, int colours)
{
    // The +1 moves pixel (0, 0) off index 0, and colours must be positive. Example: x = 2, y = 1
    // with 6 colours gives (6 + 5 + 1) % 6 = 0.
    return quint32(x * 3 + y * 5 + 1) % quint32(colours);
}

// Row-major with the top row first, width * height entries, the same order imagePixels reads a
// QImage in.
QList<quint32> indexPattern(int width, int height, int colours)
{
    QList<quint32> values;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            values << patternIndex(x, y, colours);
    return values;
}

// Any index at or past the palette size maps to opaque black, which is what the reader is expected
// to show for it.
Pixels throughPalette(const QList<quint32> &indexes, const QList<QRgb> &palette)
{
    Pixels out;
    for (quint32 i : indexes)
        out << (i < quint32(palette.size()) ? palette[int(i)] : qRgb(0, 0, 0));
    return out;
}

// Sets alpha to 0xFF because QImage::pixel returns ARGB. For example 0x848484 becomes 0xFF848484.
Pixels toPixels(const QList<quint32> &rgb)
{
    Pixels out;
    for (quint32 v : rgb)
        out << (v | 0xFF000000u);
    return out;
}

// Reads the decoded image top row first, so the result lines up with indexPattern and the expected
// lists.
Pixels imagePixels(const QImage &image)
{
    Pixels out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out << image.pixel(x, y);
    return out;
}

// Turns success and failure into one string for QCOMPARE: the PlatformError message, or "<read>"
// when fromBytes returns without throwing.
QString readError(const QByteArray &bytes)
{
    try {
        BmpFile::fromBytes(bytes);
    } catch (const PlatformError &e) {
        return e.message();
    }
    return QStringLiteral("<read>");
}

// An indexed bitmap in the given header form, its colours and its 40-byte-header form.
struct Indexed
{
    // The builder description that bytes() turns into the file.
    Bmp file;
    // The colours the reader should produce, top row first.
    Pixels pixels;
};

// The pattern is taken modulo colours, so every index fits the table. colorsUsed is written as 0
// when the 12-byte core header is used or when the table is full (1 << bitCount entries). Example:
// 4 bits with 16 colours writes 0, while 4 bits with 6 colours writes 6.
Indexed indexed(int width, int height, int bitCount, int colours, quint32 headerSize = 40)
{
    Indexed b;
    const QList<quint32> values = indexPattern(width, height, colours);
    b.file.headerSize = headerSize;
    b.file.width = width;
    b.file.height = height;
    b.file.bitCount = bitCount;
    b.file.palette = testPalette(colours);
    b.file.colorsUsed = (headerSize == 12 || colours == (1 << bitCount)) ? 0 : quint32(colours);
    b.file.pixels = packRows(width, height, bitCount, values);
    b.pixels = throughPalette(values, b.file.palette);
    return b;
}

// Builds a direct-colour bitmap with no palette, where each value is one packed pixel word in the
// layout bitCount implies.
Bmp direct(int width, int height, int bitCount, const QList<quint32> &values)
{
    Bmp b;
    b.width = width;
    b.height = height;
    b.bitCount = bitCount;
    b.pixels = packRows(width, height, bitCount, values);
    return b;
}

// 3 x 2 colours used by the direct-colour forms: corners of the colour cube and a middle grey.
const QList<quint32> kRgb = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x848484};

// Keeps the top five bits of each 8-bit channel, placed at bits 10, 5 and 0. The grey 0x84 becomes
// 16 in every channel.
QList<quint32> as555(const QList<quint32> &rgb)
{
    QList<quint32> out;
    for (quint32 c : rgb)
        out << (((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31));
    return out;
}

// Green keeps six bits, (c >> 10) & 63, so the grey's green 0x84 becomes 33 while red and blue
// become 16.
QList<quint32> as565(const QList<quint32> &rgb)
{
    QList<quint32> out;
    for (quint32 c : rgb)
        out << (((c >> 19) & 31) << 11 | ((c >> 10) & 63) << 5 | ((c >> 3) & 31));
    return out;
}

// The grey 0x84 keeps its value through 5 bits (16 -> 132) but not through the 6-bit green
// (33 -> 134).
Pixels expected565()
{
    // Only entry 5, the grey, changes in the 5-6-5 forms.
    Pixels out = toPixels(kRgb);
    out[5] = qRgb(0x84, 0x86, 0x84);
    return out;
}

} // namespace

// Data-driven tests: each *_data slot fills rows and the matching slot runs once per row.
class TestBmpFile : public QObject
{
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void runLength_data();
    void runLength();
    void runLengthSizeJustifiedByStream_data();
    void runLengthSizeJustifiedByStream();
    void refused_data();
    void refused();
    void emptyFile();
};

void TestBmpFile::forms_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bitCount");
    QTest::addColumn<int>("colorCount");
    QTest::addColumn<Pixels>("pixels");
    QTest::addColumn<QByteArray>("written");

    // The written bytes are expected to equal the input bytes.
    auto same = [](const char *name, const Bmp &b, const Pixels &pixels, int colours) {
        QTest::newRow(name) << b.bytes() << int(b.width) << int(b.height) << b.bitCount << colours
                            << pixels << b.bytes();
    };
    // A form written back in another: the written form is given as a second builder.
    auto other = [](const char *name, const Bmp &b, const Pixels &pixels, int colours, const Bmp &written) {
        QTest::newRow(name) << b.bytes() << int(b.width) << int(b.height) << b.bitCount << colours
                            << pixels << written.bytes();
    };

    {
        // At 1 bit, 11 pixels need 11 bits, so each row runs into a second byte.
        Indexed b = indexed(11, 3, 1, 2);
        same("1 bit, row across two bytes", b.file, b.pixels, 2);
        // The 12-byte core header has no colour count, so indexed() writes colorsUsed 0 for it.
        Indexed c = indexed(11, 3, 1, 2, 12);
        same("1 bit, core header", c.file, c.pixels, 2);
    }
    {
        Indexed b = indexed(5, 3, 4, 16);
        same("4 bits, 16 colours", b.file, b.pixels, 16);
        Indexed c = indexed(5, 3, 4, 6);
        same("4 bits, 6 colours used", c.file, c.pixels, 6);
    }
    {
        Indexed b = indexed(5, 3, 8, 256);
        // Non-zero resolution fields must come through to the written bytes unchanged.
        b.file.xPixelsPerMeter = 2835;
        b.file.yPixelsPerMeter = 3780;
        same("8 bits, 256 colours kept", b.file, b.pixels, 256);
        Indexed c = indexed(5, 3, 8, 3);
        same("8 bits, 3 colours used", c.file, c.pixels, 3);
        Indexed core = indexed(5, 3, 8, 256, 12);
        same("8 bits, core header", core.file, core.pixels, 256);

        // The top-down file must decode to the same colours as the bottom-up one and be written
        // back in the bottom-up form.
        Indexed top = indexed(5, 3, 8, 256);
        top.file.topDown = true;
        top.file.pixels = packRows(5, 3, 8, indexPattern(5, 3, 256), true);
        other("8 bits, rows top-down", top.file, b.pixels, 256, indexed(5, 3, 8, 256).file);

        // Each of the larger header sizes is read, but the file is written back with the 40-byte
        // header.
        for (quint32 header : {52u, 56u, 108u, 124u}) {
            Indexed v = indexed(5, 3, 8, 256, header);
            const QByteArray name = "8 bits, " + QByteArray::number(header) + "-byte header";
            other(name.constData(), v.file, v.pixels, 256, indexed(5, 3, 8, 256).file);
        }

        Indexed zeroOffset = indexed(5, 3, 8, 256);
        // An offset of 0 makes the reader take the pixels straight after the colour table. The
        // written file carries the builder's normal offset.
        zeroOffset.file.pixelOffset = 0;   // pixels follow the colour table
        other("8 bits, pixel offset 0", zeroOffset.file, b.pixels, 256, indexed(5, 3, 8, 256).file);

        Indexed gap = indexed(5, 3, 8, 256);
        Bmp gapFile = gap.file;
        // Six filler bytes go in front of the rows, and the offset 14 + 40 + 1024 + 6 = 1084 skips
        // them. The expected written form is the same file without the filler.
        gapFile.pixels = QByteArray(6, '\x77') + gap.file.pixels;
        gapFile.pixelOffset = 14 + 40 + 256 * 4 + 6;   // six bytes between table and pixels
        Bmp gapRead = gapFile;
        gapRead.pixels = gap.file.pixels;
        gapRead.pixelOffset = -1;
        QTest::newRow("8 bits, gap before the pixels") << gapFile.bytes() << 5 << 3 << 8 << 256
                                                       << b.pixels << gapRead.bytes();

        // The file says 256 colours but leaves room for 4 before the pixels.
        Indexed shortTable = indexed(5, 3, 8, 4);
        // The builder places the pixels after a 4-entry table, but colorsUsed 0 claims all 256
        // entries at 8 bits. The reader keeps 4 colours and writes colorsUsed 4.
        Bmp shortFile = shortTable.file;
        shortFile.colorsUsed = 0;
        Bmp shortWritten = shortTable.file;
        shortWritten.colorsUsed = 4;
        QTest::newRow("8 bits, table cut by the pixel offset") << shortFile.bytes() << 5 << 3 << 8 << 4
                                                               << shortTable.pixels << shortWritten.bytes();

        // Indexes past a table of 2 entries show black.
        Indexed past = indexed(5, 3, 8, 256);
        // The pattern uses indexes up to 255 against 2 entries, so every pixel with an index of 2
        // or more is expected to come out black.
        past.file.palette = testPalette(2);
        past.file.colorsUsed = 2;
        same("8 bits, indexes past the table", past.file,
             throughPalette(indexPattern(5, 3, 256), testPalette(2)), 2);
    }
    {
        // The last row's padding missing from the end of the file reads as zero.
        Indexed b = indexed(5, 3, 8, 256);
        // A 5-byte row is padded to 8 bytes, so chop(3) removes exactly the last row's padding.
        // The written form puts it back.
        Bmp cut = b.file;
        cut.pixels.chop(3);
        QTest::newRow("8 bits, last padding missing") << cut.bytes() << 5 << 3 << 8 << 256 << b.pixels
                                                      << b.file.bytes();
    }
    {
        // Uncompressed 16-bit is read as 5-5-5 with no table, so colorCount is 0.
        Bmp b = direct(3, 2, 16, as555(kRgb));
        same("16 bits, 5-5-5", b, toPixels(kRgb), 0);
        Bmp core = b;
        core.headerSize = 12;
        same("16 bits, core header", core, toPixels(kRgb), 0);

        // A colour table in a 16-bit file is counted and written back, but the pixels are still
        // decoded as direct colour.
        Bmp withTable = b;
        withTable.palette = testPalette(4);
        withTable.colorsUsed = 4;
        same("16 bits with a colour table", withTable, toPixels(kRgb), 4);

        // The masks are red, green, blue and alpha, and an alpha mask of 0 means no alpha.
        Bmp fields = direct(3, 2, 16, as565(kRgb));
        fields.compression = BitFields;
        fields.masks = {0xF800, 0x07E0, 0x001F, 0};
        same("16 bits, 5-6-5 bit fields", fields, expected565(), 0);
        // The larger headers hold the same masks, and each is written back as the 40-byte form
        // with the masks that follows it.
        for (quint32 header : {52u, 56u, 108u, 124u}) {
            Bmp v = fields;
            v.headerSize = header;
            const QByteArray name = "16 bits, 5-6-5 in the " + QByteArray::number(header) + "-byte header";
            other(name.constData(), v, expected565(), 0, fields);
        }
        // Every channel reaches full intensity at its largest value, however few its bits;
        // bits outside the masks show nothing and are written back as they were.
        QList<quint32> withTopBit = as555(kRgb);
        // Bit 15 lies outside all three 5-5-5 masks. It must not change the colour and must still
        // come back in the written bytes.
        for (quint32 &v : withTopBit)
            v |= 0x8000;
        Bmp fields555 = direct(3, 2, 16, withTopBit);
        fields555.compression = BitFields;
        fields555.masks = {0x7C00, 0x03E0, 0x001F, 0};
        same("16 bits, 5-5-5 bit fields", fields555, toPixels(kRgb), 0);
        QList<quint32> in231;
        for (quint32 c : kRgb)
            in231 << (((c >> 22) & 3) << 4 | ((c >> 13) & 7) << 1 | ((c >> 7) & 1) | 0xA5C0);
        Bmp fields231 = direct(3, 2, 16, in231);
        fields231.compression = BitFields;
        fields231.masks = {0x0030, 0x000E, 0x0001, 0};
        // The grey 0x84 is 2 of 3, 4 of 7 and 1 of 1.
        const Pixels shown231 = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                 qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(170, 146, 255)};
        // Expected values scale each field as value * 255 / max. Red 2 / 3 gives 170, green 4 / 7
        // gives 145.7, rounded to 146, and blue 1 / 1 gives 255.
        same("16 bits, 2-3-1 bit fields", fields231, shown231, 0);
        // With an all-zero alpha mask, AlphaBitFields is written back as plain BitFields.
        Bmp alpha = fields;
        alpha.compression = AlphaBitFields;
        alpha.masks = {0xF800, 0x07E0, 0x001F, 0};
        other("16 bits, alpha bit fields written as bit fields", alpha, expected565(), 0, fields);
    }
    {
        Bmp b = direct(3, 2, 24, kRgb);
        same("24 bits", b, toPixels(kRgb), 0);
        Bmp core = b;
        core.headerSize = 12;
        same("24 bits, core header", core, toPixels(kRgb), 0);
        Bmp top = b;
        top.topDown = true;
        // packRows with true stores the rows top row first, to go with topDown.
        top.pixels = packRows(3, 2, 24, kRgb, true);
        other("24 bits, rows top-down", top, toPixels(kRgb), 0, b);
        Bmp v5 = b;
        v5.headerSize = 124;
        other("24 bits, 124-byte header", v5, toPixels(kRgb), 0, b);

        QList<quint32> wide;
        // The multiply wraps in 32 bits and is masked to 24, which gives varied colours. 1000
        // pixels * 3 bytes = 3000 bytes per row, a multiple of 4, so no padding is needed.
        for (int i = 0; i < 1000 * 30; ++i)
            wide << quint32((i * 2654435761u) & 0xFFFFFF);
        same("24 bits, 1000 x 30", direct(1000, 30, 24, wide), toPixels(wide), 0);
    }
    {
        Bmp b = direct(3, 2, 32, kRgb);
        same("32 bits", b, toPixels(kRgb), 0);

        // Red in the low byte, blue in the third.
        QList<quint32> swapped;
        for (quint32 c : kRgb)
            swapped << ((c >> 16) | (c & 0xFF00) | ((c & 0xFF) << 16) | 0xAB000000u);
        Bmp fields = direct(3, 2, 32, swapped);
        fields.compression = BitFields;
        fields.masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0};
        same("32 bits, bit fields in another order", fields, toPixels(kRgb), 0);

        // Ten bits a channel: the top eight are shown.
        QList<quint32> tenBits;
        for (quint32 c : kRgb)
            tenBits << (((c >> 16) & 0xFF) << 22 | ((c >> 8) & 0xFF) << 12 | (c & 0xFF) << 2 | 0x00100401u);
        Bmp ten = direct(3, 2, 32, tenBits);
        ten.compression = BitFields;
        ten.masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0};
        same("32 bits, 10-bit channels", ten, toPixels(kRgb), 0);

        // A channel without mask bits reads as 0.
        Bmp noBlue = direct(3, 2, 32, kRgb);
        noBlue.compression = BitFields;
        // Blue has no mask bits, so every blue value is expected to be 0 whatever the pixel word
        // holds.
        noBlue.masks = {0xFF0000, 0xFF00, 0, 0};
        Pixels withoutBlue;
        for (quint32 c : kRgb)
            withoutBlue << qRgb(int(c >> 16) & 0xFF, int(c >> 8) & 0xFF, 0);
        same("32 bits, empty blue mask", noBlue, withoutBlue, 0);

        Bmp v4 = fields;
        v4.headerSize = 108;
        // An alpha mask over the 0xAB top byte does not change the drawn colours. The file is
        // written back as the 40-byte bit-field form with no alpha mask.
        v4.masks[3] = 0xFF000000;
        other("32 bits, 108-byte header with alpha", v4, toPixels(kRgb), 0, fields);
    }
}

// Reading the written bytes again checks that toBytes output is stable: it must decode to the same
// pixels and reproduce itself exactly.
void TestBmpFile::forms()
{
    QFETCH(QByteArray, file);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bitCount);
    QFETCH(int, colorCount);
    QFETCH(Pixels, pixels);
    QFETCH(QByteArray, written);

    const BmpFile bmp = BmpFile::fromBytes(file);
    QCOMPARE(bmp.width(), width);
    QCOMPARE(bmp.height(), height);
    QCOMPARE(bmp.bitCount(), bitCount);
    QCOMPARE(bmp.colorCount(), colorCount);
    const QImage image = bmp.toImage();
    QCOMPARE(image.size(), QSize(width, height));
    QCOMPARE(imagePixels(image), pixels);
    QCOMPARE(bmp.toBytes(), written);

    // What was written reads back as the same picture and writes the same bytes again.
    const BmpFile again = BmpFile::fromBytes(written);
    QCOMPARE(imagePixels(again.toImage()), pixels);
    QCOMPARE(again.toBytes(), written);
}

// Streams fill the picture from the bottom row up. In the first row of data, 0201 0202 gives the
// bottom row 1,1,2,2, and after the 0000 end of line, the 3-byte literal plus its pad byte and the
// run 0106 give 3,4,5,6. After the next end of line, 0407 gives the top row 7,7,7,7.
void TestBmpFile::runLength_data()
{
    QTest::addColumn<int>("bitCount");
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<int>>("indexes");   // 4 x 3, top row first

    QTest::newRow("rle8 runs, literal, end of line")
        << 8 << QByteArray::fromHex("0201 0202 0000 0003 030405 00 0106 0000 0407 0001")
        << QList<int>{7, 7, 7, 7, 3, 4, 5, 6, 1, 1, 2, 2};
    // 0002 0201 is a jump 2 right and 1 up, then a run of two 9s. Skipped pixels keep index 0.
    QTest::newRow("rle8 jump leaves colour 0")
        << 8 << QByteArray::fromHex("0002 0201 0209 0001")
        << QList<int>{0, 0, 0, 0, 0, 0, 9, 9, 0, 0, 0, 0};
    // The run of 6 stops at the 4-pixel row end, and the following run 0206 draws nothing on the
    // full row. Only the end of line moves on to the next row.
    QTest::newRow("rle8 run past the row end is cut")
        << 8 << QByteArray::fromHex("0605 0206 0000 0107 0001")
        << QList<int>{0, 0, 0, 0, 7, 0, 0, 0, 5, 5, 5, 5};
    // Only 2 and 3 of the 5-byte literal fit after the run of two 1s. The pad byte 00 keeps the
    // literal word-aligned.
    QTest::newRow("rle8 literal past the row end is cut")
        << 8 << QByteArray::fromHex("0201 0005 0203040506 00 0000 0108 0001")
        << QList<int>{0, 0, 0, 0, 8, 0, 0, 0, 1, 1, 2, 3};
    // Decoding stops when the bytes run out, and the undrawn pixels stay at index 0.
    QTest::newRow("rle8 without end of bitmap")
        << 8 << QByteArray::fromHex("0403 0000 0204")
        << QList<int>{0, 0, 0, 0, 4, 4, 0, 0, 3, 3, 3, 3};
    // The literal claims 4 bytes but only 0a and 0b follow, so just those two pixels are drawn.
    QTest::newRow("rle8 literal cut by the end of data")
        << 8 << QByteArray::fromHex("0004 0a0b")
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 10, 11, 0, 0};
    // The jump 0 right, 5 up leaves the 3-row picture, so the later run 0409 is never drawn.
    QTest::newRow("rle8 jump above the top ends it")
        << 8 << QByteArray::fromHex("0201 0002 0005 0409 0001")
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0};
    // The jump is missing its second byte, so decoding ends after the first run.
    QTest::newRow("rle8 jump cut by the end of data")
        << 8 << QByteArray::fromHex("0201 0002 01")
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0};
    QTest::newRow("rle8 end of bitmap only") << 8 << QByteArray::fromHex("0001")
                                             << QList<int>(12, 0);
    QTest::newRow("rle8 no data at all") << 8 << QByteArray() << QList<int>(12, 0);
    // At 4 bits, 0412 alternates the nibbles 1 and 2 over four pixels. The literal of 3 nibbles
    // takes the 2 bytes abc0, and 0377 gives three 7s.
    QTest::newRow("rle4 alternating runs and literals")
        << 4 << QByteArray::fromHex("0412 0000 0003 abc0 0000 0377 0001")
        << QList<int>{7, 7, 7, 0, 10, 11, 12, 0, 1, 2, 1, 2};
    // Five nibbles take 3 bytes and are padded to the 4-byte word 12345000. The fifth nibble falls
    // past the row end.
    QTest::newRow("rle4 odd literal padded to a word")
        << 4 << QByteArray::fromHex("0005 12345000 0000 0119 0001")
        << QList<int>{0, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 4};
}

// The palette always has 1 << bitCount entries, so every index in the expected lists is inside it.
// toBytes must return the compressed file unchanged.
void TestBmpFile::runLength()
{
    QFETCH(int, bitCount);
    QFETCH(QByteArray, stream);
    QFETCH(QList<int>, indexes);

    Bmp b;
    b.width = 4;
    b.height = 3;
    b.bitCount = bitCount;
    b.compression = bitCount == 8 ? Rle8 : Rle4;
    b.palette = testPalette(1 << bitCount);
    b.pixels = stream;
    const QByteArray file = b.bytes();

    const BmpFile bmp = BmpFile::fromBytes(file);
    QVERIFY(bmp.isRunLengthEncoded());
    QCOMPARE(bmp.bitCount(), bitCount);
    Pixels expected;
    for (int i : indexes)
        expected << b.palette[i];
    QCOMPARE(imagePixels(bmp.toImage()), expected);
    QCOMPARE(bmp.toBytes(), file);
}

// The stream is streamBytes / 2 - 1 runs plus the end marker, so 2 bytes is the end marker alone.
// The accepted and refused pairs bracket the size a stream of that length may claim. With 16384
// bytes, 2048 x 2048 works out at 256 pixels per stream byte.
void TestBmpFile::runLengthSizeJustifiedByStream_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("streamBytes");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("a million pixels from 2 bytes") << 1024 << 1024 << 2 << true;
    QTest::newRow("one row more from 2 bytes") << 1024 << 1025 << 2 << false;
    QTest::newRow("4 Mpixel from 16384 bytes") << 2048 << 2048 << 16384 << true;
    QTest::newRow("4 Mpixel from 16382 bytes") << 2048 << 2048 << 16382 << false;
}

// The outcome is matched on the message string, so a refusal must come out as "Bitmap image is not
// valid".
void TestBmpFile::runLengthSizeJustifiedByStream()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, streamBytes);
    QFETCH(bool, accepted);

    Bmp b;
    b.width = width;
    b.height = height;
    b.bitCount = 8;
    b.compression = Rle8;
    b.palette = testPalette(256);
    // Runs of colour 1 along the bottom rows, then the end of the bitmap.
    for (int i = 0; i < streamBytes / 2 - 1; ++i)
        b.pixels.append("\xff\x01", 2);
    b.pixels.append("\x00\x01", 2);
    QCOMPARE(readError(b.bytes()), accepted ? QString("<read>") : QString("Bitmap image is not valid"));
}

// The byte offsets patched below follow the BMP header layout: 10 is the pixel offset, 14 the
// header size, 18 and 22 the width and height, 26 the planes, 28 the bits per pixel and 30 the
// compression.
void TestBmpFile::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");

    const QString readError = QStringLiteral("Stream read error");
    const QString notValid = QStringLiteral("Bitmap image is not valid");
    const QByteArray good = direct(3, 2, 24, kRgb).bytes();
    const QByteArray goodIndexed = indexed(5, 3, 8, 256).file.bytes();

    // Anything under 14 bytes is a read error even when it does not start with BM. A 14-byte text
    // is not valid, so the signature is only judged once the 14-byte file header has been read.
    QTest::newRow("1 byte") << QByteArray("B") << readError;
    QTest::newRow("13 bytes") << good.left(13) << readError;
    QTest::newRow("13 bytes, not BM") << QByteArray(13, 'x') << readError;
    QTest::newRow("text of 14 bytes") << QByteArray("just some text") << notValid;
    QTest::newRow("text") << QByteArray("This is a text file, not a picture.\r\n") << notValid;
    QTest::newRow("file header only") << good.left(14) << readError;
    QTest::newRow("cut in the header") << good.left(40) << readError;
    // 154 bytes stops inside the 1024-byte table of the 8-bit file.
    QTest::newRow("cut in the colour table") << goodIndexed.left(14 + 40 + 100) << readError;
    // A 3-pixel 24-bit row is 9 bytes plus 3 padding bytes. Cutting 5 bytes takes more than the
    // padding, which unlike the "last padding missing" case is an error.
    QTest::newRow("cut in the pixel rows") << good.left(good.size() - 5) << readError;
    {
        QByteArray far = good;
        setU32(far, 10, 0x7FFFFFF0);
        QTest::newRow("pixel offset past the end") << far << readError;
    }
    {
        QByteArray bad = good;
        // Planes must be 1: both 2 and 0 are refused.
        setU16(bad, 26, 2);
        QTest::newRow("2 planes") << bad << notValid;
        setU16(bad, 26, 0);
        QTest::newRow("0 planes") << bad << notValid;
    }
    {
        QByteArray bad = good;
        // The header sizes accepted in forms_data are 12, 40, 52, 56, 108 and 124. Here 64 and 0
        // are refused.
        setU32(bad, 14, 64);
        QTest::newRow("64-byte header") << bad << notValid;
        setU32(bad, 14, 0);
        QTest::newRow("header size 0") << bad << notValid;
    }
    for (int bits : {0, 2, 7, 48}) {
        QByteArray bad = good;
        setU16(bad, 28, quint16(bits));
        QTest::newRow(qPrintable(QString("%1 bits per pixel").arg(bits))) << bad << notValid;
    }
    {
        // A negative height means top-down rows, but a negative width is refused like a zero one.
        QByteArray bad = good;
        setU32(bad, 18, 0);
        QTest::newRow("width 0") << bad << notValid;
        setU32(bad, 18, quint32(-3));
        QTest::newRow("negative width") << bad << notValid;
        bad = good;
        setU32(bad, 22, 0);
        QTest::newRow("height 0") << bad << notValid;
    }
    {
        // 10^10 pixels is refused as not valid before any pixel data is looked for.
        QByteArray huge = good;
        setU32(huge, 18, 100000);
        setU32(huge, 22, 100000);
        QTest::newRow("100000 x 100000") << huge << notValid;
        setU32(huge, 18, 0x7FFFFFFF);
        // 0x80000000 is the most negative 32-bit height.
        setU32(huge, 22, 0x80000000);
        QTest::newRow("largest width, most negative height") << huge << notValid;
        // 8193 x 8192 is 67117056 pixels, 8192 more than 8192 x 8192. The file holds one 8-pixel
        // row, yet the expected message is "not valid" and not a read error, so the size limit is
        // applied before the pixel data is read.
        QByteArray oneBit = indexed(8, 1, 1, 2).file.bytes();
        setU32(oneBit, 18, 8193);
        setU32(oneBit, 22, 8192);
        QTest::newRow("just over the pixel limit") << oneBit << notValid;
    }
    {
        QByteArray bad = good;
        // Each compression must match the bit count it belongs to: bit fields and RLE8 are refused
        // on 24 bits, RLE4 on 8 bits, and RLE8 with rows stored top-down.
        setU32(bad, 30, Jpeg);
        QTest::newRow("jpeg compression") << bad << notValid;
        setU32(bad, 30, 9);
        QTest::newRow("unknown compression") << bad << notValid;
        setU32(bad, 30, BitFields);
        QTest::newRow("bit fields on 24 bits") << bad << notValid;
        setU32(bad, 30, Rle8);
        QTest::newRow("rle8 on 24 bits") << bad << notValid;
        QByteArray rle = goodIndexed;
        setU32(rle, 30, Rle4);
        QTest::newRow("rle4 on 8 bits") << rle << notValid;
        setU32(rle, 30, Rle8);
        setU32(rle, 22, quint32(-3));
        QTest::newRow("rle8 top-down") << rle << notValid;
    }
    {
        Bmp fields = direct(3, 2, 16, as565(kRgb));
        fields.compression = BitFields;
        fields.masks = {0xF800, 0x07E0, 0x001F, 0};
        // 14 + 40 + 8 keeps only the red and green masks of the three 4-byte masks that must
        // follow the 40-byte header.
        fields.pixels.clear();
        QTest::newRow("cut in the masks") << fields.bytes().left(14 + 40 + 8) << readError;
    }
    {
        Bmp table = direct(3, 2, 24, kRgb);
        // A 24-bit file claiming 0xFFFFFFFF table entries gives a read error, not a validity
        // error.
        table.colorsUsed = 0xFFFFFFFF;
        table.pixelOffset = 0;
        QTest::newRow("colour table larger than the file") << table.bytes() << readError;
    }
}

// Compares the message readError gets from fromBytes with the expected one.
void TestBmpFile::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QCOMPARE(readError(file), message);
}

// Zero bytes are not an error, unlike the 1-byte file: they give an empty BmpFile with a null
// image, and they write back as zero bytes.
void TestBmpFile::emptyFile()
{
    const BmpFile bmp = BmpFile::fromBytes(QByteArray());
    QVERIFY(bmp.isEmpty());
    QCOMPARE(bmp.width(), 0);
    QVERIFY(bmp.toImage().isNull());
    QCOMPARE(bmp.toBytes(), QByteArray());
}

QTEST_GUILESS_MAIN(TestBmpFile)
#include "tst_bmpfile.moc"
