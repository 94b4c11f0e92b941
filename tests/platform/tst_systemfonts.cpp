#include "SystemFonts.h"

#include <QGuiApplication>
#include <QSet>
#include <QtTest>

using namespace vsc;

// Built twice: against the desktop's fonts as this build takes them (fontconfig on Linux),
// and against Qt's font database, which stands in where fontconfig is not used.
class TestSystemFonts : public QObject
{
    Q_OBJECT

private slots:
    void facesTheProgramIsDesignedWith_data();
    void facesTheProgramIsDesignedWith();
    void eachFaceOnceByItsOwnName();
    void everyFaceOfTheSetUpAndNoOther();
    void unknownNameHasNoSubstitutes();
    void matchByAnyFamilyName_data();
    void matchByAnyFamilyName();
};

void TestSystemFonts::facesTheProgramIsDesignedWith_data()
{
    QTest::addColumn<QString>("face");
    // The set-up installs fonts-wine with its fontconfig rule; DejaVu comes with fontconfig.
    QTest::newRow("Tahoma") << "Tahoma";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif";
    QTest::newRow("DejaVu Sans") << "DejaVu Sans";
}

void TestSystemFonts::facesTheProgramIsDesignedWith()
{
    QFETCH(QString, face);
    QCOMPARE(enumerateFontFaces().count(face), 1);
}

void TestSystemFonts::eachFaceOnceByItsOwnName()
{
    const QStringList faces = enumerateFontFaces();
    QVERIFY(faces.size() >= 3);
    QSet<QString> seen;
    for (const QString &face : faces) {
        QVERIFY2(!face.isEmpty(), "an empty face name");
        QVERIFY2(!face.endsWith(QLatin1Char(']')), qPrintable(face));   // no "Face [Foundry]"
        QVERIFY2(!seen.contains(face.toCaseFolded()), qPrintable(face));
        seen.insert(face.toCaseFolded());
    }
}

void TestSystemFonts::everyFaceOfTheSetUpAndNoOther()
{
    // The tests' font set-up holds these faces, in their regular and bold files: each family
    // once, and no style or foundry name beside them.
    QStringList faces = enumerateFontFaces();
    faces.sort();
    QStringList expected = {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"),
                            QStringLiteral("DejaVu Serif"), QStringLiteral("MS Sans Serif"),
                            QStringLiteral("Tahoma")};
#ifdef VSC_FACES_FROM_QT
    // Qt's font database also lists its generic names, which fontconfig's sets do not hold, and
    // a font's second family name as a face of its own.
    expected << QStringLiteral("Monospace") << QStringLiteral("Sans Serif") << QStringLiteral("Serif")
             << QStringLiteral("DejaVu Sans Condensed");
    expected.sort();
#endif
    QCOMPARE(faces, expected);
}

void TestSystemFonts::unknownNameHasNoSubstitutes()
{
    QCOMPARE(systemFontSubstitutes(QStringLiteral("Vsc No Such Face")), QStringList());
    QCOMPARE(systemFontSubstitutes(QString()), QStringList());
}

void TestSystemFonts::matchByAnyFamilyName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("byName");

    QTest::newRow("first family name") << "DejaVu Sans" << true;
    QTest::newRow("second family name") << "DejaVu Sans Condensed" << true;
    QTest::newRow("in another letter case") << "dejavu sans condensed" << true;
    QTest::newRow("no such face") << "Vsc No Such Face" << false;
}

void TestSystemFonts::matchByAnyFamilyName()
{
    QFETCH(QString, name);
    QFETCH(bool, byName);
    const FontMatch match = matchFontFace(name);
    QCOMPARE(match.byName, byName);
    QVERIFY(!match.face.isEmpty());
    QVERIFY(enumerateFontFaces().contains(match.face));
#ifndef VSC_FACES_FROM_QT
    // Fontconfig names the font by its first family name, the one the face lists go by.
    if (byName)
        QCOMPARE(match.face, QString("DejaVu Sans"));
#endif
}

QTEST_MAIN(TestSystemFonts)
#include "tst_systemfonts.moc"
