// Runs vorim-skin as a user would: its command lines, help, refusals to write over its input,
// and fix and generate against what the editor saves.
#include "ToolTest.h"

#include "Oklab.h"
#include "StateSeparation.h"
#include "ToolbarPicture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Drives the vorim-skin tool through tool() and runToolInto(), each giving a Run with its standard
// output, standard error and exit code. It checks those three against exact expected text, or
// against what the skin library and the editor produce from the same input. Each data-driven slot
// pairs a _data function that adds rows with a body that fetches one row. Several tests compare
// file bytes before and after a run, so a refused or failed command is shown to have written
// nothing. The fix and generate tests build their expected results by calling the same library
// functions, or by driving a MainWindow with FakeDialogs.
class TestVorimSkin : public ToolTest
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and before each data row, so every row starts
    // from a folder made by makeFolder; commandLines relies on that folder holding the fixtures
    // and nothing else.
    void init() { makeFolder(); }
    void commandLines_data();
    void commandLines();
    void checkSeesTheUsersFontConfigurationAtOnce();
    void help_data();
    void help();
    void skinRefusedOverItsInput_data();
    void skinRefusedOverItsInput();
    void unwrittenOutputIsAnError_data();
    void unwrittenOutputIsAnError();
    void fixChangesOnlyTheLinesThatNeedIt();
    void fixThatCannotReachTheContrast();
    void generateIsWhatTheEditorSaves_data();
    void generateIsWhatTheEditorSaves();
    void generateKeepsLocks();
    void generateVariantsAndPicture_data();
    void generateVariantsAndPicture();
};

