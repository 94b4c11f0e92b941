/*
 * Checks SkinDocument, a list of text lines read from and written to skin files, together with the
 * 59-entry slot table that gives each line its kind, picker and label. Bytes are split on CR, LF
 * or CRLF, stop at a NUL, and are written back with CRLF while keeping whether the file ended with
 * a break. Text passes through the Windows-1251 code page. Loading and saving report failures as
 * PlatformError with set messages and leave existing files and documents as they were. setLine
 * writes only within the document or just past a final break. A change listener belongs to one
 * object and is told about each real change.
 */
#include "AnsiCodec.h"
#include "PlatformError.h"
#include "SkinDocument.h"
#include "SkinSlots.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <sys/stat.h>
#include <QtTest>

using namespace vsc;

namespace {

// Each line "lineN" ends with CRLF, so the document has a final break.
QByteArray linesCrLf(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += "line" + QByteArray::number(i) + "\r\n";
    return out;
}

// The document New starts from, line by line.
const char *const kDefaultLines[] = {
    "NewSkin", "$00F7E2CD", "$00F3A080", "$00DBFBFF", "$005FC8FB", "$00BBE2EA",
    "$00389FDD", "$002D9600", "$00FFDBBC", "$00F2C0A4", "$006F2F0C", "$00D0835C",
    "$00903B09", "$00B78676", "$00A03D09", "$00F7E2CD", "$00FF8000", "$00F7E2CD",
    "$00F3A080", "$00F7DFD6", "$00F7DFD6", "$00FCFCFC", "$00D9C1BB", "$00C47235",
    "$00D8ACB0", "$00494949", "$00FCFCFC", "$00F8EDC5", "$00F7D7C6", "$00D0835C",
    "$00903B09", "$00040404", "$00E75100", "$00FF7C35", "$00FFB062", "$00FF9122",
    "$00FF3E3E", "$00F9A800", "$00FF860D", "$00060606", "$00FEDF81", "$00E75100",
    "$0031D329", "$00ADEFAD", "$008C8C8C", "Tahoma", "Tahoma", "Tahoma",
    "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma",
    "Tahoma", "Tahoma", "Tahoma", "Tahoma", "Tahoma",
};

// What a document's listener was told: each line with the text it then held.
struct Heard
{
    // Each notice is recorded as "line:text". A line of -1 means the whole document was replaced,
    // and it is recorded with the line count instead.
    QStringList calls;
    void listenTo(SkinDocument &doc)
    {
        // The lambda keeps references to this Heard and to doc, so both must outlive the
        // document's use of the listener.
        doc.setChangeListener([this, &doc](int line) {
            calls << QStringLiteral("%1:%2").arg(line).arg(line < 0 ? QString::number(doc.lineCount())
                                                                    : doc.lineText(line));
        });
    }
};

} // namespace

class TestSkinDocument : public QObject
{
    Q_OBJECT

private slots:
    void slotTable();
    void defaultsWrittenAndReadBack();
    void defaultLines_data();
    void defaultLines();
    void parseLineBreaks_data();
    void parseLineBreaks();
    void shortDocumentReadsAndWrites();
    void emptyDocumentWrites();
    void longDocumentKeptWhole();
    void lineReadIsCappedAt4096();
    void windows1251RoundTrip();
    void loadMissingFileKeepsDocument();
    void loadFolderFails();
    void saveToMissingFolderFails();
    void failedSaveKeepsOldFile();
    void saveRefusesWhatWindows1251CannotHold_data();
    void saveRefusesWhatWindows1251CannotHold();
    void bigInputs();
    void writesAnnounceChangedLines_data();
    void writesAnnounceChangedLines();
    void listenerStaysWithTheObject();
};

