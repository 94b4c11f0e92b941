// A face made heavier from another's tables: its strokes widen by the asked fraction of the em
// around the glyphs' middles, which may move to the middle of their advances, while characters,
// advance widths and line metrics stay; broken tables give no face rather than a crash.
#include "EmboldenedFace.h"

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QtTest>

using namespace vsc;

namespace {

constexpr int Pixels = 100;

// The tables of the Tahoma bold file the set-up installs.
QHash<QByteArray, QByteArray> tahomaBoldTables()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPixelSize(Pixels);
    const QRawFont raw = QRawFont::fromFont(font);
    QHash<QByteArray, QByteArray> tables;
    for (const char *tag : {"head", "hhea", "hmtx", "maxp", "loca", "glyf", "cmap", "OS/2", "post",
                            "GDEF", "GPOS", "GSUB", "EBLC", "EBDT"})
        tables.insert(tag, raw.fontTable(tag));
    return tables;
}

QByteArray emboldened(const QHash<QByteArray, QByteArray> &tables, double widening,
                      double heightening, bool centre = false)
{
    return emboldenedFace([&tables](const char *tag) { return tables.value(tag); },
                          {QStringLiteral("Vorim Test Face"), QStringLiteral("Heavy"), 800,
                           widening, heightening, centre});
}

QRectF glyphBox(const QRawFont &font, QChar c)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(c));
    return glyphs.isEmpty() ? QRectF() : font.pathForGlyph(glyphs.first()).boundingRect();
}

} // namespace

class TestEmboldenedFace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void widensOutlinesOnTheSameMetrics_data();
    void widensOutlinesOnTheSameMetrics();
    void tablesComeBackFromTheFile();
    void brokenTablesGiveNoFace_data();
    void brokenTablesGiveNoFace();

private:
    QHash<QByteArray, QByteArray> m_tables;
    QRawFont m_source;
};

void TestEmboldenedFace::initTestCase()
{
    m_tables = tahomaBoldTables();
    QVERIFY2(!m_tables.value("glyf").isEmpty(), "the set-up's Tahoma bold file is missing");
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPixelSize(Pixels);
    m_source = QRawFont::fromFont(font);
}

void TestEmboldenedFace::widensOutlinesOnTheSameMetrics_data()
{
    QTest::addColumn<double>("widening");
    QTest::addColumn<double>("heightening");
    QTest::addColumn<bool>("centre");
    QTest::newRow("as it is") << 0.0 << 0.0 << false;
    QTest::newRow("across") << 0.1 << 0.0 << false;
    QTest::newRow("across and up and down") << 0.06 << 0.04 << false;
    QTest::newRow("in the middle") << 0.0 << 0.0 << true;
    QTest::newRow("across, in the middle") << 0.075 << 0.015 << true;
}