// The exit codes the rows expect are 0 for success even with warnings, 1 when a file has an error
// or cannot be read or written, and 2 for a usage error, which commandLines also checks for its
// usage block.
void TestVorimSkin::commandLines_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");        // exactly; %SHOWN% is the face the preview shows
    QTest::addColumn<QString>("errFirst");   // the first line of standard error; empty: none

    // The default skin's texts that read badly, as the editor warns of them.
    auto defaultPairs = [](const QString &file) {
        return file + ":33: warning: \"Цвет элемента\": contrast 3.5:1 with \"Отмеченный объект\" (below 4.5:1): the "
                      "text may be hard to read\n"
            + file + ":34: warning: \"Цвет элем. при наведении\": contrast 2.8:1 with \"Основной цвет\" (below 4.5:1): "
                     "the text may be hard to read\n"
            + file + ":34: warning: \"Цвет элем. при наведении\": contrast 3.0:1 with \"Градиент (конец)\" (below "
                     "4.5:1): the text may be hard to read\n"
            + file + ":34: warning: \"Цвет элем. при наведении\": contrast 1.7:1 with \"Фон активной рамки\" (below "
                     "4.5:1): the text may be hard to read\n";
    };
    // Its bar body does not convert, so the two pairs on it are left out.
    const QString badOut = "bad.vrk:2: error: \"Кнопка (верх)\": 'abc' is not a valid integer value\n"
                           "bad.vrk:21: error: \"Основной цвет\": '12x' is not a valid integer value\n"
                           "bad.vrk:33: warning: \"Цвет элемента\": contrast 3.5:1 with \"Отмеченный объект\" (below "
                           "4.5:1): the text may be hard to read\n"
                           "bad.vrk:34: warning: \"Цвет элем. при наведении\": contrast 3.0:1 with \"Градиент "
                           "(конец)\" (below 4.5:1): the text may be hard to read\n"
                           "bad.vrk:34: warning: \"Цвет элем. при наведении\": contrast 1.7:1 with \"Фон активной "
                           "рамки\" (below 4.5:1): the text may be hard to read\n"
                           "bad.vrk:41: error: \"Тени\": ' ' is not a valid integer value\n";

    // Warnings alone leave the exit code at 0; only an error, as in bad.vrk, raises it to 1.
    QTest::newRow("default skin: four pairs read badly, warnings only")
        << QStringList{"check", "good.vrk"} << 0 << defaultPairs("good.vrk") << QString();
    QTest::newRow("readable skin") << QStringList{"check", "clean.vrk"} << 0 << QString() << QString();
    // Both gradient starts give the same 1.3:1, so each is named in its own warning; the hover
    // face, at 1.2:1, is reported as a note rather than a warning.
    QTest::newRow("a low-contrast text on both its gradients, named by the worse end")
        << QStringList{"check", "contrast.vrk"} << 0
        << "contrast.vrk:32: warning: \"Цвет шрифта\": contrast 1.3:1 with \"Цвет заголовка панели (начало)\" (below "
           "4.5:1): the text may be hard to read\n"
           "contrast.vrk:32: warning: \"Цвет шрифта\": contrast 1.3:1 with \"Цвет панели и осн. цвет (начало)\" (below "
           "4.5:1): the text may be hard to read\n"
           "contrast.vrk:32: note: \"Цвет шрифта\": contrast 1.2:1 with the header button's hover face (below "
           "4.5:1): the text may be hard to read under the pointer\n"
        << QString();
    QTest::newRow("without --vision, normal vision alone")
        << QStringList{"check", "vision.vrk"} << 0 << QString() << QString();
    // A vision's finding ends with the vision's name in brackets; under deuteranopia only the
    // hover face falls below 4.5:1, at 4.2:1.
    QTest::newRow("as a deuteranope sees the colours")
        << QStringList{"check", "--vision", "deuteranopia", "vision.vrk"} << 0
        << "vision.vrk:32: note: \"Цвет шрифта\": contrast 4.2:1 with the header button's hover face (below "
           "4.5:1): the text may be hard to read under the pointer (deuteranopia)\n"
        << QString();
    // The %VISIONS% marker sends commandLines to its JSON branch, which compares the set of vision
    // names and not the text; achromatopsia is not in the expected set, so no finding may name it.
    QTest::newRow("every vision, each named in JSON")
        << QStringList{"check", "--vision", "all", "--format", "json", "vision.vrk"} << 0
        << "%VISIONS% deuteranopia protanopia tritanopia" << QString();
    QTest::newRow("an unknown vision")
        << QStringList{"check", "--vision", "red", "vision.vrk"} << 2 << QString()
        << "vorim-skin: check: --vision takes protanopia, deuteranopia, tritanopia, achromatopsia or all, not 'red'";
    // States count as alike below a delta E of 0.04; a delta E that rounds to 0.00 is well inside
    // that.
    QTest::newRow("two states alike")
        << QStringList{"check", "alike.vrk"} << 0
        << "alike.vrk:36: warning: \"Наведенная отметка\": hardly differs from \"Фон отметки\" (delta E 0.00, below "
           "0.04): the two states may look the same\n"
        << QString();
    QTest::newRow("faces by a second family name of their font, in any case")
        << QStringList{"check", "second-name.vrk"} << 0 << QString() << QString();
    // The ESC bytes of the bad value are printed as \x1b rather than raw; the value is still an
    // error, so the exit code is 1.
    QTest::newRow("control characters of a line, escaped for the terminal")
        << QStringList{"check", "escape.vrk"} << 1
        << "escape.vrk:2: error: \"Кнопка (верх)\": '\\x1b[2J\\x1b[31mred' is not a valid integer value\n"
        << QString();
    QTest::newRow("bidirectional controls of a file name, escaped for the terminal")
        << QStringList{"check", QString::fromUtf8("a\u202Egnp.vrk")} << 1
        << "a\\u202egnp.vrk:0: error: cannot open 'a\\u202egnp.vrk': No such file or directory\n"
        << QString();
    QTest::newRow("json keeps them, in its own escapes")
        << QStringList{"check", "--json", "escape.vrk"} << 1
        << "[\n    {\n        \"file\": \"escape.vrk\",\n        \"line\": 2,\n        \"message\": \"\\\"Кнопка (верх)\\\": "
           "'\\u001b[2J\\u001b[31mred' is not a valid integer value\",\n        \"rule\": \"bad-colour\",\n"
           "        \"setting\": \"ButtonColorFrom\",\n        \"severity\": \"error\"\n    }\n]\n"
        << QString();
    QTest::newRow("several bad colour lines") << QStringList{"check", "bad.vrk"} << 1 << badOut << QString();
    QTest::newRow("short file")
        << QStringList{"check", "short.vrk"} << 0
        << defaultPairs("short.vrk") + "short.vrk:51: warning: the file has 50 of the 59 lines of a skin; missing: the fonts \"Надписи панели "
           "быстрого доступа:\", \"Панель быстрого доступа:\", \"XP панели:\", \"Прочее:\", \"Панель инструментов:\", \"Строка состояния:\", \"Заголовки:\", "
           "\"Основные надписи:\", \"Заголовки XP панелей:\". The editor reads a missing line as empty text: a "
           "missing font leaves the preview's starting font, and Save writes back only the lines the file has\n"
        << QString();
    QTest::newRow("missing file")
        << QStringList{"check", "missing.vrk"} << 1
        << "missing.vrk:0: error: cannot open 'missing.vrk': No such file or directory\n"
        << QString();
    // %SHOWN% is replaced in commandLines by shownFace(kNoFace), since the face shown depends on
    // the machine's fonts; an unknown face is a warning, not an error.
    QTest::newRow("unknown face")
        << QStringList{"check", "face.vrk"} << 0
        << defaultPairs("face.vrk") + "face.vrk:58: warning: \"Основные надписи:\": this machine has no face '" + kNoFace
               + "'; it is shown in '%SHOWN%'\n"
        << QString();
    // $12345678 carries $12 in its top byte, the flag byte the message names; the line is still
    // only a warning.
    QTest::newRow("colour forms and the faces the machine has")
        << QStringList{"check", "colours.vrk"} << 0
        << defaultPairs("colours.vrk") + "colours.vrk:43: warning: \"Середина:\": '$12345678' has the flag byte $12, which the preview does "
           "not know; it shows the element's own colour there\n"
        << QString();
    // Checking goes on after a file fails, so bad.vrk is still checked after missing.vrk; any
    // error in any file makes the whole run exit 1.
    QTest::newRow("several files, in the order given")
        << QStringList{"check", "good.vrk", "missing.vrk", "bad.vrk"} << 1
        << defaultPairs("good.vrk")
               + "missing.vrk:0: error: cannot open 'missing.vrk': No such file or directory\n"
               + badOut
        << QString();
    // clean.vrk adds no element. background_line gives the line of the colour the text was
    // measured against, and ratio keeps two decimals, 3.53, where the message rounds to 3.5.
    QTest::newRow("json: a file without findings adds nothing; rule, setting, ratio and background line")
        << QStringList{"check", "--json", "clean.vrk", "bad.vrk"} << 1
        << "[\n"
           "    {\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 2,\n"
           "        \"message\": \"\\\"Кнопка (верх)\\\": 'abc' is not a valid integer value\",\n"
           "        \"rule\": \"bad-colour\",\n"
           "        \"setting\": \"ButtonColorFrom\",\n"
           "        \"severity\": \"error\"\n"
           "    },\n"
           "    {\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 21,\n"
           "        \"message\": \"\\\"Основной цвет\\\": '12x' is not a valid integer value\",\n"
           "        \"rule\": \"bad-colour\",\n"
           "        \"setting\": \"BarBodyColor\",\n"
           "        \"severity\": \"error\"\n"
           "    },\n"
           "    {\n"
           "        \"background_line\": 23,\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 33,\n"
           "        \"message\": \"\\\"Цвет элемента\\\": contrast 3.5:1 with \\\"Отмеченный объект\\\" (below 4.5:1): the text may be hard to read\",\n"
           "        \"ratio\": 3.53,\n"
           "        \"rule\": \"low-contrast\",\n"
           "        \"setting\": \"BarItemFontColor\",\n"
           "        \"severity\": \"warning\"\n"
           "    },\n"
           "    {\n"
           "        \"background_line\": 28,\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 34,\n"
           "        \"message\": \"\\\"Цвет элем. при наведении\\\": contrast 3.0:1 with \\\"Градиент (конец)\\\" (below 4.5:1): the text may be hard to read\",\n"
           "        \"ratio\": 3.07,\n"
           "        \"rule\": \"low-contrast\",\n"
           "        \"setting\": \"BarHotTrackColor\",\n"
           "        \"severity\": \"warning\"\n"
           "    },\n"
           "    {\n"
           "        \"background_line\": 25,\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 34,\n"
           "        \"message\": \"\\\"Цвет элем. при наведении\\\": contrast 1.7:1 with \\\"Фон активной рамки\\\" (below 4.5:1): the text may be hard to read\",\n"
           "        \"ratio\": 1.78,\n"
           "        \"rule\": \"low-contrast\",\n"
           "        \"setting\": \"BarHotTrackColor\",\n"
           "        \"severity\": \"warning\"\n"
           "    },\n"
           "    {\n"
           "        \"file\": \"bad.vrk\",\n"
           "        \"line\": 41,\n"
           "        \"message\": \"\\\"Тени\\\": ' ' is not a valid integer value\",\n"
           "        \"rule\": \"bad-colour\",\n"
           "        \"setting\": \"MenuShadowColor\",\n"
           "        \"severity\": \"error\"\n"
           "    }\n"
           "]\n"
        << QString();
    QTest::newRow("--format json is --json")
        << QStringList{"check", "--format", "json", "missing.vrk"} << 1
        << "[\n    {\n        \"file\": \"missing.vrk\",\n        \"line\": 0,\n        \"message\": \"cannot open "
           "'missing.vrk': No such file or directory\",\n        \"rule\": \"unreadable-file\",\n"
           "        \"severity\": \"error\"\n    }\n]\n"
        << QString();
    QTest::newRow("github annotations, the whole file without a line")
        << QStringList{"check", "--format", "github", "missing.vrk", "bad.vrk"} << 1
        << "::error file=missing.vrk::cannot open 'missing.vrk': No such file or directory\n"
           "::error file=bad.vrk,line=2::\"Кнопка (верх)\": 'abc' is not a valid integer value\n"
           "::error file=bad.vrk,line=21::\"Основной цвет\": '12x' is not a valid integer value\n"
           "::warning file=bad.vrk,line=33::\"Цвет элемента\": contrast 3.5:1 with \"Отмеченный объект\" (below 4.5:1): "
           "the text may be hard to read\n"
           "::warning file=bad.vrk,line=34::\"Цвет элем. при наведении\": contrast 3.0:1 with \"Градиент (конец)\" "
           "(below 4.5:1): the text may be hard to read\n"
           "::warning file=bad.vrk,line=34::\"Цвет элем. при наведении\": contrast 1.7:1 with \"Фон активной рамки\" "
           "(below 4.5:1): the text may be hard to read\n"
           "::error file=bad.vrk,line=41::\"Тени\": ' ' is not a valid integer value\n"
        << QString();
    // --quiet drops the warnings, so good.vrk's four vanish and only bad.vrk's three errors
    // remain.
    QTest::newRow("quiet: the errors alone")
        << QStringList{"check", "--quiet", "good.vrk", "bad.vrk"} << 1
        << "bad.vrk:2: error: \"Кнопка (верх)\": 'abc' is not a valid integer value\n"
           "bad.vrk:21: error: \"Основной цвет\": '12x' is not a valid integer value\n"
           "bad.vrk:41: error: \"Тени\": ' ' is not a valid integer value\n"
        << QString();
    // Every finding of good.vrk is a warning, so with -q the JSON is an empty array and the exit
    // code is 0.
    QTest::newRow("quiet, warnings only: nothing, and exit code 0")
        << QStringList{"check", "-q", "--format", "json", "good.vrk"} << 0 << "[\n]\n" << QString();
    // After --, -missing.vrk is taken as a file name rather than an option, and fails only because
    // it is absent.
    QTest::newRow("-- ends the options")
        << QStringList{"check", "--json", "--", "-missing.vrk"} << 1
        << "[\n    {\n        \"file\": \"-missing.vrk\",\n        \"line\": 0,\n        \"message\": \"cannot open "
           "'-missing.vrk': No such file or directory\",\n        \"rule\": \"unreadable-file\",\n"
           "        \"severity\": \"error\"\n    }\n]\n"
        << QString();
    QTest::newRow("an unknown format")
        << QStringList{"check", "--format", "xml", "good.vrk"} << 2 << QString()
        << "vorim-skin: check: --format takes text, json or github, not 'xml'";
    // --json names a format itself, so pairing it with a different --format is a usage error.
    QTest::newRow("two formats")
        << QStringList{"check", "--json", "--format", "github", "good.vrk"} << 2 << QString()
        << "vorim-skin: check: --json and --format github ask for two formats";
    // Options may follow the file name: --json after clean.vrk still switches the format.
    QTest::newRow("json, nothing found") << QStringList{"check", "clean.vrk", "--json"} << 0 << "[\n]\n" << QString();

    QTest::newRow("version") << QStringList{"--version"} << 0 << "vorim-skin 1.1.2\n" << QString();
    QTest::newRow("no command") << QStringList{} << 2 << QString() << "vorim-skin: no command given";
    QTest::newRow("unknown command") << QStringList{"lint", "good.vrk"} << 2 << QString()
                                     << "vorim-skin: unknown command 'lint'";
    // Before a command the tool words the message itself; after check, the next row's wording
    // drops the dashes and adds a capital and a full stop.
    QTest::newRow("unknown option before the command") << QStringList{"--fast"} << 2 << QString()
                                                        << "vorim-skin: unknown option '--fast'";
    QTest::newRow("unknown option") << QStringList{"check", "--fast", "good.vrk"} << 2 << QString()
                                    << "vorim-skin: check: Unknown option 'fast'.";
    QTest::newRow("check without files") << QStringList{"check"} << 2 << QString()
                                         << "vorim-skin: check: no skin file given";
    // render needs exactly one of -o and -d; giving both, in the next row, gets the same message
    // as giving neither.
    QTest::newRow("render without output") << QStringList{"render", "good.vrk"} << 2 << QString()
                                           << "vorim-skin: render: give either -o OUT.png or -d DIR";
    QTest::newRow("render with both outputs") << QStringList{"render", "good.vrk", "-o", "a.png", "-d", "."} << 2
                                              << QString() << "vorim-skin: render: give either -o OUT.png or -d DIR";
    // -o names a single picture, so two skins with -o are refused as usage.
    QTest::newRow("render -o with two skins") << QStringList{"render", "good.vrk", "bad.vrk", "-o", "a.png"} << 2
                                              << QString() << "vorim-skin: render: -o takes one skin; use -d DIR for several";
    // --scale accepts whole numbers from 1 to 4; 0 falls below the range.
    QTest::newRow("render at a scale not offered") << QStringList{"render", "good.vrk", "-o", "a.png", "--scale", "0"}
                                                   << 2 << QString()
                                                   << "vorim-skin: render: --scale takes a whole number from 1 to 4, not '0'";
    // render's vision list includes normal and not all, unlike check's, and its message words the
    // list differently.
    QTest::newRow("render in a vision not offered") << QStringList{"render", "good.vrk", "-o", "a.png", "--vision", "red"}
                                                    << 2 << QString()
                                                    << "vorim-skin: render: --vision takes one of normal, protanopia, "
                                                       "deuteranopia, tritanopia, achromatopsia, not 'red'";
    QTest::newRow("render -o without its value") << QStringList{"render", "good.vrk", "-o"} << 2 << QString()
                                                 << "vorim-skin: render: Missing value after '-o'.";
    QTest::newRow("pack without a name") << QStringList{"pack", "good.vrk", "-o", "."} << 2 << QString()
                                         << "vorim-skin: pack: no skin name given (--name NAME)";
    QTest::newRow("pack without a folder") << QStringList{"pack", "good.vrk", "--name", "A"} << 2 << QString()
                                           << "vorim-skin: pack: no folder given (-o DIR)";
    QTest::newRow("fix without an output") << QStringList{"fix", "good.vrk"} << 2 << QString()
                                           << "vorim-skin: fix: no output file given (-o OUT.vrk)";
    // fix takes only the two ratios 4.5 and 7; 5 lies between them and is refused as usage.
    QTest::newRow("fix to another contrast") << QStringList{"fix", "good.vrk", "-o", "out.vrk", "--contrast", "5"} << 2
                                             << QString() << "vorim-skin: fix: --contrast takes 4.5 or 7, not '5'";
    QTest::newRow("fix with two skins") << QStringList{"fix", "good.vrk", "bad.vrk", "-o", "out.vrk"} << 2 << QString()
                                        << "vorim-skin: fix: one skin file at a time";
    // A missing input is not a usage error: the exit code is 1, and the message carries no command
    // name.
    QTest::newRow("fix of a missing file") << QStringList{"fix", "missing.vrk", "-o", "out.vrk"} << 1 << QString()
                                           << "vorim-skin: cannot open 'missing.vrk': No such file or directory";
    // generate needs exactly one of --seed and --picture; the next row gives both and gets the
    // same message.
    QTest::newRow("generate without a seed") << QStringList{"generate", "-o", "out.vrk"} << 2 << QString()
                                             << "vorim-skin: generate: give either --seed COLOUR or --picture FILE.bmp";
    QTest::newRow("generate from a seed and a picture")
        << QStringList{"generate", "--seed", "#00FF00", "--picture", "p.bmp", "-o", "out.vrk"} << 2 << QString()
        << "vorim-skin: generate: give either --seed COLOUR or --picture FILE.bmp";
    QTest::newRow("generate from a missing picture") << QStringList{"generate", "--picture", "missing.bmp", "-o", "out.vrk"}
                                                     << 1 << QString()
                                                     << "vorim-skin: cannot open 'missing.bmp': No such file or directory";
    QTest::newRow("generate from a colour name") << QStringList{"generate", "--seed", "green", "-o", "out.vrk"} << 2
                                                 << QString()
                                                 << "vorim-skin: generate: --seed takes #RRGGBB, $00BBGGRR or a decimal, not 'green'";
    // $FF000005 has a nonzero top byte, so it is not in the $00BBGGRR form --seed takes.
    QTest::newRow("generate from a system colour") << QStringList{"generate", "--seed", "$FF000005", "-o", "out.vrk"} << 2
                                                   << QString()
                                                   << "vorim-skin: generate: --seed takes #RRGGBB, $00BBGGRR or a decimal, not '$FF000005'";
    // generate's --contrast is worded normal or high, not fix's 4.5 or 7.
    QTest::newRow("generate at another contrast") << QStringList{"generate", "--seed", "#00FF00", "--contrast", "low", "-o", "out.vrk"}
                                                  << 2 << QString() << "vorim-skin: generate: --contrast takes normal or high, not 'low'";
    QTest::newRow("generate without an output") << QStringList{"generate", "--seed", "#00FF00"} << 2 << QString()
                                                << "vorim-skin: generate: no output file given (-o OUT.vrk)";
    // %1 is filled with the offending --lock value exactly as given; the rows below break the rule
    // by line range, colour form, a missing = and a repeated line.
    const QString lockUsage = "vorim-skin: generate: --lock takes LINE=COLOUR once a line, LINE a colour line (2 to 45) "
                              "as check numbers it, COLOUR as --seed takes it; not '%1'";
    QTest::newRow("generate with the name locked") << QStringList{"generate", "--seed", "#00FF00", "--lock", "1=#808080", "-o", "out.vrk"}
                                                   << 2 << QString() << lockUsage.arg("1=#808080");
    QTest::newRow("generate with a font locked") << QStringList{"generate", "--seed", "#00FF00", "--lock", "46=#808080", "-o", "out.vrk"}
                                                 << 2 << QString() << lockUsage.arg("46=#808080");
    QTest::newRow("generate with a lock of a colour name") << QStringList{"generate", "--seed", "#00FF00", "--lock", "21=red", "-o", "out.vrk"}
                                                           << 2 << QString() << lockUsage.arg("21=red");
    QTest::newRow("generate with a lock without its colour") << QStringList{"generate", "--seed", "#00FF00", "--lock", "21", "-o", "out.vrk"}
                                                             << 2 << QString() << lockUsage.arg("21");
    QTest::newRow("generate with a line locked twice")
        << QStringList{"generate", "--seed", "#00FF00", "--lock", "21=#101010", "--lock", "21=$00101010", "-o", "out.vrk"}
        << 2 << QString() << lockUsage.arg("21=$00101010");
    QTest::newRow("generate with locks that cannot be kept")
        << QStringList{"generate", "--seed", "#3060C0", "--lock", "33=#808080", "--lock", "21=#909090", "-o", "out.vrk"} << 1
        << QString()
        << "vorim-skin: generate: the locked colours cannot all be kept: line 33 \"Цвет элемента\" on line 21 \"Основной "
           "цвет\" reaches 1.2:1, below 4.5:1; the smallest change: --lock 33=#292929 (not #808080); nothing is written";
    // Variant names are matched in lower case only; Tonal with a capital is refused.
    QTest::newRow("generate in a variant not offered")
        << QStringList{"generate", "--seed", "#00FF00", "--variant", "Tonal", "-o", "out.vrk"} << 2 << QString()
        << "vorim-skin: generate: --variant takes tonal, vibrant, expressive, fidelity, monochrome, neutral, not 'Tonal'";
    // --toolbar-picture as the last argument has no value, and the message names the option.
    QTest::newRow("generate's picture without its name") << QStringList{"generate", "--seed", "#00FF00", "-o", "out.vrk", "--toolbar-picture"}
                                                         << 2 << QString() << "vorim-skin: generate: Missing value after '--toolbar-picture'.";
    QTest::newRow("pack with two skins") << QStringList{"pack", "good.vrk", "bad.vrk", "-o", ".", "--name", "A"} << 2
                                         << QString() << "vorim-skin: pack: one skin file at a time";
}

