/*
 * Checks that EditHistory records writes to a SkinDocument as undoable steps and replays them
 * exactly. A write gives text to one or more lines and returns the lines whose text really
 * changed. When it returns an empty list, no step is kept. Undo and redo apply the kept steps
 * backwards and forwards and return the lines they touched. A depth limit drops the oldest steps.
 * Each test builds a document from bytes or from the defaults, runs writes, and compares the
 * document, its bytes and the undo and redo counts after every step.
 */
#include "EditHistory.h"
#include "SkinDocument.h"
#include "SkinSlots.h"

#include <QtTest>

using namespace vsc;

namespace {

// One write of the script: every listed line is given the same text.
struct Write
{
    std::vector<int> lines;
    QString text;
};

// Picker-like writes: a colour in decimal, the main font into its five lines, the skin name,
// and lines a short document does not have.
const std::vector<Write> &script()
{
    // Built once and shared by every data row. Some lines (44 to 49, 53) lie at or past the end of
    // the shorter documents. On those documents a write changes only part of its lines, or none,
    // and undo must still restore the exact bytes.
    static const std::vector<Write> writes = {
        {{0}, "Renamed"},
        {{1}, "255"},
        {{45, 46, 47, 48, 49}, "Arial"},
        {{1}, "65280"},
        {{3}, "536870912"},
        {{53}, "Courier New"},
        {{45, 46, 47, 48, 49}, "Tahoma"},
        {{44}, "-1"},
    };
    return writes;
}

QByteArray lines(int count, bool finalBreak)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += "\r\n";
        out += i == 0 ? QByteArray("Skin") : "$00" + QByteArray::number(0x100000 + i, 16).toUpper();
    }
    // An empty document stays empty even when a final break is asked for, because no line exists
    // to end.
    if (finalBreak && count > 0)
        out += "\r\n";
    return out;
}

} // namespace

// Each private slot is one test case. A slot with a _data partner runs once per row that partner
// adds.
class TestEditHistory : public QObject
{
    Q_OBJECT

private slots:
    void undoEverythingGivesBackTheBytes_data();
    void undoEverythingGivesBackTheBytes();
    void textComesBackInItsOwnForm();
    void severalLinesAreOneStep();
    void eachLineItsOwnTextIsOneStep();
    void writeThatChangesNothingKeepsNoStep();
    void newWriteDropsRedo();
    void depthDropsTheOldestStep();
    void defaultDepthHoldsAHundredSteps();
    void nothingToUndoOrRedo();
    void appendUndoneKeepsLaterOutsideWrites();
    void clearForgetsEverything();
};

void TestEditHistory::undoEverythingGivesBackTheBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("defaults") << SkinDocument::defaults().toFileBytes();
    QByteArray mixed = SkinDocument::defaults().toFileBytes();
    // replace acts on every non-overlapping match. Neighbouring Tahoma lines share their breaks,
    // so only the lines where a match begins become the 5000-character line, which is longer than
    // the 4096 characters a line read returns. The three "$00F7E2CD" colour lines become the same
    // colour in decimal with two leading blanks.
    mixed.replace("$00F7E2CD", "  16245453").replace("\r\nTahoma\r\n", "\r\n" + QByteArray(5000, 'w') + "\r\n");
    QTest::newRow("mixed forms, a 5000-character font line") << mixed;
    QTest::newRow("46 lines ending with a break") << lines(46, true);
    QTest::newRow("46 lines without a final break") << lines(46, false);
    QTest::newRow("3 lines ending with a break") << lines(3, true);
    // CR, LF and CRLF each end a line, and an empty line follows, so undo must bring back these
    // mixed break forms byte for byte.
    QTest::newRow("lone line breaks") << QByteArray("a\rb\nc\r\n\r\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("70 lines") << lines(70, true);
}