void TestSkinDocument::slotTable()
{
    const auto &table = skinSlots();
    QCOMPARE(int(table.size()), 59);
    QSet<QString> pickers;
    QSet<QString> labels;
    for (int i = 0; i < 59; ++i) {
        QCOMPARE(table[size_t(i)].line, i);
        if (i >= 1 && i <= 44) {
            QCOMPARE(table[size_t(i)].kind, SlotKind::Colour);
            pickers.insert(QString::fromUtf8(table[size_t(i)].picker));
            labels.insert(QString::fromUtf8(table[size_t(i)].labelName));
        }
    }
    // 44 colour pickers, numbered 1 to 45 without 44.
    QCOMPARE(pickers.size(), 44);
    QVERIFY(!pickers.contains("JvOfficeColorButton44"));
    QCOMPARE(QString::fromUtf8(skinSlot(31).picker), QString("JvOfficeColorButton45"));
    QCOMPARE(QString::fromUtf8(skinSlot(32).picker), QString("JvOfficeColorButton31"));
    QCOMPARE(QString::fromUtf8(skinSlot(44).picker), QString("JvOfficeColorButton43"));
    QCOMPARE(labels.size(), 44);
    for (int line = 45; line <= 49; ++line)
        QCOMPARE(QString::fromUtf8(skinSlot(line).picker), QString("JvFontComboBox1"));
    QCOMPARE(QString::fromUtf8(skinSlot(58).picker), QString("JvFontComboBox10"));
    QCOMPARE(QString::fromUtf8(skinSlot(15).label), QString::fromUtf8("Цвет панели и осн. цвет (начало) "));
}

// The defaults have 59 lines with a final break, so the saved file holds 59 CRLFs. Loading it back
// gives an equal document.
void TestSkinDocument::defaultsWrittenAndReadBack()
{
    const SkinDocument &defaults = SkinDocument::defaults();
    QCOMPARE(defaults.lineCount(), 59);
    QVERIFY(defaults.endsWithBreak());
    QCOMPARE(defaults.lineText(0), QString("NewSkin"));
    QCOMPARE(defaults.lineText(1), QString("$00F7E2CD"));
    QCOMPARE(defaults.lineText(44), QString("$008C8C8C"));
    for (int i = 45; i <= 58; ++i)
        QCOMPARE(defaults.lineText(i), QString("Tahoma"));

    QTemporaryDir dir;
    const QString path = dir.filePath("a.vrk");
    defaults.saveToFile(path);
    const QByteArray bytes = readBytes(path);
    QCOMPARE(bytes.count("\r\n"), 59);
    QVERIFY(bytes.endsWith("Tahoma\r\n"));
    QVERIFY(bytes.startsWith("NewSkin\r\n$00F7E2CD\r\n$00F3A080\r\n"));

    SkinDocument loaded;
    loaded.loadFromFile(path);
    QVERIFY(loaded == defaults);
}

void TestSkinDocument::defaultLines_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    // Guards the table above against losing or gaining a line.
    QCOMPARE(int(std::size(kDefaultLines)), 59);
    for (int line = 0; line < int(std::size(kDefaultLines)); ++line)
        QTest::addRow("line %d", line) << line << QString::fromLatin1(kDefaultLines[line]);
}

void TestSkinDocument::defaultLines()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QCOMPARE(SkinDocument::defaults().lineText(line), text);
    // Splitting the bytes at '\n' leaves each line's '\r' at its end, so line n of the file is its
    // text plus '\r'.
    QCOMPARE(SkinDocument::defaults().toFileBytes().split('\n').at(line), text.toLatin1() + '\r');
}

// Only CR followed by LF forms one break, so "\n\r" is two breaks with an empty line between them.
// A NUL ends the text: nothing from it on is read, not even a break before it. Output always uses
// CRLF, with a final break only if the input had one.
void TestSkinDocument::parseLineBreaks_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("finalBreak");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"} << true << QByteArray("a\r\nb\r\n");
    QTest::newRow("lf only") << QByteArray("a\nb\n") << QStringList{"a", "b"} << true << QByteArray("a\r\nb\r\n");
    QTest::newRow("lone cr") << QByteArray("a\rb\r") << QStringList{"a", "b"} << true << QByteArray("a\r\nb\r\n");
    QTest::newRow("lf then cr is two") << QByteArray("a\n\rb") << QStringList{"a", "", "b"} << false << QByteArray("a\r\n\r\nb");
    QTest::newRow("no final break") << QByteArray("a\r\nb") << QStringList{"a", "b"} << false << QByteArray("a\r\nb");
    QTest::newRow("letter and empty line") << QByteArray("x\r\n\r\n") << QStringList{"x", ""} << true << QByteArray("x\r\n\r\n");
    QTest::newRow("empty middle line") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"} << true << QByteArray("a\r\n\r\nb\r\n");
    QTest::newRow("empty file") << QByteArray() << QStringList{} << false << QByteArray();
    QTest::newRow("lone break") << QByteArray("\r\n") << QStringList{""} << true << QByteArray("\r\n");
    QTest::newRow("nul ends the text") << QByteArray("a\r\nb\0c\r\nd\r\n", 11) << QStringList{"a", "b"} << false << QByteArray("a\r\nb");
    QTest::newRow("nul first") << QByteArray("\0abc", 4) << QStringList{} << false << QByteArray();
    QTest::newRow("font with spaces") << QByteArray("MS Sans Serif\r\n") << QStringList{"MS Sans Serif"} << true << QByteArray("MS Sans Serif\r\n");
}

