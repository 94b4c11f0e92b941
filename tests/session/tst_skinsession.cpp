// The skin's life without a window: New, Open, Save, the pickers' choices, undo and redo, what
// counts as saved, and the one change signal that the pickers and the preview follow.
#include "EditorSettings.h"
#include "PlatformError.h"
#include "SkinSession.h"
#include "SkinSlots.h"
#include "TestFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace vsc;

// Registers SkinChange with Qt's meta-type system. QSignalSpy can then keep the documentChanged
// argument as a QVariant, and lastChange can read it back with value<SkinChange>().
Q_DECLARE_METATYPE(vsc::SkinChange)

namespace {

// Each test builds its own Fixture. Members are built in declaration order, so both temporary
// folders exist before the session takes the skins path. The spy connects only once the session
// exists, and it records every change from then on.
struct Fixture
{
    QTemporaryDir skins;
    QTemporaryDir files;
    // The skins path is passed with a trailing slash. The tests later expect folders such as
    // Skins/NewSkin and Skins/five.vrk below it.
    SkinSession session{skins.path() + "/"};
    // Every documentChanged emission is kept here. Tests compare its count to tell whether an
    // action announced a document change at all.
    QSignalSpy changes{&session, &SkinSession::documentChanged};

    // Returns the full path of the written file, or an empty QString when writeBytes reports
    // failure.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = files.filePath(name);
        return writeBytes(path, bytes) ? path : QString();
    }
    // Reads the SkinChange passed as the first argument of the latest emission. constLast needs a
    // non-empty spy, so it is only called after a change is known to have been emitted.
    SkinChange lastChange() const { return changes.constLast().at(0).value<SkinChange>(); }
};

QByteArray defaultsWith(const std::vector<std::pair<int, QByteArray>> &lines, int count = SkinLineCount)
{
    QByteArray out;
    for (int line = 0; line < count; ++line) {
        QByteArray text = SkinDocument::defaults().lineText(line).toLatin1();
        for (const auto &[at, replacement] : lines)
            if (at == line)
                text = replacement;
        out += text + "\r\n";
    }
    return out;
}

std::vector<int> allLines(int count)
{
    std::vector<int> lines;
    for (int line = 0; line < count; ++line)
        lines.push_back(line);
    return lines;
}

} // namespace

class TestSkinSession : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test, so the meta-type is known before a spy first records
    // documentChanged.
    void initTestCase() { qRegisterMetaType<SkinChange>(); }
    void startsWithTheDefaultsSaved();
    void openWritesBackTheColoursThePickersShowedOtherwise_data();
    void openWritesBackTheColoursThePickersShowedOtherwise();
    void openOfAFileThatCannotBeReadChangesNothing();
    void newAndOpenAreOneStepEachWithTheirNames();
    void pickedColourIsOneStepOnce();
    void colourForAMissingLineIsLostAndSaysSo();
    void mainFontWritesFiveLines();
    void everyWriterIsToldOnce_data();
    void everyWriterIsToldOnce();
    void undoOfALongerSkinListsTheTablesLines();
    void unsavedWorkAndWhatSaveLeaves();
    void saveFailureKeepsTheWorkUnsaved();
    void restoreIsOneUnsavedStep();
    void restoreOfADamagedPictureChangesNothing();
    void locksOfColourLinesOnly();
    void locksLastWhileTheSkinIsEdited_data();
    void locksLastWhileTheSkinIsEdited();
    void designedSkinBringsItsPictureInOneStep();
};

void TestSkinSession::startsWithTheDefaultsSaved()
{
    Fixture f;
    QVERIFY(f.session.document() == SkinDocument::defaults());
    QCOMPARE(f.session.skinFileName(), QString("NewSkin.vrk"));
    QVERIFY(f.session.skinFile().isEmpty());
    QVERIFY(!f.session.hasUnsavedWork());
    QVERIFY(!f.session.hasOpened());
    QVERIFY(!f.session.history().canUndo());
    QVERIFY(QFileInfo(f.skins.filePath("Skins/NewSkin")).isDir());
    for (int line = FirstColourLine; line <= LastColourLine; ++line)
        QCOMPARE(f.session.shownColour(line), slotDefaultColor(line));
    QCOMPARE(f.session.shownColour(0), 0);
    QCOMPARE(f.session.shownColour(59), 0);
}