// Runs the whole script, then undoes every kept step and redoes it again, comparing the document
// with the state saved after each step. The opened copy stays untouched as the reference for the
// final checks.
void TestEditHistory::undoEverythingGivesBackTheBytes()
{
    QFETCH(QByteArray, file);
    const SkinDocument opened = SkinDocument::fromFileBytes(file);
    SkinDocument doc = opened;
    EditHistory history;

    // The states after each step, to check every undo and redo on the way.
    std::vector<SkinDocument> states = {doc};
    for (const Write &write : script()) {
        // An empty result means no step was kept, so there is no new state to record for undo to
        // return to.
        if (!history.write(doc, write.lines, write.text).empty())
            states.push_back(doc);
    }
    QCOMPARE(history.undoCount(), int(states.size()) - 1);
    // If any step was kept, the document must differ from the opened one.
    QVERIFY(doc != opened || states.size() == 1);

    // states always holds the opened document, so size() - 1 cannot wrap. Undo i returns the state
    // saved before step i.
    for (size_t i = states.size() - 1; i > 0; --i) {
        QVERIFY(!history.undo(doc).empty());
        QVERIFY2(doc == states[i - 1], qPrintable(QString("undo to state %1").arg(i - 1)));
    }
    QVERIFY(!history.canUndo());
    QVERIFY(doc == opened);
    // Besides equality of the documents, the written bytes must match, covering break forms and
    // the final break.
    QCOMPARE(doc.toFileBytes(), opened.toFileBytes());

    for (size_t i = 1; i < states.size(); ++i) {
        QVERIFY(!history.redo(doc).empty());
        QVERIFY2(doc == states[i], qPrintable(QString("redo to state %1").arg(i)));
    }
    QVERIFY(!history.canRedo());
}

// Writing a colour's decimal form over its hex form counts as a change, and undo restores the hex
// text, not an equivalent value.
void TestEditHistory::textComesBackInItsOwnForm()
{
    SkinDocument doc = SkinDocument::defaults();
    EditHistory history;
    // The same colour in decimal is still another text.
    QCOMPARE(history.write(doc, {1}, "16245453"), std::vector<int>{1});
    QCOMPARE(doc.lineText(1), QString("16245453"));
    QCOMPARE(history.undo(doc), std::vector<int>{1});
    QCOMPARE(doc.lineText(1), QString("$00F7E2CD"));
    QCOMPARE(history.redo(doc), std::vector<int>{1});
    QCOMPARE(doc.lineText(1), QString("16245453"));
}

void TestEditHistory::severalLinesAreOneStep()
{
    SkinDocument doc = SkinDocument::defaults();
    doc.setLine(46, u"Arial");
    doc.setLine(48, u"Verdana");
    const SkinDocument before = doc;
    EditHistory history;
    // Line 45 to 49 held Tahoma, Arial, Tahoma, Verdana, Tahoma: three of them change.
    QCOMPARE(history.write(doc, {45, 46, 47, 48, 49}, "Tahoma"), (std::vector<int>{46, 48}));
    // Every line held Tahoma after the first write, so all five change here.
    QCOMPARE(history.write(doc, {45, 46, 47, 48, 49}, "Courier New"), (std::vector<int>{45, 46, 47, 48, 49}));
    QCOMPARE(history.undoCount(), 2);
    QCOMPARE(history.undo(doc), (std::vector<int>{45, 46, 47, 48, 49}));
    for (int line = 45; line <= 49; ++line)
        QCOMPARE(doc.lineText(line), QString("Tahoma"));
    QCOMPARE(history.undo(doc), (std::vector<int>{46, 48}));
    QVERIFY(doc == before);
}

void TestEditHistory::eachLineItsOwnTextIsOneStep()
{
    SkinDocument doc = SkinDocument::defaults();
    doc.setLine(33, u"  16743477");
    const SkinDocument before = doc;
    EditHistory history;
    // Line 32 is given the text it holds: it is not part of the step.
    const std::vector<EditHistory::LineText> texts = {
        {33, "$00A23B00"}, {32, "$00E75100"}, {37, "11091968"}};
    QCOMPARE(history.write(doc, texts), (std::vector<int>{33, 37}));
    QCOMPARE(doc.lineText(33), QString("$00A23B00"));
    QCOMPARE(doc.lineText(37), QString("11091968"));
    QCOMPARE(history.undoCount(), 1);
    QCOMPARE(history.undo(doc), (std::vector<int>{33, 37}));
    QVERIFY(doc == before);
    QCOMPARE(doc.lineText(33), QString("  16743477"));
    QCOMPARE(history.redo(doc), (std::vector<int>{33, 37}));
    QCOMPARE(doc.lineText(37), QString("11091968"));
    // After redo the document already holds every text, so the same write changes nothing and
    // keeps no second step.
    QVERIFY(history.write(doc, texts).empty());
    QCOMPARE(history.undoCount(), 1);
}

void TestEditHistory::writeThatChangesNothingKeepsNoStep()
{
    SkinDocument doc = SkinDocument::defaults();
    EditHistory history;
    QVERIFY(history.write(doc, {2}, "$00F3A080").empty());
    QVERIFY(!history.canUndo());
    // Past the end of a document without a final break nothing is written.
    SkinDocument shortDoc = SkinDocument::fromFileBytes("a\r\nb");
    QVERIFY(history.write(shortDoc, {2, 5}, "255").empty());
    QCOMPARE(shortDoc.toFileBytes(), QByteArray("a\r\nb"));
    QVERIFY(!history.canUndo());

    // Nor does such a write take the redo steps away.
    history.write(doc, {2}, "1");
    history.undo(doc);
    QVERIFY(history.write(doc, {2}, "$00F3A080").empty());
    QVERIFY(history.canRedo());
}

