// Text at two and four times the size looks like the 1x text scaled up: the glyphs are as
// many times taller and, but for bold, carry the square of that in ink, whether the face has
// bitmap strikes only (MS Sans Serif) or outlines (Tahoma). Bold Tahoma beyond its bitmap
// strikes, whose bold file holds only the regular outlines, is Qt's synthetic bold: heavier
// than the regular text of the same size, though lighter than the 1x bitmap bold scaled up.
#include "DeviceFont.h"

#include <QFontInfo>
#include <QPainter>
#include <QtTest>

using namespace vsc;

namespace {

// The ink of a text (a half-covered pixel counts one half) and the height of its glyphs, in
// device pixels.
struct Glyphs
{
    double ink = 0;
    int height = 0;
};

Glyphs drawText(const QFont &font, const QString &text, int scale)
{
    const QSize size(12 * int(text.size()) + 16, 40);
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    }
    Glyphs glyphs;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int darkness = 255 - qGray(image.pixel(x, y));
            if (darkness == 0)
                continue;
            glyphs.ink += darkness / 255.0;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    glyphs.height = bottom - top + 1;
    return glyphs;
}

QFont font(const QString &face, int pointSize, bool bold)
{
    QFont f(face);
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace

class TestScaledFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scaledTextLooksLikeTheOneXText_data();
    void scaledTextLooksLikeTheOneXText();
    void scaledBoldIsHeavierThanRegular_data();
    void scaledBoldIsHeavierThanRegular();
    void largeBoldIsHeavier_data();
    void largeBoldIsHeavier();
    void oneXFontIsUnchanged_data();
    void oneXFontIsUnchanged();
};

void TestScaledFonts::initTestCase()
{
    // The faces come from the set-up; without them every check below would measure a fallback.
    for (const QString face : {QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif")})
        QCOMPARE(QFontInfo(font(face, 8, false)).family(), face);
}

void TestScaledFonts::scaledTextLooksLikeTheOneXText_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("scale");

    const QString tahoma = QStringLiteral("Tahoma");
    const QString msSans = QStringLiteral("MS Sans Serif");
    for (const int scale : {2, 4}) {
        QTest::addRow("menu title, %dx", scale) << font(msSans, 8, false) << QStringLiteral("Скин") << scale;
        QTest::addRow("status bar, %dx", scale) << font(msSans, 8, false) << QStringLiteral("Строка состояния") << scale;
        QTest::addRow("tool bar, %dx", scale) << font(msSans, 8, false) << QStringLiteral("100%") << scale;
        QTest::addRow("item, %dx", scale) << font(tahoma, 8, false) << QStringLiteral("Настройки") << scale;
    }
}

void TestScaledFonts::scaledTextLooksLikeTheOneXText()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(int, scale);

    const Glyphs oneX = drawText(fontForPixelRatio(font, 1), text, 1);
    const Glyphs scaled = drawText(fontForPixelRatio(font, scale), text, scale);
    QVERIFY2(oneX.ink > text.size(), qPrintable(QStringLiteral("1x ink %1").arg(oneX.ink)));
    const double heightRatio = double(scaled.height) / (scale * oneX.height);
    const double inkRatio = scaled.ink / (scale * scale * oneX.ink);
    const QString figures = QStringLiteral("height %1 against %2 at 1x (%3), ink %4 against %5 at 1x (%6)")
                                .arg(scaled.height).arg(oneX.height).arg(heightRatio, 0, 'f', 2)
                                .arg(scaled.ink, 0, 'f', 0).arg(oneX.ink, 0, 'f', 0).arg(inkRatio, 0, 'f', 2);
    QVERIFY2(heightRatio > 0.8 && heightRatio < 1.25, qPrintable(figures));
    // Smoothed outlines and the strikes' hand-made pixels differ a little (0.99 to 1.13 here);
    // tiny 1x glyphs or another face's would be far off.
    QVERIFY2(inkRatio > 0.75 && inkRatio < 1.33, qPrintable(figures));
}