// What a colour picker showed before decides whether Open writes the line back in decimal:
// only a colour that differs comes back in the picker's form.
void TestSkinSession::openWritesBackTheColoursThePickersShowedOtherwise_data()
{
    const QByteArray shown = SkinDocument::defaults().lineText(15).toLatin1();   // what its picker shows
    QTest::addColumn<QByteArray>("fileText");    // of line 15
    QTest::addColumn<QString>("expected");
    // The file holds exactly the hexadecimal text the picker shows, so Open leaves it as written.
    QTest::newRow("the colour shown, in hexadecimal") << shown << QString::fromLatin1(shown);
    // The same value written in decimal also keeps its decimal text.
    QTest::newRow("the colour shown, in decimal")
        << QByteArray::number(slotDefaultColor(15)) << QString::number(slotDefaultColor(15));
    // $000000FF is 255, which is not the shown colour, so the line comes back in decimal as "255".
    QTest::newRow("another colour, in hexadecimal") << QByteArray("$000000FF") << QString("255");
    QTest::newRow("another colour, in decimal") << QByteArray("255") << QString("255");
    // Text that does not parse as a colour is left as it stands.
    QTest::newRow("letters") << QByteArray("abc") << QString("abc");
}

void TestSkinSession::openWritesBackTheColoursThePickersShowedOtherwise()
{
    QFETCH(QByteArray, fileText);
    QFETCH(QString, expected);
    Fixture f;
    f.session.open(f.write("a.vrk", defaultsWith({{15, fileText}})));
    QCOMPARE(f.session.document().lineText(15), expected);
    // The shown colour follows the line text. It is the parsed value when the text parses, and
    // otherwise the slot default; for "abc" that gives slotDefaultColor(15).
    QCOMPARE(f.session.shownColour(15), tryParseColor(expected).value_or(slotDefaultColor(15)));
    // What Open wrote back counts as saved: it is the skin as the editor holds it.
    QVERIFY(!f.session.hasUnsavedWork());
    QVERIFY(f.session.hasOpened());
    QVERIFY(f.lastChange().wholeSkin);
}

void TestSkinSession::openOfAFileThatCannotBeReadChangesNothing()
{
    Fixture f;
    const QString gone = f.files.filePath("gone.vrk");
    // An unreadable file throws PlatformError before anything changes. No signal is sent, no undo
    // step is made, and hasOpened stays false.
    QVERIFY_THROWS_EXCEPTION(PlatformError, f.session.open(gone));
    QVERIFY(f.session.document() == SkinDocument::defaults());
    QCOMPARE(f.changes.count(), 0);
    QVERIFY(!f.session.history().canUndo());
    QVERIFY(!f.session.hasOpened());
}

void TestSkinSession::newAndOpenAreOneStepEachWithTheirNames()
{
    Fixture f;
    const QString red = f.write("red.vrk", defaultsWith({{1, "255"}}));
    f.session.open(red);
    f.session.pickColour(2, 0x00FF00);
    f.session.newSkin();
    QCOMPARE(f.session.skinFileName(), QString("NewSkin.vrk"));
    QVERIFY(f.session.skinFile().isEmpty());
    QVERIFY(f.session.background().isEmpty());
    // The pickers showed red and green: New wrote their defaults back in decimal.
    QCOMPARE(f.session.document().lineText(1), QString::number(slotDefaultColor(1)));
    QCOMPARE(f.session.document().lineText(2), QString::number(slotDefaultColor(2)));
    QCOMPARE(f.session.document().lineText(3), SkinDocument::defaults().lineText(3));
    // New lists every line of the table in its change and marks itself whole-skin.
    QCOMPARE(f.lastChange().lines, allLines(SkinLineCount));
    QVERIFY(f.lastChange().wholeSkin);

    // Undoing New restores the opened path as both file name and file, along with the green pick.
    // The change this undo sends is not whole-skin.
    f.session.undo();
    QCOMPARE(f.session.skinFileName(), red);
    QCOMPARE(f.session.skinFile(), red);
    QCOMPARE(f.session.document().lineText(2), QString::number(0x00FF00));
    QVERIFY(!f.lastChange().wholeSkin);
    // Two more undos take back the pick and then the Open, leaving the defaults with no step left.
    // Redo of the Open brings the path back.
    f.session.undo();
    f.session.undo();
    QVERIFY(f.session.document() == SkinDocument::defaults());
    QCOMPARE(f.session.skinFileName(), QString("NewSkin.vrk"));
    QVERIFY(!f.session.history().canUndo());
    f.session.redo();
    QCOMPARE(f.session.skinFile(), red);
}

