// vorim-skin diff on pairs of skins, a package archive standing for a skin in check, diff and
// render, and the usage errors of every command, each with that command's usage alone.

#include "PackageArchive.h"
#include "SkinDocument.h"
#include "SkinSlots.h"
#include "TestFiles.h"
#include "ToolRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace vsc;

namespace {

// The default skin's item and hot-track colours made dark, so that every text reads well, and
// these lines.
QByteArray skinBytes(const QMap<int, QString> &lines = {})
{
    // Starts from the default document and darkens indices 32 and 33 before the caller's lines are
    // applied, so a caller that names 32 or 33 overrides the darkened value, as a-by-value.vrk
    // does with 32.
    SkinDocument document = SkinDocument::defaults();
    // 8388608 is 0x800000 written in decimal, the same colour as $00800000, which is why the diff
    // finds a-by-value.vrk equal to a.vrk.
    document.setLine(32, u"$00800000");
    document.setLine(33, u"$00800000");
    // Applied in key order after the two indices above; a later setLine on the same index replaces
    // the earlier value.
    for (auto it = lines.begin(); it != lines.end(); ++it)
        document.setLine(it.key(), it.value());
    return document.toFileBytes();
}

} // namespace

// Runs the vorim-skin command line against skins written fresh into a temporary folder, comparing
// its standard output, standard error and exit code.
class TestDiffCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pairsOfSkins_data();
    void pairsOfSkins();
    void packageStandsForItsSkin();
    void usageErrors_data();
    void usageErrors();

private:
    // Bare names in a row's arguments, such as a.vrk, match the files init() wrote through path()
    // because both are rooted at m_dir; m_home is a second empty folder passed along with every
    // run.
    Run tool(const QStringList &args) const { return runTool(m_dir->path(), args, m_home->path()); }
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Replaced in init(); the old QTemporaryDir deletes its folder and files when it goes, so no
    // row sees files an earlier row wrote.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_home;
};

// QtTest calls this before every test function and before every row of a data-driven one, so each
// row starts from the same set of files.
void TestDiffCommand::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_home = std::make_unique<QTemporaryDir>();
    // Each skin differs from a.vrk in one way: a-by-value spells indices 1 and 32 as decimal
    // numbers of the same colours, colours changes indices 1 and 15, fonts changes the name and
    // two font indices (one to an empty value), unreadable gives the text colour a light value,
    // and bad gives index 2 a value that is not a colour.
    const QMap<QString, QByteArray> skins = {
        {"a.vrk", skinBytes()},
        {"a-by-value.vrk", skinBytes({{1, QString::number(parseColor(SkinDocument::defaults().line(1)))}, {32, "8388608"}})},
        {"colours.vrk", skinBytes({{1, "$00000000"}, {15, "$20000000"}})},
        {"fonts.vrk", skinBytes({{0, "Другой"}, {52, "Verdana"}, {58, ""}})},
        {"unreadable.vrk", skinBytes({{31, "$00F0F0F0"}})},
        {"bad.vrk", skinBytes({{2, "abc"}})},
    };
    // A failed QVERIFY in init() fails the row before its test body runs, so no test compares
    // against a half-written fixture.
    for (auto it = skins.begin(); it != skins.end(); ++it)
        QVERIFY(writeBytes(path(it.key()), it.value()));
    // The archive holds only c/View.vrk, with the bytes of colours.vrk, so diff against it must
    // print exactly what it prints for colours.vrk.
    QVERIFY(writeBytes(path("colours.zip"), zipArchiveBytes({{"c/View.vrk", skins.value("colours.vrk")}}, "colours.zip")));
}