void TestVorimSkin::commandLines()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, errFirst);

    // The tool's standard output, standard error and exit code come back as separate fields of
    // Run, and all three are compared below.
    const Run run = tool(args);
    // Rows whose out starts with %VISIONS% hold a space-separated list of names instead of exact
    // output.
    if (out.startsWith("%VISIONS% ")) {
        // The visions the JSON findings name, each once, sorted; every finding a low contrast.
        QSet<QString> visions;
        // Output that is not a JSON array gives an empty array and no names, so the comparison
        // below fails rather than passing without a check.
        for (const QJsonValue &finding : QJsonDocument::fromJson(run.out.toUtf8()).array()) {
            QVERIFY(finding["rule"].toString().startsWith(QStringLiteral("low-contrast")));
            // A finding without a vision key adds an empty name, which puts a leading space in the
            // joined list and fails the row.
            visions << finding["vision"].toString();
        }
        QStringList names = visions.values();
        names.sort();
        // section(' ', 1) drops the marker and leaves the expected names, which the row must list
        // in sorted order.
        QCOMPARE(names.join(' '), out.section(' ', 1));
    } else {
        // A copy is used because replace changes its string; the face name is looked up at run
        // time because it depends on the installed fonts.
        QCOMPARE(run.out, QString(out).replace("%SHOWN%", shownFace(kNoFace)));
    }
    // section('\n', 0, 0) keeps only the first line, and gives an empty string when standard error
    // is empty, matching rows that expect no error.
    QCOMPARE(run.err.section('\n', 0, 0), errFirst);
    // A usage error is followed by one usage and the way to the help (tst_usageerrors has them whole).
    if (exitCode == 2)
        QVERIFY2(run.err.count("Usage: ") == 1 && run.err.endsWith("--help' for more.\n"), qPrintable(run.err));
    QCOMPARE(run.exitCode, exitCode);
    // Nothing is left beside the skins.
    QStringList expected = fixtures().keys();
    // Both files and folders are listed, so any output, temporary file or folder that a refused
    // command left behind shows up as an extra entry.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), expected);

    // A second check, with what the first kept of the faces, says the same.
    if (args.value(0) == QLatin1String("check")) {
        const Run again = tool(args);
        QCOMPARE(again.out, run.out);
        QCOMPARE(again.err, run.err);
        QCOMPARE(again.exitCode, run.exitCode);
    }
}