void TestSkinSession::pickedColourIsOneStepOnce()
{
    Fixture f;
    // Picking the colour the picker already shows makes no change and no undo step.
    f.session.pickColour(20, slotDefaultColor(20));
    QCOMPARE(f.changes.count(), 0);
    QVERIFY(!f.session.history().canUndo());

    // A different value is written as the decimal text "255" in a single step.
    f.session.pickColour(20, 255);
    QCOMPARE(f.changes.count(), 1);
    QCOMPARE(f.lastChange().lines, std::vector<int>{20});
    QCOMPARE(f.session.document().lineText(20), QString("255"));
    QCOMPARE(f.session.history().undoCount(), 1);
    // The picker set back to what it shows, as following the document does: no second step.
    f.session.pickColour(20, 255);
    QCOMPARE(f.changes.count(), 1);
    QCOMPARE(f.session.history().undoCount(), 1);
}

void TestSkinSession::colourForAMissingLineIsLostAndSaysSo()
{
    Fixture f;
    f.session.open(f.write("short.vrk", defaultsWith({}, 40)));
    const int changes = f.changes.count();
    // Picking a colour for the missing line throws PlatformError. The document keeps 40 lines and
    // no change is announced.
    QVERIFY_THROWS_EXCEPTION(PlatformError, f.session.pickColour(42, 0x00FF00));
    QCOMPARE(f.session.document().lineCount(), 40);
    QCOMPARE(f.changes.count(), changes);
    // The picker shows what was chosen, so the same choice again is no new attempt.
    QCOMPARE(f.session.shownColour(42), 0x00FF00);
}

void TestSkinSession::mainFontWritesFiveLines()
{
    Fixture f;
    f.session.pickFont(1, "DejaVu Serif");
    QCOMPARE(f.changes.count(), 1);
    QCOMPARE(f.lastChange().lines, (std::vector<int>{45, 46, 47, 48, 49}));
    QCOMPARE(f.session.history().undoCount(), 1);
    f.session.pickFont(5, "DejaVu Serif");
    QCOMPARE(f.lastChange().lines, std::vector<int>{53});
    // fontPickerOf maps a line back to its picker: 49 to 1 and 58 to 10. Lines outside those
    // ranges, such as 44 and 59, give 0.
    QCOMPARE(SkinSession::fontPickerOf(49), 1);
    QCOMPARE(SkinSession::fontPickerOf(58), 10);
    QCOMPARE(SkinSession::fontPickerOf(44), 0);
    QCOMPARE(SkinSession::fontPickerOf(59), 0);
}

// Each way the document or picture can be written. The data rows pair each one with the lines its
// change should list.
enum class Writer { DirectLine, Lines, Undo, Redo, Picture, DesignedSkin };
// Declared as a meta-type so QTest::addColumn and QFETCH can hold a Writer in test data.
Q_DECLARE_METATYPE(Writer)

void TestSkinSession::everyWriterIsToldOnce_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<std::vector<int>>("lines");   // empty: no document change
    QTest::newRow("a line written directly") << Writer::DirectLine << std::vector<int>{7};
    QTest::newRow("several lines as one step") << Writer::Lines << std::vector<int>{3, 9, 30};
    QTest::newRow("undo") << Writer::Undo << std::vector<int>{3, 9, 30};
    QTest::newRow("redo") << Writer::Redo << std::vector<int>{3, 9, 30};
    // Clearing the picture writes no line, so no documentChanged is expected, yet workChanged
    // still fires once.
    QTest::newRow("a picture") << Writer::Picture << std::vector<int>{};
    QTest::newRow("a designed skin with its picture") << Writer::DesignedSkin << std::vector<int>{3, 9, 30};
}