void TestDiffCommand::pairsOfSkins_data()
{
    QTest::addColumn<QStringList>("args");
    // 0 when the skins draw the same, 1 when there are differences to print, 2 when the command
    // cannot run, as the rows below expect.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // Line 16 only changes to the default-colour marker, which draws the line's default.
    const QString colours = "2: \"Кнопка (верх)\": " + SkinDocument::defaults().lineText(1) + " -> $00000000, ΔE 0.904\n";
    // The texts of indices 1 and 32 differ between these files but the parsed colours do not, so
    // nothing is printed.
    QTest::newRow("equal by the colours they draw") << QStringList{"diff", "a.vrk", "a-by-value.vrk"} << 0 << "" << "";
    QTest::newRow("a skin and itself") << QStringList{"diff", "a.vrk", "a.vrk"} << 0 << "" << "";
    // Printed numbers are one more than the setLine index: index 1 is reported as 2, and index 15
    // adds no line.
    QTest::newRow("colours, with their distance") << QStringList{"diff", "a.vrk", "colours.vrk"} << 1 << colours << "";
    QTest::newRow("a package archive for B") << QStringList{"diff", "a.vrk", "colours.zip"} << 1 << colours << "";
    // Names and fonts are compared as text, without ΔE; the empty value set on index 58 is printed
    // as '' so that it stays visible.
    QTest::newRow("the name and the fonts, by their text")
        << QStringList{"diff", "a.vrk", "fonts.vrk"} << 1
        << "1: \"Имя скина\": NewSkin -> Другой\n"
           "53: \"XP панели:\": Tahoma -> Verdana\n"
           "59: \"Заголовки XP панелей:\": Tahoma -> ''\n"
        << "";
    // The two ends of a gradient: the worse one is named, in the skin compared to.
    QTest::newRow("a text that crosses 4.5:1")
        << QStringList{"diff", "a.vrk", "unreadable.vrk"} << 1
        << "32: \"Цвет шрифта\": $00040404 -> $00F0F0F0, ΔE 0.848\n"
           "32: \"Цвет шрифта\": contrast 8.0:1 -> 1.1:1 with \"Цвет заголовка панели (начало)\" (crosses 4.5:1)\n"
           "32: \"Цвет шрифта\": contrast 5.4:1 -> 1.1:1 with \"Цвет панели и осн. цвет (начало)\" (crosses 4.5:1)\n"
           "32: \"Цвет шрифта\": contrast 14.3:1 -> 1.0:1 with the header button's hover face (crosses 4.5:1)\n"
        << "";
    // ΔE is 0.848 either way and each ratio pair is mirrored, for example 8.0:1 -> 1.1:1 becomes
    // 1.1:1 -> 8.0:1, while the setting named moves from the (начало) end to the (конец) end.
    QTest::newRow("back again") << QStringList{"diff", "unreadable.vrk", "a.vrk"} << 1
        << "32: \"Цвет шрифта\": $00F0F0F0 -> $00040404, ΔE 0.848\n"
           "32: \"Цвет шрифта\": contrast 1.1:1 -> 8.0:1 with \"Цвет заголовка панели (конец)\" (crosses 4.5:1)\n"
           "32: \"Цвет шрифта\": contrast 1.1:1 -> 5.4:1 with \"Цвет панели и осн. цвет (конец)\" (crosses 4.5:1)\n"
           "32: \"Цвет шрифта\": contrast 1.0:1 -> 14.3:1 with the header button's hover face (crosses 4.5:1)\n"
        << "";
    // abc does not parse as a colour, so the row prints the two texts without a ΔE, and the
    // command still ends with 1, not 2.
    QTest::newRow("a colour that does not convert, by its text")
        << QStringList{"diff", "a.vrk", "bad.vrk"} << 1
        << "3: \"Кнопка (низ)\": " + SkinDocument::defaults().lineText(2) + " -> abc\n" << "";
    // The JSON objects list their keys in alphabetical order and give ratios to two decimals where
    // the text gives one; background_line is 0 for the hover face that the text form names without
    // a setting. Here --format comes before the files.
    QTest::newRow("json")
        << QStringList{"diff", "--format", "json", "a.vrk", "unreadable.vrk"} << 1
        << "[\n"
           "    {\n        \"delta_e\": 0.848,\n        \"kind\": \"setting\",\n        \"line\": 32,\n"
           "        \"new\": \"$00F0F0F0\",\n        \"old\": \"$00040404\",\n        \"setting\": \"Цвет шрифта\"\n    },\n"
           "    {\n        \"after\": 1.17,\n        \"background_line\": 18,\n        \"before\": 8.05,\n"
           "        \"kind\": \"contrast\",\n        \"line\": 32\n    },\n"
           "    {\n        \"after\": 1.17,\n        \"background_line\": 16,\n        \"before\": 5.4,\n"
           "        \"kind\": \"contrast\",\n        \"line\": 32\n    },\n"
           "    {\n        \"after\": 1.03,\n        \"background_line\": 0,\n        \"before\": 14.34,\n"
           "        \"kind\": \"contrast\",\n        \"line\": 32\n    }\n"
           "]\n"
        << "";
    // Here --format comes after the files, and an empty result is still printed as an array.
    QTest::newRow("json, equal") << QStringList{"diff", "a.vrk", "a.vrk", "--format", "json"} << 0 << "[\n]\n" << "";
    // A file that cannot be opened is a failure to run, 2, with nothing on standard output and the
    // system's reason in the message.
    QTest::newRow("a missing skin") << QStringList{"diff", "a.vrk", "missing.zip"} << 2 << ""
                                    << "vorim-skin: cannot open 'missing.zip': No such file or directory\n";
}