void TestSkinDocument::parseLineBreaks()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, lines);
    QFETCH(bool, finalBreak);
    QFETCH(QByteArray, written);

    const SkinDocument doc = SkinDocument::fromFileBytes(input);
    QCOMPARE(doc.lineCount(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(doc.lineText(i), lines[i]);
    QCOMPARE(doc.endsWithBreak(), finalBreak);
    QCOMPARE(doc.toFileBytes(), written);
}

// With a final break, lineText past the end reads as empty. setLine writes only up to index
// lineCount. Writing at lineCount appends a line and removes the final break, so the next index is
// refused. Negative indexes are ignored.
void TestSkinDocument::shortDocumentReadsAndWrites()
{
    SkinDocument doc = SkinDocument::fromFileBytes(linesCrLf(57));
    QCOMPARE(doc.lineCount(), 57);
    QCOMPARE(doc.lineText(57), QString());
    QCOMPARE(doc.lineText(58), QString());

    doc.setLine(58, u"x");   // beyond the length: nothing happens
    QCOMPARE(doc.lineCount(), 57);
    QCOMPARE(doc.toFileBytes(), linesCrLf(57));

    doc.setLine(57, u"tail");   // at the length after a final break: appended
    QCOMPARE(doc.lineCount(), 58);
    QVERIFY(!doc.endsWithBreak());
    QCOMPARE(doc.toFileBytes(), linesCrLf(57) + "tail");

    doc.setLine(58, u"more");   // no final break now: nothing happens
    QCOMPARE(doc.lineCount(), 58);

    doc.setLine(3, u"changed");
    QCOMPARE(doc.lineText(3), QString("changed"));
    QCOMPARE(doc.lineText(4), QString("line4"));
    QCOMPARE(doc.lineText(57), QString("tail"));
    doc.setLine(-1, u"bad");
    QCOMPARE(doc.lineCount(), 58);
}

void TestSkinDocument::emptyDocumentWrites()
{
    SkinDocument doc;
    doc.setLine(1, u"no");
    QCOMPARE(doc.lineCount(), 0);
    doc.setLine(0, u"first");
    QCOMPARE(doc.lineCount(), 1);
    QCOMPARE(doc.toFileBytes(), QByteArray("first"));
    doc.setLine(1, u"second");   // the document ends without a break
    QCOMPARE(doc.lineCount(), 1);
}

// A file longer than the 59 slots keeps all 70 lines through load and save.
void TestSkinDocument::longDocumentKeptWhole()
{
    QTemporaryDir dir;
    const QString in = dir.filePath("in.vrk");
    const QString out = dir.filePath("out.vrk");
    QVERIFY(writeBytes(in, linesCrLf(70)));
    SkinDocument doc;
    doc.loadFromFile(in);
    QCOMPARE(doc.lineCount(), 70);
    doc.saveToFile(out);
    QCOMPARE(readBytes(out), linesCrLf(70));
}

// line() returns at most 4096 characters. wholeLine and the written bytes keep the full 5000.
// Out-of-range indexes give an empty view.
void TestSkinDocument::lineReadIsCappedAt4096()
{
    QByteArray big(5000, 'a');
    big += "\r\nnext\r\n";
    SkinDocument doc = SkinDocument::fromFileBytes(big);
    QCOMPARE(doc.line(0).size(), 4096);
    QCOMPARE(doc.lineText(1), QString("next"));
    // The file keeps the whole line, and so does the whole-line read.
    QCOMPARE(doc.toFileBytes(), big);
    QCOMPARE(doc.wholeLine(0).size(), 5000);
    QCOMPARE(doc.wholeLine(1), QStringView(u"next"));
    QCOMPARE(doc.wholeLine(2), QStringView());
    QCOMPARE(doc.wholeLine(-1), QStringView());
}

// Bytes 1 to 255, without CR and LF, form one line that survives decoding and encoding unchanged.
// Characters outside the code page encode as '?'.
void TestSkinDocument::windows1251RoundTrip()
{
    QByteArray all;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            all.append(char(b));
    }
    all += "\r\n";
    const SkinDocument doc = SkinDocument::fromFileBytes(all);
    QCOMPARE(doc.lineCount(), 1);
    QCOMPARE(doc.toFileBytes(), all);

    QCOMPARE(decodeAnsi(QByteArray("\xCD\xE0\xE4\xEF\xE8\xF1\xE8")), QString::fromUtf8("Надписи"));
    QCOMPARE(decodeAnsi(QByteArray("\xA8\xB8\xB9")), QString::fromUtf8("Ёё№"));
    QCOMPARE(encodeAnsi(QString::fromUtf8("Скин к Vorim")), QByteArray("\xD1\xEA\xE8\xED \xEA Vorim"));
    QCOMPARE(encodeAnsi(QString::fromUtf8("日本")), QByteArray("??"));

    // Where a text stops fitting the code page: every character of its 256 bytes fits.
    QCOMPARE(firstUnencodable(decodeAnsi(all)), qsizetype(-1));
    QCOMPARE(firstUnencodable(u"a?b"), qsizetype(-1));
    QCOMPARE(firstUnencodable(QString::fromUtf8("Ёж 日本")), qsizetype(3));
    QCOMPARE(firstUnencodable(QString::fromUtf8("ok \U0001F600")), qsizetype(3));
}