void TestSkinSession::everyWriterIsToldOnce()
{
    QFETCH(Writer, writer);
    QFETCH(std::vector<int>, lines);
    Fixture f;
    // For undo and redo, a step is written first (and undone, for redo). The spies are cleared
    // afterwards, so only the writer under test is counted.
    if (writer == Writer::Undo || writer == Writer::Redo) {
        // The lines are given as 30, 9, 3, but every expected change lists them ascending as {3,
        // 9, 30}.
        f.session.writeLines({{30, "1"}, {9, "2"}, {3, "3"}});
        if (writer == Writer::Redo)
            f.session.undo();
    }
    f.changes.clear();
    QSignalSpy work(&f.session, &SkinSession::workChanged);
    switch (writer) {
    // Writing through document() directly, without a session method, still produces exactly one
    // documentChanged.
    case Writer::DirectLine: f.session.document().setLine(7, u"123"); break;
    case Writer::Lines: f.session.writeLines({{30, "1"}, {9, "2"}, {3, "3"}}); break;
    case Writer::Undo: f.session.undo(); break;
    case Writer::Redo: f.session.redo(); break;
    case Writer::Picture: f.session.clearPicture(); break;
    case Writer::DesignedSkin: f.session.writeDesignedSkin({{30, "1"}, {9, "2"}, {3, "3"}}, Picture()); break;
    }
    QCOMPARE(f.changes.count(), lines.empty() ? 0 : 1);
    if (!lines.empty())
        QCOMPARE(f.lastChange().lines, lines);
    QCOMPARE(work.count(), 1);
    // Undoing the only step returns to the saved defaults, so Undo is the one writer allowed to
    // leave nothing unsaved.
    QVERIFY(f.session.hasUnsavedWork() || writer == Writer::Undo);
}

// A skin of one more line than the table: an undo of its Open names the table's lines, and
// nothing reads the table for the line past it.
void TestSkinSession::undoOfALongerSkinListsTheTablesLines()
{
    Fixture f;
    // The extra CRLF gives the skin SkinLineCount + 1 lines.
    f.session.open(f.write("long.vrk", defaultsWith({}) + "\r\n"));
    QCOMPARE(f.session.document().lineCount(), SkinLineCount + 1);
    f.session.undo();
    QCOMPARE(f.lastChange().lines, allLines(SkinLineCount));
    f.session.redo();
    QCOMPARE(f.lastChange().lines, allLines(SkinLineCount));
    // Written by itself, the line past the table is told.
    f.session.document().setLine(SkinLineCount, u"more");
    QCOMPARE(f.lastChange().lines, std::vector<int>{SkinLineCount});
    // No slot exists past the table. The shown colour is 0, findSkinSlot returns nullptr, and
    // skinSlot throws std::out_of_range.
    QCOMPARE(f.session.shownColour(SkinLineCount), 0);
    QVERIFY(findSkinSlot(SkinLineCount) == nullptr);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, skinSlot(SkinLineCount));
}

void TestSkinSession::unsavedWorkAndWhatSaveLeaves()
{
    Fixture f;
    QSignalSpy saved(&f.session, &SkinSession::savedChanged);
    f.session.pickColour(5, 255);
    QVERIFY(f.session.hasUnsavedWork());
    const QString path = f.files.filePath("five.vrk");
    // Save clears the unsaved state and fires savedChanged once. It takes the path as both file
    // and name, writes exactly toFileBytes, and creates a Skins/five.vrk folder.
    f.session.save(path);
    QVERIFY(!f.session.hasUnsavedWork());
    QCOMPARE(saved.count(), 1);
    QCOMPARE(f.session.skinFile(), path);
    QCOMPARE(f.session.skinFileName(), path);
    QCOMPARE(readBytes(path), f.session.document().toFileBytes());
    QVERIFY(f.session.savedDocument() == f.session.document());
    QVERIFY(QFileInfo(f.skins.filePath("Skins/five.vrk")).isDir());

    // A picture is work too, until it is saved; the document may still be unsaved then.
    f.session.clearPicture();
    QVERIFY(f.session.hasUnsavedWork());
    // Setting the starting gradient back makes the picture count as saved again.
    f.session.setPicture(Picture::startingGradient(), "start.bmp");
    QVERIFY(!f.session.hasUnsavedWork());
    f.session.setPicture(Picture::fromBitmapBytes(Picture::startingGradient().fileBytes()), "other.bmp");
    // pictureSaved marks the newly set picture as saved, so nothing is unsaved afterwards.
    f.session.pictureSaved();
    QVERIFY(!f.session.hasUnsavedWork());
}