// A rule the user adds to fontconfig after a check counts in the next one, as in the editor;
// the check keeps nothing of its own.
void TestVorimSkin::checkSeesTheUsersFontConfigurationAtOnce()
{
    const QStringList args = {"check", "face.vrk"};
    // The first run shows which face this machine gives kNoFace before any rule of the user
    // exists.
    const Run before = tool(args);
    const QString shown = shownFace(kNoFace);
    QVERIFY2(before.out.contains("no face '" + kNoFace + "'; it is shown in '" + shown + "'"), qPrintable(before.out));
    // Picks a face other than the one shown now, so the second check passes only if the new rule
    // is read.
    const QString other = shown == "DejaVu Serif" ? "DejaVu Sans Mono" : "DejaVu Serif";

    QVERIFY(QDir().mkpath(m_home->filePath("config/fontconfig")));
    // The alias with binding same and prefer maps kNoFace to the other face; the file is placed
    // under m_home's config folder, where this test expects the tool's fontconfig to look.
    QVERIFY(writeBytes(m_home->filePath("config/fontconfig/fonts.conf"),
                       "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                       "<fontconfig><alias binding=\"same\"><family>" + kNoFace.toUtf8() + "</family><prefer><family>"
                           + other.toUtf8() + "</family></prefer></alias></fontconfig>\n"));
    const Run after = tool(args);
    QVERIFY2(after.out.contains("no face '" + kNoFace + "'; it is shown in '" + other + "'"), qPrintable(after.out));
    QCOMPARE(after.exitCode, 0);
    // No cache folder may appear under the home's cache, so the second result cannot come from a
    // copy kept by the first.
    QVERIFY(!QFileInfo::exists(m_home->filePath("cache/vorim-skin")));
}