void TestDiffCommand::pairsOfSkins()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Output and error are compared before the exit code, so a failing row reports the text it
    // printed rather than only a code.
    const Run run = tool(args);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, exitCode);
}

// check and render read a package archive's View.vrk, and say so under the archive's name.
void TestDiffCommand::packageStandsForItsSkin()
{
    // Both a bad colour and a light text colour, so check has findings to print and render has a
    // reason to end with 1.
    const QByteArray skin = skinBytes({{2, "abc"}, {31, "$00F0F0F0"}});
    QVERIFY(writeBytes(path("skin.vrk"), skin));
    QVERIFY(writeBytes(path("Blue.zip"), zipArchiveBytes({{"Blue/View.vrk", skin}}, "Blue.zip")));
    const Run plain = tool({"check", "skin.vrk"});
    const Run archived = tool({"check", "Blue.zip"});
    // Without this, two empty outputs would make the comparison below pass while check found
    // nothing.
    QVERIFY(!plain.out.isEmpty());
    // The archive's findings must match the plain file's, with only the name before each location
    // changed.
    QCOMPARE(archived.out, QString(plain.out).replace("skin.vrk:", "Blue.zip:"));
    QCOMPARE(archived.exitCode, plain.exitCode);

    QCOMPARE(tool({"render", "skin.vrk", "-o", "skin.png"}).exitCode, 1);   // its bad colour line
    // -d writes into the folder a picture named after the archive, Blue.png, which is then
    // compared with the one rendered from the plain file.
    QCOMPARE(tool({"render", "Blue.zip", "-d", "."}).exitCode, 1);
    QCOMPARE(readBytes(path("Blue.png")), readBytes(path("skin.png")));
    // The picture is written even though render ended with 1; these are the first bytes of every
    // PNG file.
    QVERIFY(readBytes(path("Blue.png")).startsWith("\x89PNG"));

    // The only entry's path starts with ../ and so leaves the archive's folder; check reports that
    // as a finding at location 0 on standard output, with exit 1, not as a usage failure.
    QVERIFY(writeBytes(path("evil.zip"), zipArchiveBytes({{"../View.vrk", skin}}, "evil.zip")));
    const Run evil = tool({"check", "evil.zip"});
    QCOMPARE(evil.out, QString("evil.zip:0: error: cannot open the package 'evil.zip': the entry '../View.vrk' climbs "
                               "out of its folder\n"));
    QCOMPARE(evil.exitCode, 1);
}

