/*
 * Checks withLinesReplaced, which swaps chosen lines in a skin file's bytes for new texts, keyed
 * by zero-based line index. Each data row gives the file, the replacements and the exact bytes
 * expected. The test then parses both files with SkinDocument and checks that the line count is
 * unchanged and that each line reads as its replacement or as before.
 */
#include "SkinDocument.h"
#include "SkinFileLines.h"

#include <QtTest>

using namespace vsc;

using Lines = std::map<int, QString>;
Q_DECLARE_METATYPE(Lines)

class TestSkinFileLines : public QObject
{
    Q_OBJECT

private slots:
    void replace_data();
    void replace();
};

void TestSkinFileLines::replace_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("CR LF") << QByteArray("a\r\nbb\r\nc\r\n") << Lines{{1, "X"}} << QByteArray("a\r\nX\r\nc\r\n");
    QTest::newRow("each break kept") << QByteArray("a\rb\nc\r\nd") << Lines{{0, "1"}, {1, "2"}, {3, "4"}}
                                     << QByteArray("1\r2\nc\r\n4");
    QTest::newRow("no final break") << QByteArray("a\r\nb") << Lines{{1, "$00A94000"}} << QByteArray("a\r\n$00A94000");
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n\r\n") << Lines{{1, "x"}} << QByteArray("\r\nx\r\n\r\n");
    // The empty tail after the final CR LF is not a line, so neither index 1 nor index 5 adds any
    // text.
    QTest::newRow("past the end") << QByteArray("a\r\n") << Lines{{1, "x"}, {5, "y"}} << QByteArray("a\r\n");
    // The explicit length 9 keeps the NUL and the bytes after it. The line's text ends at the NUL,
    // so only b is replaced and the NUL with c stays after it.
    QTest::newRow("the bytes after a NUL") << QByteArray("a\r\nb\0c\r\nd", 9) << Lines{{1, "Z"}}
                                           << QByteArray("a\r\nZ\0c\r\nd", 9);
    QTest::newRow("in the code page") << QByteArray("a\r\n") << Lines{{0, "Тест"}} << QByteArray("\xD2\xE5\xF1\xF2\r\n");
    QTest::newRow("nothing to replace") << QByteArray("a\r\nb\n") << Lines{} << QByteArray("a\r\nb\n");
    QTest::newRow("empty file") << QByteArray() << Lines{{0, "x"}} << QByteArray();
}

void TestSkinFileLines::replace()
{
    QFETCH(QByteArray, file);
    QFETCH(Lines, lines);
    QFETCH(QByteArray, expected);
    const QByteArray result = withLinesReplaced(file, lines);
    QCOMPARE(result, expected);
    // The document reads the replaced texts where they were, and every other line as before.
    const SkinDocument before = SkinDocument::fromFileBytes(file);
    const SkinDocument after = SkinDocument::fromFileBytes(result);
    QCOMPARE(after.lineCount(), before.lineCount());
    for (int line = 0; line < before.lineCount(); ++line)
        QCOMPARE(after.lineText(line), lines.count(line) ? lines.at(line) : before.lineText(line));
}

QTEST_APPLESS_MAIN(TestSkinFileLines)
#include "tst_skinfilelines.moc"