void TestVorimSkin::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("lines");   // lines the help holds, in this order

    // Each entry is a piece of a line, found as a substring, so the rest of each help line can
    // change without breaking the row.
    QTest::newRow("the tool") << QStringList{"--help"}
                              << QStringList{kUsageFirstLine, "       vorim-skin --help | --version", "Commands:",
                                             "  check   reads each skin file", "  render  draws the preview",
                                             "  pack    builds the skin package", "  fix     writes a copy of the skin",
                                             "  generate  writes a skin made from one colour",
                                             "  import  makes a skin of a desktop's colour scheme"};
    // The trailing blank in an option entry requires padding right after the option's text, before
    // its description.
    QTest::newRow("check") << QStringList{"check", "--help"}
                           << QStringList{"Usage: vorim-skin check [options] [--] FILE.vrk...", "  --format <text|json|github> ",
                                          "  --json ", "  -q, --quiet "};
    QTest::newRow("render") << QStringList{"render", "-h"}
                            << QStringList{"Usage: vorim-skin render [options] FILE.vrk...", "  -o <OUT.png> ",
                                           "  -d <DIR> ", "  --picture <FILE.bmp> ", "  --scale <N> "};
    QTest::newRow("fix") << QStringList{"fix", "--help"}
                         << QStringList{"Usage: vorim-skin fix [options] FILE.vrk", "  -o <OUT.vrk> ", "  --contrast <4.5|7> "};
    QTest::newRow("generate") << QStringList{"generate", "--help"}
                              << QStringList{"Usage: vorim-skin generate [options]", "  --seed <COLOUR> ",
                                             "  --picture <FILE.bmp> ", "  --dark ", "  --contrast <normal|high> ",
                                             "  --variant <NAME> ", "tonal, vibrant, expressive,",
                                             "  -o <OUT.vrk> ", "  --toolbar-picture <OUT.bmp> "};
    QTest::newRow("import") << QStringList{"import", "--help"}
                            << QStringList{"Usage: vorim-skin import [options] SCHEME", "  -o <OUT.vrk> ", "SCHEME "};
    // pack's --version sets the package's version, apart from the tool's own --version; its
    // default author and description texts must appear in the help.
    QTest::newRow("pack, whose --version is the skin's")
        << QStringList{"pack", "--help"}
        << QStringList{"Usage: vorim-skin pack [options] FILE.vrk", "  -o <DIR> ", "  --name <NAME> ",
                       "  --author <A> ", "Vorim Creator", "  --version <V> ", "  --email <E> ",
                       "  --description <TEXT> ", "Скин к Vorim", "  --picture <FILE.bmp> "};
}

void TestVorimSkin::help()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, lines);
    const Run run = tool(args);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    // from moves past each match, so an entry found only before the previous one counts as
    // missing: with A then B expected, B must start at or after the end of A's match.
    qsizetype from = 0;
    for (const QString &line : lines) {
        const qsizetype at = run.out.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(line + " not in order in:\n" + run.out));
        from = at + line.size();
    }
}