void TestSkinSession::saveFailureKeepsTheWorkUnsaved()
{
    Fixture f;
    f.session.pickColour(5, 255);
    QSignalSpy saved(&f.session, &SkinSession::savedChanged);
    // The folder "missing" does not exist, so save throws. No savedChanged fires, skinFile stays
    // empty, and no Skins/five.vrk folder is made.
    QVERIFY_THROWS_EXCEPTION(PlatformError, f.session.save(f.files.filePath("missing/five.vrk")));
    QCOMPARE(saved.count(), 0);
    QVERIFY(f.session.skinFile().isEmpty());
    QVERIFY(!QFileInfo::exists(f.skins.filePath("Skins/five.vrk")));
}

void TestSkinSession::restoreIsOneUnsavedStep()
{
    Fixture f;
    Recovery recovery;
    recovery.skinFileName = f.files.filePath("kept.vrk");
    recovery.document = defaultsWith({{10, "255"}});
    recovery.pictureKind = "empty";
    recovery.pictureName = "gone.bmp";
    // Restore takes the document bytes, the file name and path, and the picture name. The "empty"
    // picture kind leaves the background empty.
    f.session.restore(recovery);
    QCOMPARE(f.session.document().toFileBytes(), recovery.document);
    QCOMPARE(f.session.skinFileName(), recovery.skinFileName);
    QCOMPARE(f.session.skinFile(), recovery.skinFileName);
    QCOMPARE(f.session.pictureName(), QString("gone.bmp"));
    QVERIFY(f.session.background().isEmpty());
    QVERIFY(f.session.hasUnsavedWork());
    QVERIFY(f.lastChange().wholeSkin);
    QCOMPARE(f.session.shownColour(10), 255);
    // One undo returns to the defaults, which count as saved.
    f.session.undo();
    QVERIFY(f.session.document() == SkinDocument::defaults());
    QVERIFY(!f.session.hasUnsavedWork());

    // Work that never had a file keeps none.
    recovery.skinFileName = "NewSkin.vrk";
    // A recovered name of NewSkin.vrk gives an empty skinFile.
    f.session.restore(recovery);
    QVERIFY(f.session.skinFile().isEmpty());
}

void TestSkinSession::restoreOfADamagedPictureChangesNothing()
{
    Fixture f;
    Recovery recovery;
    recovery.skinFileName = "NewSkin.vrk";
    recovery.document = defaultsWith({{10, "255"}});
    recovery.pictureKind = "bitmap";
    recovery.picture = "BM but not a bitmap";
    // A bitmap that does not decode makes restore throw. The document and the change count stay
    // untouched.
    QVERIFY_THROWS_EXCEPTION(PlatformError, f.session.restore(recovery));
    QVERIFY(f.session.document() == SkinDocument::defaults());
    QCOMPARE(f.changes.count(), 0);
}

void TestSkinSession::locksOfColourLinesOnly()
{
    Fixture f;
    QSignalSpy locks(&f.session, &SkinSession::locksChanged);
    // Only colour lines can be locked, so 0, 45, 59 and -1 are ignored.
    for (int line : {0, 45, 59, -1})
        f.session.setLocked(line, true);
    QVERIFY(f.session.lockedLines().empty());
    f.session.setLocked(32, true);
    f.session.setLocked(20, true);
    f.session.setLocked(32, true);   // again: nothing
    f.session.setLocked(44, false);
    // lockedLines comes back ascending even though 32 was locked before 20.
    QCOMPARE(f.session.lockedLines(), (std::vector<int>{20, 32}));
    // Only the two real changes signal. Locking 32 again and unlocking 44, which was never locked,
    // send nothing.
    QCOMPARE(locks.count(), 2);
    // No part of the skin: the document and what counts as saved stay.
    QVERIFY(!f.session.hasUnsavedWork());
    QCOMPARE(f.changes.count(), 0);
    f.session.setLocked(20, false);
    QCOMPARE(f.session.lockedLines(), std::vector<int>{32});
    QCOMPARE(locks.count(), 3);
}

