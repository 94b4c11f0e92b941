// Text at two and four times the size looks like the 1x text scaled up: the glyphs are as
// many times taller and carry the square of that in ink, whether the face has bitmap strikes
// only (MS Sans Serif) or a bold weight that exists only in its strikes (Tahoma). Bold Tahoma
// beyond its strikes is clearly heavier than the regular face, at the bold face's widths.
#include "DeviceFont.h"

#include <QFontInfo>
#include <QFontMetricsF>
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
    void largeBoldIsHeavierOnTheBoldWidths_data();
    void largeBoldIsHeavierOnTheBoldWidths();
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
    // The ink of the scaled text, as a fraction of the 1x ink times the square of the scale.
    QTest::addColumn<double>("leastInk");
    QTest::addColumn<double>("mostInk");

    const QString tahoma = QStringLiteral("Tahoma");
    const QString msSans = QStringLiteral("MS Sans Serif");
    // Smoothed outlines and the strikes' hand-made pixels differ a little; tiny 1x glyphs or a
    // bold face drawn regular are far off. The bold strikes double strokes of one pixel, which
    // is relatively more at 8 pt than at 10 pt: one emboldening falls a little either side.
    const double least = 0.75, most = 1.33;
    const double leastBold = 0.9, mostBold = 1.2;
    for (const int scale : {2, 4}) {
        QTest::addRow("menu title, %dx", scale)
            << font(msSans, 8, false) << QStringLiteral("Скин") << scale << least << most;
        QTest::addRow("status bar, %dx", scale)
            << font(msSans, 8, false) << QStringLiteral("Строка состояния") << scale << least << most;
        QTest::addRow("tool bar, %dx", scale)
            << font(msSans, 8, false) << QStringLiteral("100%") << scale << least << most;
        QTest::addRow("bold caption, %dx", scale)
            << font(tahoma, 8, true) << QStringLiteral("Документ") << scale << leastBold << mostBold;
        QTest::addRow("bold caption 10 pt, %dx", scale)
            << font(tahoma, 10, true) << QStringLiteral("Быстрый запуск") << scale << leastBold << mostBold;
        QTest::addRow("bold item, %dx", scale)
            << font(tahoma, 8, true) << QStringLiteral("Настройки") << scale << leastBold << mostBold;
        QTest::addRow("item, %dx", scale)
            << font(tahoma, 8, false) << QStringLiteral("Настройки") << scale << least << most;
    }
}

void TestScaledFonts::scaledTextLooksLikeTheOneXText()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(int, scale);
    QFETCH(double, leastInk);
    QFETCH(double, mostInk);

    const Glyphs oneX = drawText(fontForPixelRatio(font, 1), text, 1);
    const Glyphs scaled = drawText(fontForPixelRatio(font, scale), text, scale);
    QVERIFY2(oneX.ink > text.size(), qPrintable(QStringLiteral("1x ink %1").arg(oneX.ink)));
    const double heightRatio = double(scaled.height) / (scale * oneX.height);
    const double inkRatio = scaled.ink / (scale * scale * oneX.ink);
    const QString figures = QStringLiteral("height %1 against %2 at 1x (%3), ink %4 against %5 at 1x (%6)")
                                .arg(scaled.height).arg(oneX.height).arg(heightRatio, 0, 'f', 2)
                                .arg(scaled.ink, 0, 'f', 0).arg(oneX.ink, 0, 'f', 0).arg(inkRatio, 0, 'f', 2);
    QVERIFY2(heightRatio > 0.8 && heightRatio < 1.25, qPrintable(figures));
    QVERIFY2(inkRatio > leastInk && inkRatio < mostInk, qPrintable(figures));
    if (font.bold()) {
        // Bold outlines that are the regular ones add spacing, not ink.
        QFont regular = font;
        regular.setBold(false);
        const double plainInk = drawText(fontForPixelRatio(regular, scale), text, scale).ink;
        QVERIFY2(scaled.ink >= 1.05 * plainInk,
                 qPrintable(QStringLiteral("bold ink %1, regular ink %2").arg(scaled.ink).arg(plainInk)));
    }
}

void TestScaledFonts::largeBoldIsHeavierOnTheBoldWidths_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("scale");
    QTest::addRow("above the strikes, 1x") << 17 << 1;
    QTest::addRow("splash title, 1x") << 19 << 1;
    QTest::addRow("splash title, 2x") << 19 << 2;
    QTest::addRow("large, 1x") << 40 << 1;
}

void TestScaledFonts::largeBoldIsHeavierOnTheBoldWidths()
{
    QFETCH(int, pixels);
    QFETCH(int, scale);
    const QString text = QStringLiteral("Загрузка программы...");
    QFont regular(QStringLiteral("Tahoma"));
    regular.setPixelSize(pixels);
    QFont bold = regular;
    bold.setBold(true);

    const QFont drawn = fontForPixelRatio(bold, scale);
    QVERIFY(drawn.bold());
    const double boldInk = drawText(drawn, text, scale).ink;
    const double regularInk = drawText(fontForPixelRatio(regular, scale), text, scale).ink;
    QVERIFY2(boldInk > 1.3 * regularInk,
             qPrintable(QStringLiteral("bold ink %1, regular ink %2").arg(boldInk).arg(regularInk)));

    // The text takes the room the bold face gives it, so nothing around it moves.
    QFont boldFile = bold;
    boldFile.setStyleName(QStringLiteral("Bold"));
    QCOMPARE(QFontInfo(boldFile).styleName(), QStringLiteral("Bold"));
    QCOMPARE(QFontMetricsF(drawn).horizontalAdvance(text), QFontMetricsF(boldFile).horizontalAdvance(text));
    QCOMPARE(QFontMetricsF(drawn).height(), QFontMetricsF(boldFile).height());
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
