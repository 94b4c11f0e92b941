// A line of text drawn from its kept layout is, pixel for pixel, what QPainter::drawText draws:
// at every alignment, clipped or not, at 1x and 2x, in faces with and without the script's
// glyphs, the first time and from what was kept. What cannot be kept is drawn by drawText
// itself, and what is kept stays bounded and goes when the fonts change.
#include "TextLine.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QtTest>

#include <functional>

using namespace vsc;

namespace {

// Sizes are set in pixels. The point-sized font in leavesToDrawTextWhatItDoesNotLayOut_data is the
// contrasting case, which drawTextLine does not keep.
QFont pixelFont(const QString &face, int pixels, bool bold = false, bool italic = false, bool underline = false)
{
    QFont f(face);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

using Draw = std::function<void(QPainter &)>;

// The image is 160×30 in logical pixels and carries the device pixel ratio. At 2x it holds 320×60
// device pixels while every rect given to draw stays in logical coordinates. The tinted background
// and pen are the same for every drawing, so any difference in a comparison lies in the text.
QImage painted(int scale, const QFont &font, const Draw &draw, Qt::LayoutDirection direction)
{
    QImage image(QSize(160, 30) * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(QColor(0xd8, 0xe4, 0xf8));
    QPainter p(&image);
    p.setLayoutDirection(direction);
    p.setFont(font);
    p.setPen(QColor(0x15, 0x44, 0x6a));
    draw(p);
    return image;
}

} // namespace

class TestTextLine : public QObject
{
    Q_OBJECT

private slots:
    void drawsWhatDrawTextDraws_data();
    void drawsWhatDrawTextDraws();
    void leavesToDrawTextWhatItDoesNotLayOut_data();
    void leavesToDrawTextWhatItDoesNotLayOut();
    void elidesAsTheFontMetrics();
    void keptLinesAreBoundedAndGoWhenTheFontsChange();
};

// Seven fonts, seven texts and ten places, each with three rows (1x, 2x and the text's own
// direction), give 1470 rows.
void TestTextLine::drawsWhatDrawTextDraws_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("scale");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    const QList<QPair<const char *, QFont>> fonts = {
        {"Tahoma", pixelFont(QStringLiteral("Tahoma"), 11)},
        {"bold Tahoma", pixelFont(QStringLiteral("Tahoma"), 11, true)},
        {"large bold Tahoma", pixelFont(QStringLiteral("Tahoma"), 19, true)},
        {"MS Sans Serif", pixelFont(QStringLiteral("MS Sans Serif"), 11)},
        {"italic serif", pixelFont(QStringLiteral("DejaVu Serif"), 13, false, true)},
        {"underlined", pixelFont(QStringLiteral("Tahoma"), 11, false, false, true)},
        {"missing face", pixelFont(QStringLiteral("No Such Face"), 12)},
    };
    // The texts cover leading and trailing spaces, tab and line-break characters, an ampersand
    // without TextShowMnemonic, glyphs the face lacks, mixed right-to-left scripts, and a single
    // letter.
    const QStringList texts = {
        QStringLiteral("Быстрый доступ"),
        QStringLiteral("Мастер Vorim Wizard"),
        QStringLiteral("  spaces around  "),
        QStringLiteral("tab\tand\r\nbreaks"),
        QStringLiteral("A&B ☺ 漢字"),
        QStringLiteral("שלום and سلام"),
        QStringLiteral("W"),
    };
    const int single = Qt::TextSingleLine;
    // The places vary the alignment, clip the text at either side, use a rect lower than the text,
    // and give no horizontal alignment at all.
    const QList<QPair<QRect, int>> places = {
        {QRect(3, 4, 150, 18), Qt::AlignLeft | Qt::AlignVCenter | single},
        {QRect(3, 4, 150, 18), Qt::AlignRight | Qt::AlignVCenter | single},
        {QRect(2, 3, 151, 19), Qt::AlignHCenter | Qt::AlignVCenter | single},
        {QRect(2, 3, 151, 19), Qt::AlignCenter | single},
        {QRect(5, 1, 150, 25), Qt::AlignLeft | Qt::AlignTop | single},
        {QRect(5, 1, 150, 25), Qt::AlignRight | Qt::AlignBottom | single},
        {QRect(4, 6, 40, 17), Qt::AlignLeft | Qt::AlignVCenter | single},    // clipped at the right
        {QRect(4, 6, 40, 17), Qt::AlignRight | Qt::AlignVCenter | single},   // clipped at the left
        {QRect(4, 9, 150, 6), Qt::AlignLeft | Qt::AlignVCenter | single},    // lower than the text
        {QRect(4, 9, 150, 18), Qt::AlignVCenter | single},                   // no horizontal alignment
    };
    for (const auto &font : fonts) {
        for (int t = 0; t < texts.size(); ++t) {
            for (int p = 0; p < places.size(); ++p) {
                for (int scale : {1, 2}) {
                    QTest::addRow("%s, text %d, place %d, %dx", font.first, t, p, scale)
                        << font.second << texts[t] << places[p].first << places[p].second << scale
                        << Qt::LeftToRight;
                }
                // A painter of a widget drawn into a picture leaves the direction to the text.
                QTest::addRow("%s, text %d, place %d, direction of the text", font.first, t, p)
                    << font.second << texts[t] << places[p].first << places[p].second << 1
                    << Qt::LayoutDirectionAuto;
            }
        }
    }
}

void TestTextLine::drawsWhatDrawTextDraws()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(QRect, rect);
    QFETCH(int, flags);
    QFETCH(int, scale);
    QFETCH(Qt::LayoutDirection, direction);