void TestVorimSkin::skinRefusedOverItsInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");

    // Input and output are the same path text.
    QTest::newRow("fix over its skin")
        << QStringList{"fix", "a/Blue.vrk", "-o", "a/Blue.vrk"}
        << "vorim-skin: fix: the skin 'a/Blue.vrk' would be written over the input 'a/Blue.vrk'; nothing is written\n";
    // b/../a/Blue.vrk names the same file by another path, so the tool has to compare the files
    // the paths resolve to, not the strings.
    QTest::newRow("fix over its skin, by another path")
        << QStringList{"fix", "a/Blue.vrk", "--contrast", "7", "-o", "b/../a/Blue.vrk"}
        << "vorim-skin: fix: the skin 'b/../a/Blue.vrk' would be written over the input 'a/Blue.vrk'; nothing is "
           "written\n";
    // import reads the .colors scheme as input, so writing the skin over it is refused too.
    QTest::newRow("import over its scheme")
        << QStringList{"import", "a/kde.colors", "-o", "a/kde.colors"}
        << "vorim-skin: import: the skin 'a/kde.colors' would be written over the input 'a/kde.colors'; nothing is "
           "written\n";
    // Given a theme folder, import reads its gtk-3.0/gtk.css, so that file counts as an input.
    QTest::newRow("import over the gtk.css of its theme folder")
        << QStringList{"import", "theme", "-o", "theme/gtk-3.0/gtk.css"}
        << "vorim-skin: import: the skin 'theme/gtk-3.0/gtk.css' would be written over the input "
           "'theme/gtk-3.0/gtk.css'; nothing is written\n";
    // The BMP given to --picture is an input as well, so -o on it is refused.
    QTest::newRow("generate over its picture")
        << QStringList{"generate", "--picture", "a/back.bmp", "--dark", "-o", "a/back.bmp"}
        << "vorim-skin: generate: the skin 'a/back.bmp' would be written over the input 'a/back.bmp'; nothing is "
           "written\n";
    // The toolbar picture is checked against the input picture in its own wording, "the picture
    // ... over", which does not call it an input.
    QTest::newRow("generate's toolbar picture over its picture")
        << QStringList{"generate", "--picture", "a/back.bmp", "-o", "a/new.vrk", "--toolbar-picture", "b/../a/back.bmp"}
        << "vorim-skin: generate: the picture 'b/../a/back.bmp' would be written over 'a/back.bmp'; nothing is written\n";
    // Two outputs on one path are refused the same way, though neither is an input.
    QTest::newRow("generate's toolbar picture over its skin")
        << QStringList{"generate", "--seed", "#2E7D32", "-o", "a/new.vrk", "--toolbar-picture", "a/new.vrk"}
        << "vorim-skin: generate: the picture 'a/new.vrk' would be written over 'a/new.vrk'; nothing is written\n";
}

// A skin written over the file it is made from would leave nothing of the original.
void TestVorimSkin::skinRefusedOverItsInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    // b must exist as well, because on the file system b/../a resolves only when b is a real
    // folder.
    QVERIFY(QDir().mkpath(path("a")) && QDir().mkpath(path("b")) && QDir().mkpath(path("theme/gtk-3.0")));
    const QByteArray skin = fixtures().value("good.vrk");
    const QByteArray kde = "[General]\nName=Blue\n\n[Colors:Window]\nBackgroundNormal=49,54,59\n";
    const QByteArray gtk = "@define-color theme_bg_color #31363b;\n";
    QVERIFY(writeBytes(path("a/Blue.vrk"), skin));
    QVERIFY(writeBytes(path("a/kde.colors"), kde));
    QVERIFY(writeBytes(path("theme/gtk-3.0/gtk.css"), gtk));
    // The starting gradient is written as a BMP, a picture the generate rows can read.
    QVERIFY(writeBytes(path("a/back.bmp"), Picture::startingGradient().fileBytes()));
    // Read back so the comparison after the run uses exactly the bytes on disk.
    const QByteArray picture = readBytes(path("a/back.bmp"));

    const Run run = tool(args);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, QString());
    // A refusal is exit code 1 with nothing on standard output and exactly one line on standard
    // error.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readBytes(path("a/Blue.vrk")), skin);
    QCOMPARE(readBytes(path("a/kde.colors")), kde);
    QCOMPARE(readBytes(path("theme/gtk-3.0/gtk.css")), gtk);
    QCOMPARE(readBytes(path("a/back.bmp")), picture);
    // The refusal comes before the skin is written, so even the rows whose only clash is the
    // picture leave no a/new.vrk.
    QVERIFY(!QFileInfo::exists(path("a/new.vrk")));
}

void TestVorimSkin::unwrittenOutputIsAnError_data()
{
    QTest::addColumn<QStringList>("args");
    // Every row prints something when it succeeds; the help and version rows show that commands
    // which only print must also report a lost write.
    QTest::newRow("check") << QStringList{"check", "good.vrk"};
    QTest::newRow("check, an error found") << QStringList{"check", "bad.vrk"};
    QTest::newRow("check --json") << QStringList{"check", "--json", "good.vrk"};
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("a command's help") << QStringList{"render", "--help"};
    QTest::newRow("version") << QStringList{"--version"};
}

// A full disk: what the command printed did not arrive.
void TestVorimSkin::unwrittenOutputIsAnError()
{
    QFETCH(QStringList, args);
    // Skipped where /dev/full is absent or cannot be written.
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        QSKIP("needs /dev/full");
    // Standard output goes to /dev/full, where every write fails with no space left.
    const Run run = runToolInto(m_dir->path(), args, QStringLiteral("/dev/full"));
    // Exit 1 replaces what the row would give otherwise, such as 0 for help and version, and this
    // error line is all of standard error.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString("vorim-skin: cannot write the output: No space left on device\n"));
}