// The message joins a fixed "Cannot open file" part with the system's error text. The document
// keeps its earlier content when loading fails.
void TestSkinDocument::loadMissingFileKeepsDocument()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("gone.vrk");
    SkinDocument doc = SkinDocument::defaults();
    try {
        doc.loadFromFile(path);
        QFAIL("loading a missing file should fail");
    } catch (const PlatformError &e) {
        QCOMPARE(e.message(), QString("Cannot open file \"%1\". Нет такого файла или папки").arg(path));
    }
    QVERIFY(doc == SkinDocument::defaults());
}

void TestSkinDocument::loadFolderFails()
{
    {
        // A pipe nobody writes to is refused at once instead of waiting for a writer.
        QTemporaryDir dir;
        const QString fifo = dir.filePath("pipe.vrk");
        // mkfifo creates a named pipe with no writer. Opening it for reading could wait for one,
        // which is why the load must fail at once.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        SkinDocument doc;
        QVERIFY_THROWS_EXCEPTION(PlatformError, doc.loadFromFile(fifo));
    }
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("nowhere/x.vrk");
        SkinDocument doc;
        try {
            doc.loadFromFile(path);
            QFAIL("loading from a missing folder should fail");
        } catch (const PlatformError &e) {
            QCOMPARE(e.message(), QString("Cannot open file \"%1\". Нет такого файла или папки").arg(path));
        }
    }
    QTemporaryDir dir;
    SkinDocument doc;
    // A folder path is refused as well.
    QVERIFY_THROWS_EXCEPTION(PlatformError, doc.loadFromFile(dir.path()));
}

// Creating the file fails because its folder is missing, and no file is left at the path.
void TestSkinDocument::saveToMissingFolderFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("no/such/a.vrk");
    try {
        SkinDocument::defaults().saveToFile(path);
        QFAIL("saving into a missing folder should fail");
    } catch (const PlatformError &e) {
        QCOMPARE(e.message(), QString("Cannot create file \"%1\". Нет такого файла или папки").arg(path));
    }
    QVERIFY(!QFile::exists(path));
}