void TestDiffCommand::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");   // whole

    // The general usage, appended only to errors found before a command is known.
    const QString tool = "Usage: vorim-skin COMMAND [options] FILE...\n"
                         "Commands: check, diff, render, pack, fix, generate, import\n"
                         "Run 'vorim-skin --help' for more.\n";
    // Appends the command's own help hint to its usage text, so every command error ends with that
    // command's usage and nothing of the others.
    auto of = [](const QString &command, const QString &usage) {
        return usage + "Run 'vorim-skin " + command + " --help' for more.\n";
    };
    const QString check = of("check", "Usage: vorim-skin check [--format text|json|github] [--quiet] [--vision VISION|all]\n"
                                      "                        [--] FILE.vrk...\n");
    const QString diff = of("diff", "Usage: vorim-skin diff A.vrk B.vrk [--format text|json]\n");
    const QString render = of("render",
                              "Usage: vorim-skin render FILE.vrk -o OUT.png [--picture FILE.bmp] [--toolbar-picture]\n"
                              "                         [--vision VISION] [--scale N]\n"
                              "       vorim-skin render FILE.vrk... -d DIR [--picture FILE.bmp] [--toolbar-picture]\n"
                              "                         [--vision VISION] [--scale N]\n");
    const QString pack = of("pack",
                            "Usage: vorim-skin pack FILE.vrk -o DIR --name NAME [--zip] [--author A] [--version V]\n"
                            "                       [--email E] [--description TEXT] [--picture FILE.bmp]\n");
    const QString fix = of("fix", "Usage: vorim-skin fix FILE.vrk -o OUT.vrk [--contrast 4.5|7]\n");
    const QString generate = of("generate",
                                "Usage: vorim-skin generate (--seed COLOUR | --picture FILE.bmp) [--dark] [--contrast high]\n"
                                "                           [--variant NAME] [--lock LINE=COLOUR]... -o OUT.vrk\n"
                                "                           [--toolbar-picture OUT.bmp]\n");
    const QString import = of("import", "Usage: vorim-skin import SCHEME -o OUT.vrk\n");

    // Errors before a command is known end with the general usage; an option given in place of a
    // command is treated the same way.
    QTest::newRow("no command") << QStringList{} << "vorim-skin: no command given\n" + tool;
    QTest::newRow("unknown command") << QStringList{"lint"} << "vorim-skin: unknown command 'lint'\n" + tool;
    QTest::newRow("unknown option") << QStringList{"--fast"} << "vorim-skin: unknown option '--fast'\n" + tool;
    // The option is named here in a different form from the general error above: without its
    // dashes, with a capital and a full stop.
    QTest::newRow("check: unknown option") << QStringList{"check", "--fast", "a.vrk"}
                                           << "vorim-skin: check: Unknown option 'fast'.\n" + check;
    QTest::newRow("check: no file") << QStringList{"check"} << "vorim-skin: check: no skin file given\n" + check;
    QTest::newRow("diff: one skin") << QStringList{"diff", "a.vrk"} << "vorim-skin: diff: give two skins, A and B\n" + diff;
    QTest::newRow("diff: three skins") << QStringList{"diff", "a.vrk", "a.vrk", "a.vrk"}
                                       << "vorim-skin: diff: give two skins, A and B\n" + diff;
    // github is refused by diff only; check lists it among its formats.
    QTest::newRow("diff: github") << QStringList{"diff", "--format", "github", "a.vrk", "a.vrk"}
                                  << "vorim-skin: diff: --format takes text or json, not 'github'\n" + diff;
    QTest::newRow("render: no output") << QStringList{"render", "a.vrk"}
                                       << "vorim-skin: render: give either -o OUT.png or -d DIR\n" + render;
    // The message lists the five accepted vision names in full.
    QTest::newRow("render: a vision the module refuses") << QStringList{"render", "a.vrk", "-o", "a.png", "--vision", "red"}
        << "vorim-skin: render: --vision takes one of normal, protanopia, deuteranopia, tritanopia, achromatopsia, "
           "not 'red'\n" + render;
    QTest::newRow("pack: no file") << QStringList{"pack", "-o", ".", "--name", "A"} << "vorim-skin: pack: no skin file given\n" + pack;
    QTest::newRow("pack: no folder") << QStringList{"pack", "a.vrk", "--name", "A"}
                                     << "vorim-skin: pack: no folder given (-o DIR)\n" + pack;
    QTest::newRow("pack: no name") << QStringList{"pack", "a.vrk", "-o", "."} << "vorim-skin: pack: no skin name given (--name NAME)\n" + pack;
    // fix takes exactly one skin; a second file is a usage error even with -o given.
    QTest::newRow("fix: two skins") << QStringList{"fix", "a.vrk", "a.vrk", "-o", "b.vrk"}
                                    << "vorim-skin: fix: one skin file at a time\n" + fix;
    QTest::newRow("fix: no output") << QStringList{"fix", "a.vrk"} << "vorim-skin: fix: no output file given (-o OUT.vrk)\n" + fix;
    QTest::newRow("generate: no seed") << QStringList{"generate", "-o", "b.vrk"}
                                       << "vorim-skin: generate: give either --seed COLOUR or --picture FILE.bmp\n" + generate;
    QTest::newRow("import: no file") << QStringList{"import", "-o", "b.vrk"} << "vorim-skin: import: no scheme file given\n" + import;
    QTest::newRow("import: no output") << QStringList{"import", "a.colors"}
                                       << "vorim-skin: import: no skin file given (-o OUT.vrk)\n" + import;
    // -o as the last argument, with no value after it.
    QTest::newRow("import: missing value") << QStringList{"import", "a.colors", "-o"}
                                           << "vorim-skin: import: Missing value after '-o'.\n" + import;
}

// Every usage error must print nothing on standard output and end with 2, whatever the command.
void TestDiffCommand::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    const Run run = tool(args);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 2);
}

// QTEST_GUILESS_MAIN builds main() on a QCoreApplication; the moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDiffCommand)
#include "tst_diffcommand.moc"
