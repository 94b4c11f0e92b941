// vorim-skin pack against what the editor's "Создать скин" builds, and its refusals.
#include "ToolTest.h"

// Checks "vorim-skin pack" against the package the editor's skin-info dialog creates, and checks
// the cases where pack refuses.
class TestPackCommand : public ToolTest
{
    Q_OBJECT

private slots:
    // QtTest calls init() before every test function and every data row, so each one starts after
    // a fresh makeFolder().
    void init() { makeFolder(); }
    void packRefusesToOverwriteItsInput();
    void packIsWhatTheEditorBuilds_data();
    void packIsWhatTheEditorBuilds();
    void packFailureLeavesNothingHalfMade();
    void packRefuses_data();
    void packRefuses();
};

// Packing into Skins under the name Blue would put View.vrk at Skins/Blue/View.vrk, the very file
// given as input. The tool must refuse before writing anything, leaving the input's bytes and the
// folder's single file as they were.
void TestPackCommand::packRefusesToOverwriteItsInput()
{
    // A package's own View.vrk, packed again into the same place.
    QVERIFY(QDir().mkpath(path("Skins/Blue")));
    const QByteArray skin = fixtures().value("good.vrk");
    QVERIFY(writeBytes(path("Skins/Blue/View.vrk"), skin));
    const Run run = tool({"pack", "Skins/Blue/View.vrk", "-o", "Skins", "--name", "Blue"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString("vorim-skin: Skins/Blue/View.vrk: would be written over the input "
                              "'Skins/Blue/View.vrk'; nothing is written\n"));
    QCOMPARE(readBytes(path("Skins/Blue/View.vrk")), skin);
    QCOMPARE(QDir(path("Skins/Blue")).entryList(QDir::Files), QStringList{"View.vrk"});
}

// Each row gives a fixture skin, extra options, the texts typed into the editor's dialog, and
// whether a picture is loaded there. The typed texts must be what the options set, or the dialog's
// starting texts where an option is left out.
void TestPackCommand::packIsWhatTheEditorBuilds_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("picture");

    // A default SkinPackageInfo holds the texts the dialog starts with. The first row passes no
    // options, so pack must fill in those same texts.
    const SkinPackageInfo start;
    QTest::newRow("starting texts, starting picture")
        << "good.vrk" << QStringList() << "Plain" << start.author << start.version << start.email
        << start.description << false;
    // The description mixes \n and \r\n line ends, so both kinds must come out of pack as the
    // editor writes them.
    QTest::newRow("every entry, a picture, colours the pickers rewrite")
        << "colours.vrk"
        << QStringList{"--author", "Автор", "--version", "2.5 beta", "--email", "a@b.c", "--description",
                       "Первая строка\nвторая\r\nтретья", "--picture", "picture.bmp"}
        << "Синий скин" << "Автор" << "2.5 beta" << "a@b.c" << "Первая строка\nвторая\r\nтретья" << true;
    // The name "sub\Inner" holds a backslash, which both sides treat as a folder separator.
    QTest::newRow("empty entries, a name with a folder in it")
        << "short.vrk"
        << QStringList{"--author", "", "--version", "", "--description", ""}
        << "sub\\Inner" << "" << "" << "" << "" << false;
}

void TestPackCommand::packIsWhatTheEditorBuilds()
{
    QFETCH(QString, skin);
    QFETCH(QStringList, options);
    QFETCH(QString, name);
    QFETCH(QString, author);
    QFETCH(QString, version);
    QFETCH(QString, email);
    QFETCH(QString, description);
    QFETCH(bool, picture);

    // The picture file is the starting gradient with ten bytes from offset 100 changed to the
    // digits 0 to 9. A package made with --picture can then be told apart from one that keeps the
    // starting picture.
    QVERIFY(writeBytes(path("picture.bmp"), Picture::startingGradient().fileBytes().replace(100, 10, "0123456789")));
    // out/sub is made beforehand, as Skins/sub is for the editor below, so the row named sub\Inner
    // finds the parent of its folder on both sides.
    QVERIFY(QDir().mkpath(path("out/sub")));
    const Run run = tool(QStringList{"pack", skin, "-o", "out", "--name", name} + options);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);

    // The editor: start, open the skin, perhaps load the picture, type the entries, "Создать".
    QTemporaryDir exe;
    QVERIFY(QDir().mkpath(exe.filePath("Skins/sub")));
    FakeDialogs dialogs;
    MainWindow window(dialogs, exe.path() + '/');
    window.documentCommands().openSkinFile(path(skin));
    if (picture) {
        dialogs.openAnswers.push_back(path("picture.bmp"));
        window.documentCommands().loadPicture();
    }
    // The dialog is built over the window's current document and background, so the skin opened
    // and the picture loaded above are what it packs into exe's Skins folder.
    SkinInfoDialog dialog(dialogs, window.session().document(), window.session().background(), exe.path() + '/');
    // The line edits are found by object name. findChild returns null when no child has that name.
    dialog.findChild<QLineEdit *>("Edit1")->setText(name);
    dialog.findChild<QLineEdit *>("Edit2")->setText(author);
    dialog.findChild<QLineEdit *>("Edit3")->setText(version);
    dialog.findChild<QLineEdit *>("Edit4")->setText(email);
    dialog.findChild<QPlainTextEdit *>("Comment")->setPlainText(description);
    dialog.createPackage();
    QCOMPARE(dialogs.errors, QStringList());

    // Each backslash in the name becomes a slash. For example, "sub\Inner" is looked for as
    // Skins/sub/Inner and out/sub/Inner.
    const QString folder = QString(name).replace('\\', '/');
    for (const char *file : {"Info.ini", "View.vrk", "PanBg.bmp"}) {
        const QByteArray built = readBytes(exe.filePath("Skins/" + folder + '/' + file));
        // readBytes gives "<missing>" for a file it cannot read. Without this check, a file
        // missing from both packages would compare equal.
        QVERIFY2(built != "<missing>", file);
        QCOMPARE(readBytes(path("out/" + folder + '/' + file)), built);
    }
    // The tool's package holds those three files and no others.
    QCOMPARE(QDir(path("out/" + folder)).entryList(QDir::Files).size(), 3);
    // For colours.vrk, the packed View.vrk must also hold a line reading 255, between CR LF line
    // ends.
    if (skin == QLatin1String("colours.vrk"))
        QVERIFY(readBytes(path("out/" + folder + "/View.vrk")).contains("\r\n255\r\n"));
}