// Saving onto a folder throws. Exactly the two earlier entries remain, hidden ones counted, so no
// partial or temporary file is left behind.
void TestSkinDocument::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.vrk");
    QVERIFY(writeBytes(path, "old\r\n"));
    // A folder in the way of the file cannot be replaced; nothing else in the folder changes.
    const QString folder = dir.filePath("sub.vrk");
    QDir().mkdir(folder);
    QVERIFY_THROWS_EXCEPTION(PlatformError, SkinDocument::defaults().saveToFile(folder));
    QCOMPARE(readBytes(path), QByteArray("old\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);

    // A successful save replaces the content whole.
    SkinDocument::defaults().saveToFile(path);
    QCOMPARE(readBytes(path), SkinDocument::defaults().toFileBytes());
}

// The message names the first character that cannot be written, its code point, the line and that
// line's label, and then the path.
void TestSkinDocument::saveRefusesWhatWindows1251CannotHold_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString tail = QStringLiteral(" нельзя записать в кодировке Windows-1251; файл \"%1\" не записан");
    QTest::newRow("a face named in Chinese") << 52 << QStringLiteral("文泉驿正黑")
                                             << "Символ «文» (U+6587) в строке 52 («XP панели»)" + tail;
    QTest::newRow("a name with a character beyond U+FFFF")
        << 0 << QStringLiteral("Skin \U0001F600") << "Символ «\U0001F600» (U+1F600) в строке 0 («имя скина»)" + tail;
    QTest::newRow("the first of several, on a colour line") << 7 << QStringLiteral("ĀĂ")
                                                            << "Символ «Ā» (U+0100) в строке 7 («Разделитель кнопок»)" + tail;
}

// A refused save leaves the old file and no other file. Then a text that the code page can hold is
// saved and read back unchanged.
void TestSkinDocument::saveRefusesWhatWindows1251CannotHold()
{
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("skin.vrk");
    QVERIFY(writeBytes(path, "old\r\n"));
    SkinDocument document = SkinDocument::defaults();
    document.setLine(line, text);
    try {
        document.saveToFile(path);
        QFAIL("a character the file cannot hold should refuse the save");
    } catch (const PlatformError &e) {
        QCOMPARE(e.message(), message.arg(path));
    }
    QCOMPARE(readBytes(path), QByteArray("old\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // Cyrillic and the code page's other characters are written.
    document.setLine(line, QStringLiteral("Тема №1 «€»"));
    document.saveToFile(path);
    QCOMPARE(SkinDocument::fromFileBytes(readBytes(path)).lineText(line), QStringLiteral("Тема №1 «€»"));
}

// A million LF bytes make a million empty lines. A one-megabyte line reads as 4096 characters but
// is written whole. Pseudo-random bytes must parse, and re-parsing their written form must give
// the same line count, even though lone CR and LF become CRLF.
void TestSkinDocument::bigInputs()
{
    // A million line breaks, a one-megabyte line and random bytes load without trouble.
    const SkinDocument breaks = SkinDocument::fromFileBytes(QByteArray(1000000, '\n'));
    QCOMPARE(breaks.lineCount(), 1000000);
    QCOMPARE(breaks.lineText(999999), QString());

    QByteArray oneLine(1 << 20, 'z');
    const SkinDocument wide = SkinDocument::fromFileBytes(oneLine);
    QCOMPARE(wide.lineCount(), 1);
    QCOMPARE(wide.line(0).size(), 4096);
    QCOMPARE(wide.toFileBytes().size(), oneLine.size());

    QByteArray noise(200000, 0);
    quint32 seed = 12345;
    for (char &c : noise) {
        // Linear congruential step; quint32 arithmetic wraps modulo 2^32, so the sequence is the
        // same on every run.
        seed = seed * 1103515245u + 12345u;
        c = char((seed >> 16) & 0xFF);
        // A NUL would end the text early, so it is replaced with 1.
        if (c == 0)
            c = 1;
    }
    const SkinDocument random = SkinDocument::fromFileBytes(noise);
    QVERIFY(random.lineCount() > 0);
    const SkinDocument again = SkinDocument::fromFileBytes(random.toFileBytes());
    QCOMPARE(again.lineCount(), random.lineCount());
}


// A write is announced once, with the text the line holds by then, and only when it changes the
// text. Same text, past the end, a negative index, or the end of a document without a final break
// are all silent.
void TestSkinDocument::writesAnnounceChangedLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("heard");   // "line:text the line holds when told"

    QTest::newRow("other text") << linesCrLf(3) << 1 << "x" << QStringList{"1:x"};
    QTest::newRow("longer text, last line") << linesCrLf(3) << 2 << "a longer line" << QStringList{"2:a longer line"};
    QTest::newRow("emptied") << linesCrLf(3) << 0 << "" << QStringList{"0:"};
    QTest::newRow("same text") << linesCrLf(3) << 1 << "line1" << QStringList{};
    QTest::newRow("appended after a final break") << linesCrLf(3) << 3 << "tail" << QStringList{"3:tail"};
    QTest::newRow("past the end") << linesCrLf(3) << 4 << "x" << QStringList{};
    QTest::newRow("negative index") << linesCrLf(3) << -1 << "x" << QStringList{};
    QTest::newRow("at the end, no final break") << QByteArray("a\r\nb") << 2 << "c" << QStringList{};
    QTest::newRow("line 0 of an empty document") << QByteArray() << 0 << "first" << QStringList{"0:first"};
    QTest::newRow("line 1 of an empty document") << QByteArray() << 1 << "x" << QStringList{};
}

void TestSkinDocument::writesAnnounceChangedLines()
{
    QFETCH(QByteArray, file);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QStringList, heard);
    SkinDocument doc = SkinDocument::fromFileBytes(file);
    Heard listener;
    listener.listenTo(doc);
    const QByteArray before = doc.toFileBytes();
    doc.setLine(index, text);
    QCOMPARE(listener.calls, heard);
    // Told exactly when the text changed.
    QCOMPARE(doc.toFileBytes() != before, !heard.isEmpty());
}