    // The reference is QPainter::drawText with the same font, pen, background, scale and
    // direction.
    const QImage expected = painted(scale, font, [&](QPainter &p) { p.drawText(rect, flags, text); }, direction);
    const Draw line = [&](QPainter &p) { drawTextLine(p, rect, flags, text); };
    // The first drawTextLine call lays the text out and keeps it. The second draws from what was
    // kept, so the two images test both paths.
    const QImage first = painted(scale, font, line, direction);
    // Drawn from the layout kept, unless the text reads right to left and the painter leaves
    // the direction to it.
    const bool rightToLeft = direction == Qt::LayoutDirectionAuto && text.isRightToLeft();
    // text.isRightToLeft follows the first strong letter. "שלום and سلام" is therefore not kept
    // under LayoutDirectionAuto but is kept when the painter says LeftToRight.
    QCOMPARE(isTextLineKept(font, text, direction), !rightToLeft);
    const QImage kept = painted(scale, font, line, direction);
    // QImage comparison is by pixel, so any shift or difference in smoothing fails the test.
    QCOMPARE(first, expected);
    QCOMPARE(kept, expected);
}

void TestTextLine::leavesToDrawTextWhatItDoesNotLayOut_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("rightToLeft");

    QFont pointSized(QStringLiteral("Tahoma"));
    pointSized.setPointSize(8);
    const QFont pixels = pixelFont(QStringLiteral("Tahoma"), 11);
    const int line = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    // Each its own text, which no other draw has laid out.
    QTest::newRow("size in points") << pointSized << QStringLiteral("Быстрый доступ 1") << line << false;
    QTest::newRow("right to left") << pixels << QStringLiteral("Быстрый доступ 2") << line << true;
    QTest::newRow("not single line") << pixels << QStringLiteral("Быстрый доступ 3") << int(Qt::AlignLeft | Qt::AlignVCenter)
                                     << false;
    QTest::newRow("word wrap") << pixels << QStringLiteral("Быстрый доступ 4") << (line | Qt::TextWordWrap) << false;
    QTest::newRow("mnemonic") << pixels << QStringLiteral("&Файл") << (line | Qt::TextShowMnemonic) << false;
    // QChar(0x9c) separates Qt's length variants of a string. drawText picks the first variant
    // that fits, which a single kept layout cannot do.
    QTest::newRow("length variants") << pixels << QStringLiteral("long text") + QChar(0x9c) + QStringLiteral("short")
                                     << line << false;
    QTest::newRow("line separator") << pixels << QStringLiteral("one") + QChar::LineSeparator + QStringLiteral("two")
                                    << line << false;
}