// Three ways a pack fails, each leaving the output folder as it was.
void TestPackCommand::packFailureLeavesNothingHalfMade()
{
    QVERIFY(QDir().mkdir(path("out")));
    // A name Windows refuses: nothing at all.
    Run run = tool({"pack", "good.vrk", "-o", "out", "--name", "What?"});
    QCOMPARE(run.exitCode, 1);
    // The error names Info.ini, the first file the package would write. The folder "What?" is not
    // made either.
    QCOMPARE(run.err, "vorim-skin: cannot write 'out/What?/Info.ini': Not a name Windows allows for a file or folder\n");
    QCOMPARE(QDir(path("out")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

    // A skin with a colour that does not convert is not packed.
    run = tool({"pack", "bad.vrk", "-o", "out", "--name", "Bad"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("bad.vrk:2: error: \"Кнопка (верх)\": 'abc' is not a valid integer value\n"),
             qPrintable(run.err));
    // A skin line that does not convert stops the pack with out still empty.
    QCOMPARE(QDir(path("out")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

    // View.vrk cannot take its place (a folder holds its name): not even Info.ini is put in...
    QVERIFY(QDir().mkpath(path("out/New")));
    // A folder named View.vrk makes the write of that file fail with "Is a directory".
    QVERIFY(QDir().mkpath(path("out/New/View.vrk")));
    run = tool({"pack", "good.vrk", "-o", "out", "--name", "New"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QString("vorim-skin: cannot write 'out/New/View.vrk': Is a directory\n"));
    // Only that folder remains. Info.ini, which is not itself blocked, was not written either.
    QCOMPARE(QDir(path("out/New")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"View.vrk"});

    // ...and an earlier package in it keeps its files.
    QVERIFY(writeBytes(path("out/New/Info.ini"), "old info"));
    QVERIFY(writeBytes(path("out/New/PanBg.bmp"), "old picture"));
    // The same failure over an older package leaves its Info.ini and PanBg.bmp with their old
    // bytes.
    run = tool({"pack", "good.vrk", "-o", "out", "--name", "New"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readBytes(path("out/New/Info.ini")), QByteArray("old info"));
    QCOMPARE(readBytes(path("out/New/PanBg.bmp")), QByteArray("old picture"));
    QCOMPARE(QDir(path("out/New")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             (QStringList{"Info.ini", "PanBg.bmp", "View.vrk"}));
}

// Each row gives the options after "pack good.vrk -o out" and the whole of standard error.
void TestPackCommand::packRefuses_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("err");

    // Every name Windows would refuse gets this same reason after the path it would have made.
    const QString syntax = "Not a name Windows allows for a file or folder\n";
    // An empty name makes the path out//Info.ini.
    QTest::newRow("empty name") << QStringList{"--name", ""}
                                << "vorim-skin: cannot write 'out//Info.ini': " + syntax;
    // ".." would place the package beside out rather than in it.
    QTest::newRow("a name out of the folder") << QStringList{"--name", "../escaped"}
                                              << "vorim-skin: cannot write 'out/../escaped/Info.ini': " + syntax;
    QTest::newRow("device name") << QStringList{"--name", "CON"}
                                 << "vorim-skin: cannot write 'out/CON/Info.ini': " + syntax;
    QTest::newRow("ending in a dot") << QStringList{"--name", "dot."}
                                     << "vorim-skin: cannot write 'out/dot./Info.ini': " + syntax;
    QTest::newRow("ending in a blank") << QStringList{"--name", "trail "}
                                       << "vorim-skin: cannot write 'out/trail /Info.ini': " + syntax;
    // U+1F31E and U+2600 have no code in Windows-1251. The message names the option, the character
    // and its code point.
    QTest::newRow("emoji in the description")
        << QStringList{"--name", "Sun", "--description", "Солнце \U0001F31E"}
        << "vorim-skin: pack: --description holds '\U0001F31E' (U+1F31E), which Windows-1251 cannot hold; nothing is "
           "written\n";
    QTest::newRow("emoji in the name")
        << QStringList{"--name", "Sun \u2600"}
        << "vorim-skin: pack: --name holds '\u2600' (U+2600), which Windows-1251 cannot hold; nothing is written\n";
}

// Names that would leave the folder, write into it, or not unpack on Windows, and texts that
// Windows-1251 cannot hold: refused, nothing written anywhere.
void TestPackCommand::packRefuses()
{
    QFETCH(QStringList, options);
    QFETCH(QString, err);
    QVERIFY(QDir().mkdir(path("out")));
    // The whole test folder is listed before the run and again after it. A refused pack must write
    // nothing anywhere, not only nothing in out.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    const Run run = tool(QStringList{"pack", "good.vrk", "-o", "out"} + options);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QDir(path("out")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
}

QTEST_MAIN(TestPackCommand)
#include "tst_packcommand.moc"