void TestEditHistory::newWriteDropsRedo()
{
    SkinDocument doc = SkinDocument::defaults();
    EditHistory history;
    history.write(doc, {1}, "1");
    history.write(doc, {1}, "2");
    history.undo(doc);
    QVERIFY(history.canRedo());
    history.write(doc, {5}, "3");
    QVERIFY(!history.canRedo());
    QVERIFY(history.redo(doc).empty());
    QCOMPARE(doc.lineText(1), QString("1"));
    QCOMPARE(doc.lineText(5), QString("3"));
    QCOMPARE(history.undoCount(), 2);
}

void TestEditHistory::depthDropsTheOldestStep()
{
    SkinDocument doc = SkinDocument::defaults();
    EditHistory history(3);
    QCOMPARE(history.depth(), 3);
    for (int value = 1; value <= 5; ++value)
        history.write(doc, {7}, QString::number(value));
    QCOMPARE(history.undoCount(), 3);
    while (history.canUndo())
        history.undo(doc);
    QCOMPARE(doc.lineText(7), QString("2"));
    QCOMPARE(history.redoCount(), 3);
}

void TestEditHistory::defaultDepthHoldsAHundredSteps()
{
    SkinDocument doc = SkinDocument::defaults();
    EditHistory history;
    QVERIFY(history.depth() >= 100);
    for (int step = 0; step < 150; ++step)
        history.write(doc, {1 + step % 44}, QString::number(step));
    QCOMPARE(history.undoCount(), 150);
    for (int step = 0; step < 150; ++step)
        QVERIFY(!history.undo(doc).empty());
    QVERIFY(doc == SkinDocument::defaults());
}

// On an empty history, undo and redo return empty lists and leave the document alone.
void TestEditHistory::nothingToUndoOrRedo()
{
    SkinDocument doc = SkinDocument::defaults();
    EditHistory history;
    QVERIFY(!history.canUndo() && !history.canRedo());
    QVERIFY(history.undo(doc).empty());
    QVERIFY(history.redo(doc).empty());
    QVERIFY(doc == SkinDocument::defaults());
}

void TestEditHistory::appendUndoneKeepsLaterOutsideWrites()
{
    const QByteArray file("Old\r\n1\r\n2\r\n");
    SkinDocument doc = SkinDocument::fromFileBytes(file);
    EditHistory history;
    QCOMPARE(history.write(doc, {3}, "255"), std::vector<int>{3});
    QCOMPARE(doc.toFileBytes(), QByteArray("Old\r\n1\r\n2\r\n255"));
    // The skin name is written without the history, as the package builder does.
    doc.setLine(0, u"New");
    history.undo(doc);
    QCOMPARE(doc.toFileBytes(), QByteArray("New\r\n1\r\n2\r\n"));
    QCOMPARE(doc.lineCount(), 3);
    QVERIFY(doc.endsWithBreak());
    history.redo(doc);
    QCOMPARE(doc.toFileBytes(), QByteArray("New\r\n1\r\n2\r\n255"));

    // An appended empty line is a change too.
    SkinDocument other = SkinDocument::fromFileBytes("a\r\n");
    EditHistory second;
    QCOMPARE(second.write(other, {1}, QString()), std::vector<int>{1});
    QCOMPARE(other.toFileBytes(), QByteArray("a\r\n"));
    QCOMPARE(other.lineCount(), 2);
    second.undo(other);
    QCOMPARE(other.lineCount(), 1);
    QVERIFY(other.endsWithBreak());
    second.redo(other);
    QCOMPARE(other.lineCount(), 2);
}

void TestEditHistory::clearForgetsEverything()
{
    SkinDocument doc = SkinDocument::defaults();
    EditHistory history;
    history.write(doc, {1}, "1");
    history.write(doc, {1}, "2");
    history.undo(doc);
    history.clear();
    QVERIFY(!history.canUndo() && !history.canRedo());
    QVERIFY(history.undo(doc).empty());
    QCOMPARE(doc.lineText(1), QString("1"));
}

// Generates a main that runs the tests without creating a Qt application object.
QTEST_APPLESS_MAIN(TestEditHistory)
#include "tst_edithistory.moc"