// The listener belongs to the object it was set on. Copies and moves do not take it, while
// assignment keeps the target's listener and reports the new line count with -1.
void TestSkinDocument::listenerStaysWithTheObject()
{
    SkinDocument doc = SkinDocument::fromFileBytes(linesCrLf(3));
    Heard listener;
    listener.listenTo(doc);

    // Copies and moved-to documents start without it.
    SkinDocument copy = doc;
    copy.setLine(1, u"copy");
    SkinDocument moved = std::move(copy);
    moved.setLine(1, u"moved");
    QCOMPARE(listener.calls, QStringList());
    QCOMPARE(doc.lineText(1), QString("line1"));

    // Assigning a value keeps it and tells it once, after the text is in place.
    doc = SkinDocument::defaults();
    // Reads 59 because Heard asks for lineCount when it is told, after the default lines are in
    // place.
    QCOMPARE(listener.calls, QStringList{"-1:59"});
    doc = moved;
    QCOMPARE(listener.calls, (QStringList{"-1:59", "-1:3"}));
    QCOMPARE(doc.lineText(1), QString("moved"));
    doc.setLine(2, u"kept");
    QCOMPARE(listener.calls.back(), QString("2:kept"));

    // Loading is an assignment; a load that fails changes nothing and tells no one.
    QTemporaryDir dir;
    const QString path = dir.filePath("five.vrk");
    QVERIFY(writeBytes(path, linesCrLf(5)));
    listener.calls.clear();
    // A successful load reports one -1 notice with the new count. A failed one below leaves the
    // list as it was.
    doc.loadFromFile(path);
    QCOMPARE(listener.calls, QStringList{"-1:5"});
    try {
        doc.loadFromFile(dir.filePath("gone.vrk"));
        QFAIL("loading a missing file should fail");
    } catch (const PlatformError &) {
    }
    QCOMPARE(listener.calls, QStringList{"-1:5"});

    // A new listener replaces the old one.
    Heard other;
    other.listenTo(doc);
    doc.setLine(0, u"zero");
    QCOMPARE(listener.calls, QStringList{"-1:5"});
    QCOMPARE(other.calls, QStringList{"0:zero"});
}

QTEST_APPLESS_MAIN(TestSkinDocument)
#include "tst_skindocument.moc"