void TestEmboldenedFace::widensOutlinesOnTheSameMetrics()
{
    QFETCH(double, widening);
    QFETCH(double, heightening);
    QFETCH(bool, centre);

    const QByteArray data = emboldened(m_tables, widening, heightening, centre);
    QVERIFY(!data.isEmpty());
    const QRawFont face(data, Pixels);
    QVERIFY(face.isValid());
    QCOMPARE(face.familyName(), QStringLiteral("Vorim Test Face"));
    QCOMPARE(face.styleName(), QStringLiteral("Heavy"));
    const QByteArray os2 = fontFileTable(data, "OS/2");
    QVERIFY(os2.size() > 6);
    QCOMPARE(qFromBigEndian<quint16>(os2.constData() + 4), 800);   // its weight class
    QCOMPARE(face.weight(), int(QFont::Bold));
    QCOMPARE(face.ascent(), m_source.ascent());
    QCOMPARE(face.descent(), m_source.descent());

    // Plain letters, a letter with a hole, and accented letters made of parts.
    const QString text = QStringLiteral("lHoЖдёЙ 1%");
    const QList<quint32> glyphs = face.glyphIndexesForString(text);
    QCOMPARE(glyphs, m_source.glyphIndexesForString(text));
    QCOMPARE(face.advancesForGlyphIndexes(glyphs), m_source.advancesForGlyphIndexes(glyphs));

    for (const QChar c : text) {
        if (c == u' ')
            continue;
        const QRectF before = glyphBox(m_source, c);
        const QRectF after = glyphBox(face, c);
        const QString figures = QStringLiteral("%1: %2 x %3 at %4, %5 became %6 x %7 at %8, %9")
                                    .arg(c).arg(before.width()).arg(before.height()).arg(before.x())
                                    .arg(before.y()).arg(after.width()).arg(after.height())
                                    .arg(after.x()).arg(after.y());
        // Every stroke widens by the fraction of the em, half on either side; where a slanted
        // stroke meets a level one, the corner reaches further out, as far again at most.
        const double wider = after.width() - before.width();
        const double higher = after.height() - before.height();
        if (c == u'l' || c == u'H') {
            QVERIFY2(std::abs(wider - widening * Pixels) < 1.0, qPrintable(figures));
            QVERIFY2(std::abs(higher - heightening * Pixels) < 1.0, qPrintable(figures));
        }
        QVERIFY2(wider > widening * Pixels - 1.0 && wider < 2 * widening * Pixels + 1.0, qPrintable(figures));
        QVERIFY2(higher > heightening * Pixels - 1.0 && higher < 2 * heightening * Pixels + 1.0, qPrintable(figures));
        // The bold file's outlines sit at the regular left side bearing, the bold advance's room
        // on their right; in the middle, the ink is as far from either end of the advance.
        const double advance = m_source.advancesForGlyphIndexes({glyphs.at(text.indexOf(c))}).first().x();
        const bool moves = centre && advance - before.right() > before.left();
        const double middle = moves ? advance / 2 : before.center().x();
        QVERIFY2(std::abs(after.center().x() - middle) < 0.5, qPrintable(figures));
        QVERIFY2(std::abs(after.center().y() - before.center().y()) < 0.5, qPrintable(figures));
    }
}

void TestEmboldenedFace::tablesComeBackFromTheFile()
{
    const QByteArray data = emboldened(m_tables, 0.08, 0.0);
    for (const char *tag : {"cmap", "hhea", "GPOS", "EBLC"})
        QCOMPARE(fontFileTable(data, tag), m_tables.value(tag));
    QCOMPARE(fontFileTable(data, "hmtx").size(), m_tables.value("hmtx").size());
    QVERIFY(fontFileTable(data, "fpgm").isEmpty());   // hinting is left out
    QVERIFY(fontFileTable(data.left(200), "glyf").isEmpty());
    QVERIFY(fontFileTable(QByteArray(), "head").isEmpty());
    // The face made is itself a face the builder can read.
    const QByteArray again = emboldenedFace([&data](const char *tag) { return fontFileTable(data, tag); },
                                            {QStringLiteral("Again"), QStringLiteral("Bold"), 700, 0.02, 0});
    QVERIFY(QRawFont(again, Pixels).isValid());
}

void TestEmboldenedFace::brokenTablesGiveNoFace_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<int>("length");   // the table cut to this length; -1 a wrong loca format

    const qsizetype glyf = m_tables.value("glyf").size();
    QTest::newRow("no head") << QByteArray("head") << 0;
    QTest::newRow("short head") << QByteArray("head") << 40;
    QTest::newRow("no character map") << QByteArray("cmap") << 0;
    QTest::newRow("short metrics") << QByteArray("hmtx") << 100;
    QTest::newRow("no glyphs") << QByteArray("glyf") << 0;
    QTest::newRow("glyphs cut short") << QByteArray("glyf") << int(glyf / 2);
    QTest::newRow("glyphs cut inside one") << QByteArray("glyf") << int(glyf - 7);
    QTest::newRow("short glyph index") << QByteArray("loca") << 50;
    QTest::newRow("unknown glyph index format") << QByteArray("head") << -1;
}

void TestEmboldenedFace::brokenTablesGiveNoFace()
{
    QFETCH(QByteArray, tag);
    QFETCH(int, length);
    QHash<QByteArray, QByteArray> tables = m_tables;
    if (length >= 0) {
        tables[tag].truncate(length);
    } else {
        tables[tag][50] = 0;
        tables[tag][51] = 2;
    }
    QVERIFY(emboldened(tables, 0.08, 0.02).isEmpty());
}

QTEST_MAIN(TestEmboldenedFace)
#include "tst_emboldenedface.moc"
