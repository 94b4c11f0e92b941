/*
 * Tests the skin checker, which turns a SkinDocument into a list of Finding records, and the
 * writers that print those records as text, JSON, GitHub annotations or terminal-safe strings.
 * Most tests build a skin from the defaults with some lines replaced, using the helper skin. They
 * check it with a checker whose font lookup, twoFaces, knows only a few faces, and compare what
 * describe prints. Lines are set by a 0-based key, but findings name the 1-based file line, so key
 * 33 is reported as s.vrk:34. The short-file, file-reading, JSON, rule-name and escaping tests
 * each exercise one output path on its own.
 */
#include "SkinCheck.h"
#include "SkinDocument.h"
#include "SkinSlots.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include "TestFiles.h"

#include <QtTest>

using namespace vsc;
using Severity = Finding::Severity;

namespace {

// A machine with two faces, the second as long as a face name can be, and a third known by
// a second family name of the first; any other name is drawn in "Fallback Sans".
FontFacts twoFaces(int *lookups = nullptr)
{
    // The lambda holds the counter pointer by value, so every lookup made through this FontFacts
    // counts into the caller's int; with the default null pointer nothing is counted.
    return {[lookups](const QString &name) -> FontMatch {
        if (lookups)
            ++*lookups;
        // Case is ignored when matching, and the list's own spelling is returned, so "tahoma" is
        // found as "Tahoma". The second face is 31 letters long (26 + 5), the length a face name
        // is cut to.
        for (const QString &face : {QStringLiteral("Tahoma"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE")}) {
            if (name.compare(face, Qt::CaseInsensitive) == 0)
                return {face, true};
        }
        // A second family name resolves to the first face and counts as found, so it raises no
        // unknown-face warning.
        if (name.compare(QLatin1String("Tahoma Narrow"), Qt::CaseInsensitive) == 0)
            return {QStringLiteral("Tahoma"), true};
        // Any other name is not found, and "Fallback Sans" is the face the checker quotes as the
        // one drawn instead.
        return {QStringLiteral("Fallback Sans"), false};
    }};
}

// The default skin, whose item and hot-track colours (lines 32 and 33) are light enough to be
// hard to read on three backgrounds, with the item navy and the hot track a lighter blue, so
// that every text reads well and the two stay apart.
const QMap<int, QString> kReadable = {{32, "$00800000"}, {33, "$00C00000"}};

// The default skin with the readable text colours and some lines replaced, cut to lineCount lines.
SkinDocument skin(QMap<int, QString> lines, int lineCount = SkinLineCount)
{
    // A line the caller sets wins over kReadable, because kReadable is only inserted where a key
    // is absent; this lets a row still give key 33 a colour of its own.
    for (auto it = kReadable.begin(); it != kReadable.end(); ++it) {
        if (!lines.contains(it.key()))
            lines.insert(it.key(), it.value());
    }
    // The edited defaults are written out as text and parsed again, so a lineCount below the full
    // count yields a document that looks exactly like a shorter file on disk.
    SkinDocument document = SkinDocument::defaults();
    for (auto it = lines.begin(); it != lines.end(); ++it)
        document.setLine(it.key(), it.value());
    QByteArray bytes;
    // Each line is ended with CRLF; with lineCount 0 the bytes stay empty and the document has no
    // lines at all.
    for (int line = 0; line < lineCount; ++line)
        bytes += document.lineText(line).toUtf8() + "\r\n";
    return SkinDocument::fromFileBytes(bytes);
}

// Renders findings in the form the command line prints, one "file:line: severity: message" line
// each; an empty list gives an empty string, which rows expecting no findings compare against.
QString describe(const std::vector<Finding> &findings)
{
    return QString::fromUtf8(findingsAsText(findings));
}

} // namespace

// Lets QTest data columns hold a SkinDocument by value.
Q_DECLARE_METATYPE(SkinDocument)

class TestSkinCheck : public QObject
{
    Q_OBJECT

private slots:
    void findings_data();
    void findings();
    void shortFileNamesWhatIsMissing_data();
    void shortFileNamesWhatIsMissing();
    void facesAreLookedUpOnceAndOnlyWhenNeeded();
    void unreadableFile();
    void jsonHoldsEveryField();
    void rulesOfEveryKind();
    void githubAnnotations();
    void textEscapesControlCharacters_data();
    void textEscapesControlCharacters();
};

void TestSkinCheck::findings_data()
{
    QTest::addColumn<SkinDocument>("document");
    QTest::addColumn<QString>("expected");

    // With the readable colours in place the defaults produce nothing, so every later row's
    // expected text lists only what its own changes cause.
    QTest::newRow("readable defaults") << skin({}) << QString();
    // Here kReadable is not applied, so the warnings fall on s.vrk:33 and 34, the file lines of
    // keys 32 and 33 that kReadable would replace.
    QTest::newRow("defaults: the hot-track colour on three backgrounds, the item colour on its checked frame")
        << SkinDocument::fromFileBytes(SkinDocument::defaults().toFileBytes())
        << QString("s.vrk:33: warning: \"Цвет элемента\": contrast 3.5:1 with \"Отмеченный объект\" (below 4.5:1): "
                   "the text may be hard to read\n"
                   "s.vrk:34: warning: \"Цвет элем. при наведении\": contrast 2.8:1 with \"Основной цвет\" (below "
                   "4.5:1): the text may be hard to read\n"
                   "s.vrk:34: warning: \"Цвет элем. при наведении\": contrast 3.0:1 with \"Градиент (конец)\" (below "
                   "4.5:1): the text may be hard to read\n"
                   "s.vrk:34: warning: \"Цвет элем. при наведении\": contrast 1.7:1 with \"Фон активной рамки\" "
                   "(below 4.5:1): the text may be hard to read\n");
    // A gradient background is reported once, against whichever end gives the lower ratio.
    QTest::newRow("on a gradient, the worse end is named")
        << skin({{41, "$00FFFFFF"}, {27, "$00000000"}})
        << QString("s.vrk:34: warning: \"Цвет элем. при наведении\": contrast 1.7:1 with \"Градиент (конец)\" (below "
                   "4.5:1): the text may be hard to read\n"
                   "s.vrk:42: warning: \"Цвет заголовка панели\": contrast 1.0:1 with \"Градиент (начало)\" (below "
                   "4.5:1): the text may be hard to read\n");
    // A colour that fails to convert is an error on its own line (key 20 is s.vrk:21), and every
    // contrast pair using it is dropped: of the defaults' three hot-track warnings, the one
    // against "Основной цвет" is gone.
    QTest::newRow("a pair with a colour that does not convert is left out; the marker counts as the default")
        << skin({{20, "bad"}, {33, "$20000000"}})
        << QString("s.vrk:21: error: \"Основной цвет\": 'bad' is not a valid integer value\n"
                   "s.vrk:34: warning: \"Цвет элем. при наведении\": contrast 3.0:1 with \"Градиент (конец)\" (below "
                   "4.5:1): the text may be hard to read\n"
                   "s.vrk:34: warning: \"Цвет элем. при наведении\": contrast 1.7:1 with \"Фон активной рамки\" "
                   "(below 4.5:1): the text may be hard to read\n");
    // The background's label is quoted as the preview shows it, without its trailing blank.
    QTest::newRow("a background named as its label shows, without the label's trailing blank")
        << skin({{15, "$00202020"}})
        << QString("s.vrk:32: warning: \"Цвет шрифта\": contrast 1.2:1 with \"Цвет панели и осн. цвет (начало)\" "
                   "(below 4.5:1): the text may be hard to read\n");
    // This is the same dark body colour as the row before, but with a known face on key 45 that
    // warning is no longer raised.
    QTest::newRow("labels under the tool panel with a main font of their own are not judged on its body")
        << skin({{15, "$00202020"}, {45, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE"}}) << QString();
    // The text here is a fixed colour rather than a skin line, so the finding is placed on the
    // fill's own line (key 37, s.vrk:38).
    QTest::newRow("the menu's black items on a navy selection fill, on the fill's line")
        << skin({{37, "$00800000"}})
        << QString("s.vrk:38: warning: \"Наведенная рамка\": contrast 1.3:1 with the menu items' black text (below "
                   "4.5:1): the text may be hard to read\n");
    // Contrast that only matters under the pointer is reported with severity note rather than
    // warning.
    QTest::newRow("a white caption that reads on a dark header, on the header button's hover face: a note")
        << skin({{31, "$00FFFFFF"}, {15, "$00400000"}, {16, "$00400000"}, {17, "$00400000"}, {18, "$00400000"}})
        << QString("s.vrk:32: note: \"Цвет шрифта\": contrast 1.1:1 with the header button's hover face (below "
                   "4.5:1): the text may be hard to read under the pointer\n");
    // The unknown-flag warning precedes that line's contrast findings. Since the element's own
    // colour is then used, the three ratios match the defaults row.
    QTest::newRow("an unknown flag byte first, then the readability of the colour shown for it")
        << skin({{33, "$12FF7C35"}})
        << QString("s.vrk:34: warning: \"Цвет элем. при наведении\": '$12FF7C35' has the flag byte $12, which the "
                   "preview does not know; it shows the element's own colour there\n"
                   "s.vrk:34: warning: \"Цвет элем. при наведении\": contrast 2.8:1 with \"Основной цвет\" (below "
                   "4.5:1): the text may be hard to read\n"
                   "s.vrk:34: warning: \"Цвет элем. при наведении\": contrast 3.0:1 with \"Градиент (конец)\" (below "
                   "4.5:1): the text may be hard to read\n"
                   "s.vrk:34: warning: \"Цвет элем. при наведении\": contrast 1.7:1 with \"Фон активной рамки\" "
                   "(below 4.5:1): the text may be hard to read\n");
    // Each of these forms converts and raises nothing: leading blanks are allowed, and negative
    // decimal values are accepted.
    QTest::newRow("decimal, blanks before, special values")
        << skin({{1, "16245453"}, {2, "  255"}, {3, "$20000000"}, {4, "$FF00000F"}, {5, "$8000001E"},
                 {6, "$02123456"}, {7, "-16777216"}})
        << QString();
    // Checking continues past the first bad colour. Trailing blanks are rejected although leading
    // ones are not, and both an empty value and a lone "$" fail.
    QTest::newRow("every bad colour, not only the first")
        << skin({{1, "abc"}, {20, " 12 "}, {36, ""}, {44, "$"}})
        << QString("s.vrk:2: error: \"Кнопка (верх)\": 'abc' is not a valid integer value\n"
                   "s.vrk:21: error: \"Основной цвет\": ' 12 ' is not a valid integer value\n"
                   "s.vrk:37: error: \"Фон картинки (левая полоса)\": '' is not a valid integer value\n"
                   "s.vrk:45: error: \"Цвет рамки окна (мини-панель)\": '$' is not a valid integer value\n");
    // Decimal values are read as 32-bit, so "-1" reports the flag byte $FF, the same as the hex
    // forms.
    QTest::newRow("flag bytes the preview does not know")
        << skin({{3, "$12345678"}, {9, "$FF00001F"}, {10, "$FF000100"}, {11, "-1"}, {12, "$01000000"}})
        << QString("s.vrk:4: warning: \"Наведенная кнопка (верх)\": '$12345678' has the flag byte $12, which the "
                   "preview does not know; it shows the element's own colour there\n"
                   "s.vrk:10: warning: \"Разделитель (конец)\": '$FF00001F' has the flag byte $FF, which the preview "
                   "does not know; it shows the element's own colour there\n"
                   "s.vrk:11: warning: \"Рамка\": '$FF000100' has the flag byte $FF, which the preview does not "
                   "know; it shows the element's own colour there\n"
                   "s.vrk:12: warning: \"Заголовок (начало)\": '-1' has the flag byte $FF, which the preview does "
                   "not know; it shows the element's own colour there\n"
                   "s.vrk:13: warning: \"Заголовок (конец)\": '$01000000' has the flag byte $01, which the preview "
                   "does not know; it shows the element's own colour there\n");
    // A face name is cut to 31 characters before lookup, and the warning quotes the cut name. So
    // the long known face with " and more" is found, while the Liberation name becomes 'Liberation
    // Sans and then some m'. An empty face raises nothing.
    QTest::newRow("faces: any letter case, cut as the preview cuts, empty means unchanged")
        << skin({{45, "tahoma"}, {50, "Liberation Sans and then some more words"}, {51, ""},
                 {52, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE and more"}})
        << QString("s.vrk:51: warning: \"Надписи панели быстрого доступа:\": this machine has no face "
                   "'Liberation Sans and then some m'; it is shown in 'Fallback Sans'\n");
    // Found through the second family name, in lower case.
    QTest::newRow("a face by a second family name of its font") << skin({{57, "tahoma narrow"}}) << QString();
    // Font lines that no preview setting uses are still checked for faces.
    QTest::newRow("unknown faces on every font line, the unbound ones too")
        << skin({{46, "Arial"}, {53, "Arial"}, {58, "Comic Sans MS"}})
        << QString("s.vrk:47: warning: \"Основной:\": this machine has no face 'Arial'; it is shown in 'Fallback Sans'\n"
                   "s.vrk:54: warning: \"Прочее:\": this machine has no face 'Arial'; it is shown in 'Fallback Sans'\n"
                   "s.vrk:59: warning: \"Заголовки XP панелей:\": this machine has no face 'Comic Sans MS'; it is "
                   "shown in 'Fallback Sans'\n");
    // The trailing "Nowhere Face" and "xyz" would otherwise be an unknown face and a bad colour,
    // yet they raise nothing.
    QTest::newRow("lines after the 59th are not the skin's")
        << [] {
               SkinDocument d = SkinDocument::fromFileBytes(skin({}).toFileBytes() + "Nowhere Face\r\nxyz\r\n");
               return d;
           }()
        << QString();
}

// Each row gets a new checker and is reported under the name "s.vrk".
void TestSkinCheck::findings()
{
    QFETCH(SkinDocument, document);
    QFETCH(QString, expected);
    SkinChecker checker(twoFaces());
    QCOMPARE(describe(checker.checkDocument("s.vrk", document)), expected);
}

// A short file gives one warning at the first missing file line (lineCount + 1) naming what is
// missing, plus an empty-colour error for each missing colour line.
void TestSkinCheck::shortFileNamesWhatIsMissing_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QList<int>>("errorLines");

    const QString fonts = "the fonts \"Основной:\", \"Надписи панели быстрого доступа:\", \"Панель быстрого "
                          "доступа:\", \"XP панели:\", \"Прочее:\", \"Панель инструментов:\", \"Строка состояния:\", "
                          "\"Заголовки:\", \"Основные надписи:\", \"Заголовки XP панелей:\"";
    // This clause appears only when at least one colour line (2 to 45) is missing; the rows cut at
    // 58 and 47 leave it out.
    const QString colourRule = "a missing colour does not convert (each is an error here), ";
    const QString rest = "a missing font leaves the preview's starting font, and Save writes back only the lines the file has";

    QTest::newRow("last line missing")
        << 58 << "s.vrk:59: warning: the file has 58 of the 59 lines of a skin; missing: the fonts \"Заголовки XP "
                 "панелей:\". The editor reads a missing line as empty text: " + rest
        << QList<int>{};
    QTest::newRow("fonts missing from the middle of the main font on")
        << 47 << "s.vrk:48: warning: the file has 47 of the 59 lines of a skin; missing: " + fonts
                 + ". The editor reads a missing line as empty text: " + rest
        << QList<int>{};
    QTest::newRow("last colour missing")
        << 44 << "s.vrk:45: warning: the file has 44 of the 59 lines of a skin; missing: the colour of line 45; "
                 + fonts + ". The editor reads a missing line as empty text: " + colourRule + rest
        << QList<int>{45};
    QTest::newRow("colours missing")
        << 41 << "s.vrk:42: warning: the file has 41 of the 59 lines of a skin; missing: the colours of lines 42 "
                 "to 45; " + fonts + ". The editor reads a missing line as empty text: " + colourRule + rest
        << QList<int>{42, 43, 44, 45};
    // An empty file misses every colour line, 2 through 45, and each gets its error.
    QList<int> all;
    for (int line = 2; line <= 45; ++line)
        all << line;
    QTest::newRow("empty file")
        << 0 << "s.vrk:1: warning: the file has 0 of the 59 lines of a skin; missing: the skin name; the colours of "
                "lines 2 to 45; " + fonts + ". The editor reads a missing line as empty text: " + colourRule + rest
        << all;
}

void TestSkinCheck::shortFileNamesWhatIsMissing()
{
    QFETCH(int, lineCount);
    QFETCH(QString, warning);
    QFETCH(QList<int>, errorLines);

    SkinChecker checker(twoFaces());
    const std::vector<Finding> findings = checker.checkDocument("s.vrk", skin({}, lineCount));
    QVERIFY(!findings.empty());
    // The warning comes first: it is on the first missing line, before that line's own error.
    QCOMPARE(describe({findings.front()}), warning + '\n');
    // Everything after the warning must be an empty-value error, and the collected lines must
    // match the row's list in order.
    QList<int> lines;
    for (size_t i = 1; i < findings.size(); ++i) {
        QCOMPARE(findings[i].severity, Severity::Error);
        QVERIFY(findings[i].message.endsWith(": '' is not a valid integer value"));
        lines << findings[i].line;
    }
    QCOMPARE(lines, errorLines);
}

void TestSkinCheck::facesAreLookedUpOnceAndOnlyWhenNeeded()
{
    int lookups = 0;
    SkinChecker checker(twoFaces(&lookups));
    // A file cut to 45 lines has no font lines, so no face is looked up.
    checker.checkDocument("a.vrk", skin({}, 45));
    QCOMPARE(lookups, 0);
    // Once a face: "Tahoma" on the other lines, and "Nowhere".
    for (int i = 0; i < 3; ++i)
        QCOMPARE(checker.checkDocument("b.vrk", skin({{50, "Nowhere"}})).size(), size_t(1));
    // The count stays at two across three documents, so the checker keeps its face results between
    // checkDocument calls rather than per document.
    QCOMPARE(lookups, 2);
}

void TestSkinCheck::unreadableFile()
{
    QTemporaryDir dir;
    SkinChecker checker(twoFaces());
    const QString missing = dir.filePath("none.vrk");
    QCOMPARE(describe(checker.check(missing)),
             missing + ":0: error: cannot open '" + missing + "': No such file or directory\n");

    // Read as Open reads it: LF alone breaks lines too.
    const QString lf = dir.filePath("lf.vrk");
    // Breaking lines with LF alone must keep every line in place, so the replaced colour is
    // reported on its own line.
    QVERIFY(writeBytes(lf, skin({}).toFileBytes().replace("\r\n", "\n").replace("$0031D329", "bad")));
    QCOMPARE(describe(checker.check(lf)), lf + ":43: error: \"Середина:\": 'bad' is not a valid integer value\n");
}

// In JSON each optional field is written only when set. A setting index becomes its slot id (20 is
// "BarBodyColor"), a ratio is rounded to two places (1.23456 to 1.23), and delta_e to three
// (0.01234 to 0.012).
void TestSkinCheck::jsonHoldsEveryField()
{
    Finding unreadable{"a \"quoted\".vrk", 0, Severity::Error, "Cannot open file"};
    unreadable.rule = "unreadable-file";
    Finding contrast{"b.vrk", 21, Severity::Warning, "\"Основной цвет\": x", "low-contrast", 20, 1.23456, 23};
    Finding onFixed{"b.vrk", 38, Severity::Warning, "y", "low-contrast", 37, 1.3117, 0};
    Finding seen = contrast;
    seen.vision = "deuteranopia";
    Finding alike{"b.vrk", 34, Severity::Warning, "z", "states-alike", 33};
    alike.distance = 0.01234;
    alike.alikeLine = 33;
    alike.vision = "tritanopia";
    const QJsonDocument json = QJsonDocument::fromJson(findingsAsJson({unreadable, contrast, onFixed, seen, alike}));
    QVERIFY(json.isArray());
    const QJsonArray array = json.array();
    QCOMPARE(array.size(), 5);
    QCOMPARE(array[0].toObject(), (QJsonObject{{"file", "a \"quoted\".vrk"}, {"line", 0}, {"severity", "error"},
                                               {"message", "Cannot open file"}, {"rule", "unreadable-file"}}));
    QCOMPARE(array[1].toObject(), (QJsonObject{{"file", "b.vrk"}, {"line", 21}, {"severity", "warning"},
                                               {"message", "\"Основной цвет\": x"}, {"rule", "low-contrast"},
                                               {"setting", "BarBodyColor"}, {"ratio", 1.23}, {"background_line", 23}}));
    // A fixed colour has no line.
    QCOMPARE(array[2].toObject(), (QJsonObject{{"file", "b.vrk"}, {"line", 38}, {"severity", "warning"},
                                               {"message", "y"}, {"rule", "low-contrast"},
                                               {"setting", "MenuSelectionFrameBrushColor"}, {"ratio", 1.31}}));
    // As a reader with a colour-vision deficiency sees it.
    QCOMPARE(array[3].toObject(), (QJsonObject{{"file", "b.vrk"}, {"line", 21}, {"severity", "warning"},
                                               {"message", "\"Основной цвет\": x"}, {"rule", "low-contrast"},
                                               {"setting", "BarBodyColor"}, {"ratio", 1.23}, {"background_line", 23},
                                               {"vision", "deuteranopia"}}));
    QCOMPARE(array[4].toObject(), (QJsonObject{{"file", "b.vrk"}, {"line", 34}, {"severity", "warning"},
                                               {"message", "z"}, {"rule", "states-alike"}, {"setting", "BarHotTrackColor"},
                                               {"delta_e", 0.012}, {"alike_line", 33}, {"vision", "tritanopia"}}));
    // Even with no findings, the output is an empty JSON array rather than empty bytes.
    QCOMPARE(QJsonDocument::fromJson(findingsAsJson({})).array().size(), 0);
    QVERIFY(QJsonDocument::fromJson(findingsAsJson({})).isArray());
}

void TestSkinCheck::rulesOfEveryKind()
{
    SkinChecker checker(twoFaces());
    const std::vector<Finding> findings = checker.checkDocument(
        "s.vrk", skin({{1, "abc"}, {3, "$12345678"}, {33, "$00F7E2CD"}, {35, "$00FFB062"}, {45, "Nowhere"}}, 50));
    QStringList rules;
    // A setting of -1 means the finding belongs to no slot and is shown as "-".
    for (const Finding &f : findings)
        rules << QString::number(f.line) + " " + f.rule + " " + (f.setting >= 0 ? QString::fromLatin1(skinSlot(f.setting).id) : "-");
    QCOMPARE(rules, (QStringList{"2 bad-colour ButtonColorFrom", "4 unknown-flag ButtonHotColorFrom",
                                 "34 low-contrast BarHotTrackColor", "34 low-contrast BarHotTrackColor",
                                 "34 low-contrast BarHotTrackColor", "36 states-alike MenuCheckedImageBackColorSelected",
                                 "46 unknown-face MainFont",
                                 "51 short-file -"}));
}

// In GitHub workflow commands, the file property escapes '%', ',' and ':' as %25, %2C and %3A, and
// the message escapes '%' and newline. The ESC control becomes \x1b, and line is left out when it
// is 0.
void TestSkinCheck::githubAnnotations()
{
    const std::vector<Finding> findings = {
        {"a,b:c%.vrk", 0, Severity::Error, "100% broken\nnext line\x1b"},
        {"d.vrk", 5, Severity::Warning, "w, with: colon"},
    };
    QCOMPARE(findingsAsGithub(findings),
             QByteArray("::error file=a%2Cb%3Ac%25.vrk::100%25 broken%0Anext line\\x1b\n"
                        "::warning file=d.vrk,line=5::w, with: colon\n"));
}

// terminalSafe rewrites C0 controls, DEL and C1 controls as \x followed by two lowercase hex
// digits. Letters, backslashes and U+00A0 pass through unchanged, so literal "\x1b" text is not
// escaped again.
void TestSkinCheck::textEscapesControlCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("safe");

    QTest::newRow("escape sequence") << QString("\x1b[2Jred") << QString("\\x1b[2Jred");
    QTest::newRow("carriage return, tab, NUL") << QString("a\rb\tc") + QChar(0) << QString("a\\x0db\\x09c\\x00");
    QTest::newRow("DEL and C1's CSI") << QString("x") + QChar(0x7F) + QChar(0x9B) + "y" << QString("x\\x7f\\x9by");
    QTest::newRow("letters, backslash and no-break space stay")
        << QString("Цвет \\x1b") + QChar(0xA0) << QString("Цвет \\x1b") + QChar(0xA0);
}

void TestSkinCheck::textEscapesControlCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, safe);
    QCOMPARE(terminalSafe(text), safe);
}

// Tests run without a GUI application object.
QTEST_GUILESS_MAIN(TestSkinCheck)
#include "tst_skincheck.moc"