// Locks belong to the skin being edited: what edits it keeps them, what puts another skin in
// place ends them.
void TestSkinSession::locksLastWhileTheSkinIsEdited_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a colour picked") << "pick" << true;
    QTest::newRow("undo and redo") << "undo" << true;
    QTest::newRow("save") << "save" << true;
    QTest::newRow("a designed skin") << "design" << true;
    QTest::newRow("open of a file that cannot be read") << "open missing" << true;
    QTest::newRow("new") << "new" << false;
    QTest::newRow("open") << "open" << false;
    QTest::newRow("a restored recovery") << "restore" << false;
}

void TestSkinSession::locksLastWhileTheSkinIsEdited()
{
    QFETCH(QString, action);
    QFETCH(bool, kept);
    Fixture f;
    const QString other = f.write("other.vrk", defaultsWith({{20, "255"}}));
    // The lock is set before the spy exists, so only the action under test is counted.
    f.session.setLocked(20, true);
    QSignalSpy locks(&f.session, &SkinSession::locksChanged);
    if (action == "pick") {
        f.session.pickColour(20, 0x123456);
    } else if (action == "undo") {
        f.session.pickColour(20, 0x123456);
        f.session.undo();
        f.session.redo();
    } else if (action == "save") {
        f.session.save(f.files.filePath("saved.vrk"));
    } else if (action == "design") {
        // The designed skin keeps the current background, so only its line write is tested.
        f.session.writeDesignedSkin({{21, "$00000000"}}, f.session.background());
    } else if (action == "open missing") {
        QVERIFY_THROWS_EXCEPTION(PlatformError, f.session.open(f.files.filePath("missing.vrk")));
    } else if (action == "new") {
        f.session.newSkin();
    } else if (action == "open") {
        f.session.open(other);
    } else {
        Recovery recovery;
        recovery.skinFileName = other;
        recovery.document = readBytes(other);
        f.session.restore(recovery);
    }
    QCOMPARE(f.session.isLocked(20), kept);
    // A kept lock sends no locksChanged, and an ended lock sends exactly one.
    QCOMPARE(locks.count(), kept ? 0 : 1);
}

// A generated or imported skin comes with its toolbar picture: a loaded picture gives way to
// it, and an undo gives both back.
void TestSkinSession::designedSkinBringsItsPictureInOneStep()
{
    Fixture f;
    // The loaded picture is rebuilt from the gradient's bytes, so it is a different object from
    // the picture made below.
    const Picture loaded = Picture::fromBitmapBytes(Picture::startingGradient().fileBytes());
    f.session.setPicture(loaded, "mine.bmp");
    QSignalSpy pictures(&f.session, &SkinSession::pictureChanged);
    const Picture made = Picture::verticalGradient(std::vector<QRgb>(25, 0x336699), 25);
    // The lines and the picture go in as one undo step with one pictureChanged.
    f.session.writeDesignedSkin({{20, "$00112233"}, {31, "$00FFFFFF"}}, made);
    QCOMPARE(f.session.history().undoCount(), 1);
    QCOMPARE(f.session.background().fileBytes(), made.fileBytes());
    // The designed picture has no name, so the loaded picture's name is cleared.
    QVERIFY(f.session.pictureName().isEmpty());
    QCOMPARE(f.session.document().line(20), QString("$00112233"));
    QCOMPARE(pictures.count(), 1);

    f.session.undo();
    QVERIFY(f.session.document() == SkinDocument::defaults());
    // Undo restores both the loaded picture's bytes and its name.
    QCOMPARE(f.session.background().fileBytes(), loaded.fileBytes());
    QCOMPARE(f.session.pictureName(), QString("mine.bmp"));
    f.session.redo();
    QCOMPARE(f.session.document().line(31), QString("$00FFFFFF"));
    QCOMPARE(f.session.background().fileBytes(), made.fileBytes());

    // The same skin and picture again: no step.
    f.session.writeDesignedSkin({{20, "$00112233"}}, made);
    QCOMPARE(f.session.history().undoCount(), 1);
}

// Runs the tests under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestSkinSession)
#include "tst_skinsession.moc"