void TestVorimSkin::fixChangesOnlyTheLinesThatNeedIt()
{
    // The default skin with its hot-track colour as a decimal after a blank, lone LF and CR
    // breaks, and bytes after a NUL that the editor never reads.
    QList<QByteArray> lines;
    // Starts from the default skin, each line encoded by encodeAnsi as the file stores it.
    for (int line = 0; line < SkinLineCount; ++line)
        lines << encodeAnsi(SkinDocument::defaults().lineText(line));
    lines[33] = " 16743477";
    auto join = [](const QList<QByteArray> &texts) {
        QByteArray bytes;
        for (int line = 0; line < texts.size(); ++line)
            bytes += texts[line] + (line == 5 ? "\n" : line == 40 ? "\r" : "\r\n");
        // The length 7 is needed because the literal starts with a NUL, where the char-pointer
        // constructor alone would stop and drop the tail.
        return bytes + QByteArray("\0tail\r\n", 7);
    };
    QVERIFY(writeBytes(path("mixed.vrk"), join(lines)));
    // The document the library reads from these bytes is the base from which the expected fixes
    // are computed.
    const SkinDocument read = SkinDocument::fromFileBytes(join(lines));

    const Run run = tool({"fix", "mixed.vrk", "-o", "fixed.vrk"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);

    // The two texts the editor warns of change, each in its own form; nothing else does. The
    // hover text stays apart from the item text, and the lighter of the two.
    QString expectedOut;
    QList<QByteArray> expectedLines = lines;
    SkinDocument fixed = read;
    // The expected changes come from the library's own fix at 4.5:1, so the tool is held to the
    // library rather than to written-out colours.
    const ContrastFixResult result = fixReadability(fixed, 4.5, panelLabelsFollowAfterOpen(read));
    QVERIFY(result.unfixable.empty());
    QCOMPARE(result.changes.size(), size_t(2));
    for (const ColourChange &change : result.changes) {
        QVERIFY(change.line == 32 || change.line == 33);
        expectedLines[change.line] = encodeAnsi(change.after);
        // why holds the ratio before and after with a dot as decimal mark, then the line the
        // colour was kept apart from, if there is one.
        QString why = contrastText(change.ratioBefore, '.') + " -> " + contrastText(change.ratioAfter, '.');
        if (change.apartFrom >= 0)
            why += QStringLiteral(", apart from \"%1\"").arg(QString::fromUtf8(skinSlot(change.apartFrom).label));
        expectedOut += QStringLiteral("mixed.vrk:%1: fixed: \"%2\" %3 -> %4 (%5)\n")
                           .arg(change.line + 1).arg(QString::fromUtf8(skinSlot(change.line).label), change.before,
                                                     change.after, why);
    }
    // changes[0] is index 32 and changes[1] index 33, as the start of expectedOut checked below
    // confirms, so this asserts the hover text came out lighter in Oklab L.
    QVERIFY(oklabFromRgb(result.changes[1].afterRgb).L > oklabFromRgb(result.changes[0].afterRgb).L);
    // Index 32 was hex in the default and stays hex after fixing.
    QVERIFY(expectedLines[32].startsWith("$00"));
    // The decimal hover text keeps its leading blank and stays a positive decimal.
    QVERIFY(expectedLines[33].startsWith(" ") && expectedLines[33].mid(1).toInt() > 0);
    QVERIFY(expectedOut.startsWith("mixed.vrk:33: fixed: \"Цвет элемента\" $00E75100 -> $00"));
    QCOMPARE(run.out, expectedOut);
    // The whole file must match, including the LF, CR and CRLF breaks and the bytes after the NUL.
    QCOMPARE(readBytes(path("fixed.vrk")), join(expectedLines));

    // The copy reads well everywhere; the original is untouched.
    const Run check = tool({"check", "fixed.vrk"});
    QCOMPARE(check.out, QString());
    QCOMPARE(readBytes(path("mixed.vrk")), join(lines));

    // A skin that reads well is copied as it is.
    const Run clean = tool({"fix", "clean.vrk", "-o", "copy.vrk"});
    QCOMPARE(clean.exitCode, 0);
    QCOMPARE(clean.out, QString());
    // With nothing to change, the copy is the fixture byte for byte.
    QCOMPARE(readBytes(path("copy.vrk")), fixtures()["clean.vrk"]);
}

void TestVorimSkin::fixThatCannotReachTheContrast()
{
    // At 7:1 the tool panel's text has a pale and a blue surface on either side of mid-grey.
    const Run run = tool({"fix", "good.vrk", "-o", "high.vrk", "--contrast", "7"});
    // An unreachable ratio is an error with exit 1, while standard output still lists the fixes
    // made and standard error stays empty.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString());
    // good.vrk:32 is index 31, whose value is checked to be unchanged below.
    QVERIFY2(run.out.contains("good.vrk:32: error: \"Цвет шрифта\" cannot reach 7.0:1 against all the colours it meets at once"),
             qPrintable(run.out));
    QVERIFY2(run.out.contains("the one needing the smallest change is \""), qPrintable(run.out));
    // The copy holds every fix that could be made.
    SkinDocument written = SkinDocument::fromFileBytes(readBytes(path("high.vrk")));
    for (int line : {32, 33, 41}) {
        QVERIFY2(run.out.contains(QStringLiteral("good.vrk:%1: fixed: ").arg(line + 1)), qPrintable(run.out));
        QVERIFY(written.line(line) != SkinDocument::defaults().line(line));
    }
    // Index 31, the line that cannot reach 7:1, keeps its default value in the copy.
    QCOMPARE(written.line(31), SkinDocument::defaults().line(31));
    SkinDocument again = written;
    // A second full fix at HighReadableContrast finds nothing more to change and the same single
    // line it cannot fix, so the copy already holds every fix that could be made.
    const ContrastFixResult rest = fixAllContrast(again, HighReadableContrast);
    QVERIFY(rest.changes.empty());
    QCOMPARE(rest.unfixable.size(), size_t(1));

    // A file that cannot be written is reported, and nothing is left.
    const Run blocked = tool({"fix", "good.vrk", "-o", "no/such/folder/out.vrk"});
    QCOMPARE(blocked.exitCode, 1);
    QCOMPARE(blocked.err, QString("vorim-skin: cannot write 'no/such/folder/out.vrk': No such file or directory\n"));
}

void TestVorimSkin::generateIsWhatTheEditorSaves_data()
{
    QTest::addColumn<QStringList>("seedOptions");   // --seed COLOUR or --picture FILE
    QTest::addColumn<uint>("seed");                  // the seed chosen in the dialog; 0: from the picture
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("high");
    QTest::newRow("green, light") << QStringList{"--seed", "#2E7D32"} << 0x2E7D32u << false << false;
    // $00327D2E is #2E7D32 in $00BBGGRR order, so this row seeds the same colour as the one above.
    QTest::newRow("green as the skin writes it, dark, high") << QStringList{"--seed", "$00327D2E"} << 0x2E7D32u << true << true;
    // 0xCBC0FF as a decimal is read in $00BBGGRR order, giving the dialog colour 0xFFC0CB.
    QTest::newRow("pink as a decimal, dark") << QStringList{"--seed", QString::number(0xCBC0FF)} << 0xFFC0CBu << true << false;
    QTest::newRow("grey, high") << QStringList{"--seed", "#808080"} << 0x808080u << false << true;
    // seed 0 tells the editor part of the test to take the colour from the loaded picture.
    QTest::newRow("the picture's colour") << QStringList{"--picture", "picture.bmp"} << 0u << false << false;
}

void TestVorimSkin::generateIsWhatTheEditorSaves()
{
    QFETCH(QStringList, seedOptions);
    QFETCH(uint, seed);
    QFETCH(bool, dark);
    QFETCH(bool, high);
    // The picture has two colours, the first 12 of its 40 columns in one and the other 28 in
    // another, so it is not a single fill.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(0x30, 0xA0, 0x40));
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 20; ++y)
            picture.setPixel(x, y, qRgb(0xC0, 0x30, 0x80));
    // Saved as a BMP in the working folder, where both the tool and the editor read it.
    QVERIFY(picture.save(path("picture.bmp"), "BMP"));

    // The toolbar picture is written so its bytes can be compared with the editor's background.
    QStringList args = QStringList{"generate"} + seedOptions + QStringList{"-o", "generated.vrk", "--toolbar-picture", "generated.bmp"};
    if (dark)
        args << "--dark";
    if (high)
        args << "--contrast" << "high";
    const Run run = tool(args);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 0);

    // The editor: a new skin, the same choices in "Создать по цвету...", then "Сохранить...".
    QTemporaryDir exe;
    FakeDialogs dialogs;
    // The window gets its own temporary folder, apart from the working folder the tool uses.
    MainWindow window(dialogs, exe.path() + '/');
    // For the picture row the picture is loaded first, through the queued open answer.
    if (seed == 0) {
        dialogs.openAnswers.push_back(path("picture.bmp"));
        window.documentCommands().loadPicture();
    }
    // onModal fills the dialog that createFromColour opens, finding its controls by object name:
    // the picture button or the seed colour, then dark, high contrast and OK.
    dialogs.onModal = [&](QDialog *dialog) {
        auto *seedDialog = qobject_cast<SeedSkinDialog *>(dialog);
        if (seed == 0)
            dialog->findChild<QPushButton *>("FromPicture")->click();
        else
            seedDialog->setSeedColour(seed);
        if (dark)
            dialog->findChild<QRadioButton *>("DarkSkin")->click();
        if (high)
            dialog->findChild<QRadioButton *>("HighContrast")->click();
        dialog->findChild<QPushButton *>("OKButton")->click();
    };
    window.designCommands().createFromColour();
    // The skin's toolbar picture came with it.
    QCOMPARE(window.session().background().fileBytes(), readBytes(path("generated.bmp")));
    // The save answer is queued before saveSkin asks for a path.
    dialogs.saveAnswers.push_back(path("saved.vrk"));
    window.documentCommands().saveSkin();
    // Any error the editor reported during the save would be listed here.
    QCOMPARE(dialogs.errors, QStringList());
    const QByteArray saved = readBytes(path("saved.vrk"));
    // The tool's skin must be byte for byte what the editor saved from the same choices.
    QCOMPARE(readBytes(path("generated.vrk")), saved);
    // Keeps both sides from passing by writing the unchanged default skin, which would also
    // compare equal.
    QVERIFY(saved != SkinDocument::defaults().toFileBytes());
    // What the check finds: no text that reads badly, no states alike; a dark skin's caption
    // on the header buttons' pale hover face only as a note.
    const Run check = tool({"check", "generated.vrk"});
    // Every line of the check's output must be a note on the font colour under the pointer; an
    // empty output passes as well.
    for (const QString &line : check.out.split('\n', Qt::SkipEmptyParts))
        QVERIFY2(line.contains(": note: \"Цвет шрифта\"") && line.endsWith("under the pointer"), qPrintable(check.out));
}