void TestTextLine::leavesToDrawTextWhatItDoesNotLayOut()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(bool, rightToLeft);

    const QRect rect(3, 2, 150, 26);
    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const QImage expected = painted(1, font, [&](QPainter &p) { p.drawText(rect, flags, text); }, direction);
    // The second pass shows the first draw kept nothing that a later draw could reuse.
    for (int pass = 0; pass < 2; ++pass) {
        const QImage drawn = painted(1, font, [&](QPainter &p) { drawTextLine(p, rect, flags, text); }, direction);
        QCOMPARE(drawn, expected);
        QVERIFY(!isTextLineKept(font, text, direction));
    }
}

// The widths include a negative one, zero, exactly the text's full advance and more than it. Each
// width is asked twice, so the second answer comes from what the first call kept.
void TestTextLine::elidesAsTheFontMetrics()
{
    const QString text = QStringLiteral("Настройка прозрачности окна");
    for (const QFont &font : {pixelFont(QStringLiteral("Tahoma"), 11), pixelFont(QStringLiteral("Tahoma"), 11, true)}) {
        const QFontMetrics metrics(font);
        for (int width : {-5, 0, 8, 30, 75, 120, metrics.horizontalAdvance(text), 400}) {
            const QString expected = metrics.elidedText(text, Qt::ElideRight, width);
            QCOMPARE(elidedTextLine(font, text, width), expected);
            QCOMPARE(elidedTextLine(font, text, width), expected);
        }
    }
    // An empty text gives an empty result at any width.
    QCOMPARE(elidedTextLine(pixelFont(QStringLiteral("Tahoma"), 11), QString(), 50), QString());
}

void TestTextLine::keptLinesAreBoundedAndGoWhenTheFontsChange()
{
    const QFont font = pixelFont(QStringLiteral("Tahoma"), 11);
    const QRect rect(0, 0, 150, 20);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    // 3000 distinct texts, each both drawn and elided, push the kept lines well past the limit
    // checked below.
    for (int i = 0; i < 3000; ++i) {
        painted(1, font, [&](QPainter &p) { drawTextLine(p, rect, flags, QString::number(i)); }, Qt::LeftToRight);
        elidedTextLine(font, QString::number(i), 20);
    }
    // Checking that some lines are kept first means the bound below is not met trivially by
    // keeping nothing.
    QVERIFY(keptTextLines() > 0);
    QVERIFY2(keptTextLines() <= 1024, qPrintable(QString::number(keptTextLines())));

    // A face added to the application makes the layouts made before it go.
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    // The font file comes from the set-up. Without it, only the bound is checked.
    if (!file.open(QIODevice::ReadOnly))
        QSKIP("fonts-dejavu-core is not installed (run ./setup.sh)");
    // The kept lines must be gone by the very next statement, so adding a face drops them at once.
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    QVERIFY(id >= 0);
    QCOMPARE(keptTextLines(), 0);
    const QString text = QStringLiteral("Быстрый доступ");
    const QImage expected = painted(1, font, [&](QPainter &p) { p.drawText(rect, flags, text); }, Qt::LeftToRight);
    // A layout made after the fonts changed must still match drawText.
    QCOMPARE(painted(1, font, [&](QPainter &p) { drawTextLine(p, rect, flags, text); }, Qt::LeftToRight), expected);
    // Removing the face drops the kept lines again, and the next draw must still match drawText.
    QVERIFY(QFontDatabase::removeApplicationFont(id));
    QCOMPARE(keptTextLines(), 0);
    QCOMPARE(painted(1, font, [&](QPainter &p) { drawTextLine(p, rect, flags, text); }, Qt::LeftToRight), expected);
}

QTEST_MAIN(TestTextLine)
#include "tst_textline.moc"