void TestScaledFonts::scaledBoldIsHeavierThanRegular_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("scale");
    // The least ink of the bold text over the regular text of the same size and scale.
    QTest::addColumn<double>("leastRatio");

    // Qt emboldens the outlines by a share of the font's size before the device's scale, so
    // the bold gains less at 4x than at 2x: measured 1.23 to 1.30 at 2x and 1.09 to 1.14 at 4x
    // (against the 1x bitmap bold scaled up, 0.76 to 0.92 and 0.65 to 0.83 of its ink). The
    // bold file's outlines drawn as they are, which are the regular ones, give 1.0.
    const QString tahoma = QStringLiteral("Tahoma");
    for (const int scale : {2, 4}) {
        const double least = scale == 2 ? 1.15 : 1.05;
        QTest::addRow("bold caption, %dx", scale)
            << font(tahoma, 8, true) << QStringLiteral("Документ") << scale << least;
        QTest::addRow("bold caption 10 pt, %dx", scale)
            << font(tahoma, 10, true) << QStringLiteral("Быстрый запуск") << scale << least;
        QTest::addRow("bold item, %dx", scale)
            << font(tahoma, 8, true) << QStringLiteral("Настройки") << scale << least;
    }
}

void TestScaledFonts::scaledBoldIsHeavierThanRegular()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(int, scale);
    QFETCH(double, leastRatio);

    const QFont drawn = fontForPixelRatio(font, scale);
    QVERIFY(drawn.bold());
    const Glyphs oneX = drawText(fontForPixelRatio(font, 1), text, 1);
    const Glyphs bold = drawText(drawn, text, scale);
    QFont regular = font;
    regular.setBold(false);
    const double regularInk = drawText(fontForPixelRatio(regular, scale), text, scale).ink;
    const double heightRatio = double(bold.height) / (scale * oneX.height);
    const QString figures = QStringLiteral("height %1 against %2 at 1x (%3); bold ink %4, regular ink %5 (%6)")
                                .arg(bold.height).arg(oneX.height).arg(heightRatio, 0, 'f', 2)
                                .arg(bold.ink, 0, 'f', 0).arg(regularInk, 0, 'f', 0)
                                .arg(bold.ink / regularInk, 0, 'f', 2);
    QVERIFY2(heightRatio > 0.8 && heightRatio < 1.25, qPrintable(figures));
    QVERIFY2(bold.ink >= leastRatio * regularInk, qPrintable(figures));
}

void TestScaledFonts::largeBoldIsHeavier_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("leastRatio");   // measured: 1.50 to 1.51 at 1x, 1.26 at 2x
    QTest::addRow("above the strikes, 1x") << 17 << 1 << 1.3;
    QTest::addRow("splash title, 1x") << 19 << 1 << 1.3;
    QTest::addRow("splash title, 2x") << 19 << 2 << 1.15;
    QTest::addRow("large, 1x") << 40 << 1 << 1.3;
}

void TestScaledFonts::largeBoldIsHeavier()
{
    QFETCH(int, pixels);
    QFETCH(int, scale);
    QFETCH(double, leastRatio);
    const QString text = QStringLiteral("Загрузка программы...");
    QFont regular(QStringLiteral("Tahoma"));
    regular.setPixelSize(pixels);
    QFont bold = regular;
    bold.setBold(true);

    const QFont drawn = fontForPixelRatio(bold, scale);
    QVERIFY(drawn.bold());
    const double boldInk = drawText(drawn, text, scale).ink;
    const double regularInk = drawText(fontForPixelRatio(regular, scale), text, scale).ink;
    QVERIFY2(boldInk >= leastRatio * regularInk,
             qPrintable(QStringLiteral("bold ink %1, regular ink %2").arg(boldInk).arg(regularInk)));
}

void TestScaledFonts::oneXFontIsUnchanged_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("MS Sans Serif") << font(QStringLiteral("MS Sans Serif"), 8, false);
    QTest::newRow("Tahoma bold") << font(QStringLiteral("Tahoma"), 8, true);
    QTest::newRow("Tahoma bold at its largest strike") << font(QStringLiteral("Tahoma"), 12, true);
    QTest::newRow("Tahoma 14 pt") << font(QStringLiteral("Tahoma"), 14, false);
    QTest::newRow("DejaVu Serif bold") << font(QStringLiteral("DejaVu Serif"), 8, true);
}

void TestScaledFonts::oneXFontIsUnchanged()
{
    QFETCH(QFont, font);
    QCOMPARE(fontForPixelRatio(font, 1), font);
    // A face with glyphs at every size is drawn as asked at any scale.
    if (font.family() == QStringLiteral("DejaVu Serif"))
        QCOMPARE(fontForPixelRatio(font, 2), font);
}

QTEST_MAIN(TestScaledFonts)
#include "tst_scaledfonts.moc"