// The locked lines as given, in the form generate writes every colour; the skin checks clean.
// Locks it cannot keep write nothing, not even over an older file.
void TestVorimSkin::generateKeepsLocks()
{
    // The two locks use two seed forms; 2105376 is a decimal.
    const Run run = tool({"generate", "--seed", "#2E7D32", "--dark", "--lock", "21=#FFE0A0", "--lock", "34=2105376",
                          "-o", "locked.vrk"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = readBytes(path("locked.vrk")).split('\n');
    QCOMPARE(lines.at(20).trimmed(), QByteArray("$00A0E0FF"));
    QCOMPARE(lines.at(33).trimmed(), QByteArray("$00202020"));
    const Run check = tool({"check", "locked.vrk"});
    // Only notes may remain; any warning or error fails the test.
    for (const QString &line : check.out.split('\n', Qt::SkipEmptyParts))
        QVERIFY2(line.contains(": note: "), qPrintable(check.out));

    // A file already at the output path, to show that a failed generate leaves it as it was.
    QVERIFY(writeBytes(path("older.vrk"), "older"));
    const Run impossible = tool({"generate", "--seed", "#2E7D32", "--lock", "32=#000000", "--lock", "18=#000000",
                                 "-o", "older.vrk"});
    QCOMPARE(impossible.exitCode, 1);
    QVERIFY2(impossible.err.contains("line 32 \"Цвет шрифта\" on line 18"), qPrintable(impossible.err));
    QCOMPARE(readBytes(path("older.vrk")), QByteArray("older"));
}

void TestVorimSkin::generateVariantsAndPicture_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("variant");
    QTest::addColumn<bool>("dark");
    // With no --variant and no --dark, the light tonal skin is expected.
    QTest::newRow("tonal by default") << QStringList{} << int(SkinVariant::Tonal) << false;
    // One dark row per variant, named after it and passing the same name to --variant.
    for (SkinVariant variant : skinVariants()) {
        QTest::addRow("%s, dark", variantName(variant)) << QStringList{"--variant", variantName(variant), "--dark"}
                                                       << int(variant) << true;
    }
}

// Each variant and its toolbar picture as the library makes them, the picture a 24-bit BMP.
void TestVorimSkin::generateVariantsAndPicture()
{
    QFETCH(QStringList, options);
    QFETCH(int, variant);
    QFETCH(bool, dark);
    const Run run = tool(QStringList{"generate", "--seed", "#1E88E5", "-o", "variant.vrk", "--toolbar-picture", "PanBg.bmp"}
                         + options);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // The seed the tool is expected to use: the colour, dark or light, MinimumReadableContrast
    // since no --contrast is given, and the row's variant.
    const SkinSeed seed{0x1E88E5, dark, MinimumReadableContrast, SkinVariant(variant)};
    // The skin must match the library's own output for that seed byte for byte, and the picture
    // below likewise.
    QCOMPARE(readBytes(path("variant.vrk")), generatedSkin(seed).toFileBytes());
    const QByteArray picture = readBytes(path("PanBg.bmp"));
    QCOMPARE(picture, generatedToolbarPicture(generateSkinColours(seed), seed).fileBytes());
    const BmpFile bitmap = BmpFile::fromBytes(picture);
    // 24 bits per pixel, as the comment above requires.
    QCOMPARE(bitmap.bitCount(), 24);
    // The toolbar picture has the same size as the starting gradient.
    QCOMPARE(QSize(bitmap.width(), bitmap.height()), Picture::startingGradient().size());
}

QTEST_MAIN(TestVorimSkin)
#include "tst_vorimskin.moc"
