// vorim-skin render against what the editor's window shows: views, scale, failures, batches
// and their order, progress and interruption.
#include "ToolTest.h"

// Checks "vorim-skin render" against the preview in MainWindow: single skins, views, scale,
// galleries, batch failures and their order, overwrite refusals, progress on a terminal, and
// interruption by a signal.
class TestRenderCommand : public ToolTest
{
    Q_OBJECT

private slots:
    // Runs makeFolder() before every test function and every data row.
    void init() { makeFolder(); }
    void renderIsWhatTheWindowShows_data();
    void renderIsWhatTheWindowShows();
    void renderViewsAreWhatTheWindowShows_data();
    void renderViewsAreWhatTheWindowShows();
    void renderScaleAndGallery();
    void renderFailures();
    void renderBatchReportsInTheOrderOfItsSkins();
    void renderRefusesToOverwrite_data();
    void renderRefusesToOverwrite();
    void renderBatchIsEachSkinAlone();
    void renderProgressOnlyOnATerminal();
    void interruptedBatchWritesWhatItDrew();
};

// Each row names a fixture skin and the exit code its render should give.
void TestRenderCommand::renderIsWhatTheWindowShows_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("default colours") << "good.vrk" << 0;
    QTest::newRow("colours, markers and a font") << "colours.vrk" << 0;
    QTest::newRow("a face the machine lacks") << "face.vrk" << 0;
    QTest::newRow("short file") << "short.vrk" << 0;
    // bad.vrk exits with 1, yet its picture must still be written and must match the window.
    QTest::newRow("the refresh stops at a bad line") << "bad.vrk" << 1;
}

void TestRenderCommand::renderIsWhatTheWindowShows()
{
    QFETCH(QString, skin);
    QFETCH(int, exitCode);

    // The picture is read even after a failing exit, since the tool draws what it could read.
    const Run run = tool({"render", skin, "-o", "out.png"});
    QCOMPARE(run.exitCode, exitCode);
    QImage rendered(path("out.png"));
    QVERIFY(!rendered.isNull());

    // The editor after Open, with its own refresh timer running.
    QTemporaryDir exe;
    FakeDialogs dialogs;
    MainWindow window(dialogs, exe.path() + '/');
    // The window is shown and waited on until exposed before the skin is opened. The tool's
    // picture is compared with the preview as the shown window draws it.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.documentCommands().openSkinFile(path(skin));
    const QImage shown = previewOf(window);
    // Every row must give a picture of the same fixed size.
    QCOMPARE(rendered.size(), QSize(233, 689));
    // The PNG may load in another format, so it is converted to RGB32 before the pixel-by-pixel
    // comparison.
    QCOMPARE(rendered.convertToFormat(QImage::Format_RGB32), shown);
}

// Each row gives the options, the vision the window is set to, and whether the tool bar is drawn
// on the picture. The last row gives the same kind of options in another order.
void TestRenderCommand::renderViewsAreWhatTheWindowShows_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<Vision>("vision");
    QTest::addColumn<bool>("toolBarPicture");
    QTest::newRow("normal") << QStringList{"--vision", "normal"} << Vision::Normal << false;
    QTest::newRow("protanopia") << QStringList{"--vision", "protanopia"} << Vision::Protanopia << false;
    QTest::newRow("deuteranopia") << QStringList{"--vision", "deuteranopia"} << Vision::Deuteranopia << false;
    QTest::newRow("tritanopia") << QStringList{"--vision", "tritanopia"} << Vision::Tritanopia << false;
    QTest::newRow("achromatopsia") << QStringList{"--vision", "achromatopsia"} << Vision::Achromatopsia << false;
    QTest::newRow("tool bar on the picture")
        << QStringList{"--picture", "picture.bmp", "--toolbar-picture"} << Vision::Normal << true;
    QTest::newRow("tool bar on the picture, as seen")
        << QStringList{"--toolbar-picture", "--vision", "deuteranopia", "--picture", "picture.bmp"}
        << Vision::Deuteranopia << true;
}

void TestRenderCommand::renderViewsAreWhatTheWindowShows()
{
    QFETCH(QStringList, options);
    QFETCH(Vision, vision);
    QFETCH(bool, toolBarPicture);
    // An 8 by 2 picture in which red rises by 32 per column and green falls by 32. Blue is 0 in
    // the first row and 200 in the second, so all 16 pixels differ. For example, column 7 has red
    // 224 and green 31.
    QImage picture(8, 2, QImage::Format_RGB32);
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(x, y, qRgb(x * 32, 255 - x * 32, y * 200));
    }
    // The picture is saved as BMP, the file that --picture is given in the rows that use it.
    QVERIFY(picture.save(path("picture.bmp"), "BMP"));

    const Run run = tool(QStringList{"render", "colours.vrk", "-o", "out.png"} + options);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QImage rendered = QImage(path("out.png")).convertToFormat(QImage::Format_RGB32);

    QTemporaryDir exe;
    FakeDialogs dialogs;
    MainWindow window(dialogs, exe.path() + '/');
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window takes the same steps as the options: open the skin, then load the picture and
    // check the tool bar item, then set the vision.
    window.documentCommands().openSkinFile(path("colours.vrk"));
    if (toolBarPicture) {
        window.documentCommands().openPictureFile(path("picture.bmp"));
        window.views().toolBarPictureItem()->setChecked(true);
    }
    window.views().setVision(vision);
    // The preview redraws on a timer. Once the timer has stopped, the grab below shows every
    // change made above.
    QTRY_VERIFY(!window.preview().updateTimer()->isActive());
    QVERIFY(dialogs.errors.isEmpty());
    QCOMPARE(rendered, previewOf(window));
    // For any vision but normal, switching the window back must change the preview. A row whose
    // vision left the picture unchanged would fail here.
    if (vision != Vision::Normal) {
        window.views().setVision(Vision::Normal);
        QVERIFY(rendered != previewOf(window));
    }
}

// One skin is drawn at scale 1 into a file, then two skins at scale 2 into a gallery.
void TestRenderCommand::renderScaleAndGallery()
{
    const Run one = tool({"render", "colours.vrk", "-o", "one.png"});
    QCOMPARE(one.exitCode, 0);
    QCOMPARE(one.err, QString());
    QVERIFY(QDir().mkdir(path("gallery")));
    const Run run = tool({"render", "good.vrk", "colours.vrk", "-d", "gallery", "--scale", "2"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // Each gallery picture takes its skin's base name with .png. entryList sorts by name, so
    // colours.png comes first.
    QCOMPARE(QDir(path("gallery")).entryList(QDir::Files), (QStringList{"colours.png", "good.png"}));

    const QImage single = QImage(path("one.png")).convertToFormat(QImage::Format_RGB32);
    const QImage twice = QImage(path("gallery/colours.png")).convertToFormat(QImage::Format_RGB32);
    // Scale 2 doubles both sides. For example, 233 by 689 becomes 466 by 1378.
    QCOMPARE(twice.size(), single.size() * 2);
    QVERIFY(twice != QImage(path("gallery/good.png")).convertToFormat(QImage::Format_RGB32));
    // Flat areas keep their colour at twice the size: the first bar's body.
    const QPoint inBody(120, 300);
    // Pixel (120, 300) at scale 1 becomes the 2 by 2 block starting at (240, 600). Two opposite
    // corners of that block are checked.
    QCOMPARE(twice.pixelColor(inBody * 2), single.pixelColor(inBody));
    QCOMPARE(twice.pixelColor(inBody * 2 + QPoint(1, 1)), single.pixelColor(inBody));
}

void TestRenderCommand::renderFailures()
{
    // picture.bmp holds plain text. It is the unreadable --picture in the last run.
    QVERIFY(writeBytes(path("picture.bmp"), "not a bitmap"));
    QVERIFY(QDir().mkdir(path("gallery")));
    const Run run = tool({"render", "missing.vrk", "bad.vrk", "good.vrk", "-d", "gallery"});
    QCOMPARE(run.exitCode, 1);
    // The missing file is reported first, as it comes first. bad.vrk then reports each of its
    // three bad lines in file order.
    QCOMPARE(run.err,
             "vorim-skin: cannot open 'missing.vrk': No such file or directory\n"
             "bad.vrk:2: error: \"Кнопка (верх)\": 'abc' is not a valid integer value\n"
             "bad.vrk:21: error: \"Основной цвет\": '12x' is not a valid integer value\n"
             "bad.vrk:41: error: \"Тени\": ' ' is not a valid integer value\n");
    // The skins that could be read are drawn all the same.
    QCOMPARE(QDir(path("gallery")).entryList(QDir::Files), (QStringList{"bad.png", "good.png"}));

    // An -o path whose folder does not exist fails when written, with the system's reason.
    const Run noFolder = tool({"render", "good.vrk", "-o", "none/out.png"});
    QCOMPARE(noFolder.exitCode, 1);
    QCOMPARE(noFolder.err, QString("vorim-skin: cannot write 'none/out.png': No such file or directory\n"));

    // A gallery folder that cannot take the pictures is said once, not once for each skin.
    const Run noGallery = tool({"render", "good.vrk", "bad.vrk", "clean.vrk", "-d", "none"});
    QCOMPARE(noGallery.exitCode, 1);
    QCOMPARE(noGallery.err, QString("vorim-skin: render: cannot write into 'none': No such file or directory\n"));
    // A gallery path that is a file is refused the same way, once.
    const Run fileGallery = tool({"render", "good.vrk", "bad.vrk", "-d", "good.vrk"});
    QCOMPARE(fileGallery.exitCode, 1);
    QCOMPARE(fileGallery.err, QString("vorim-skin: render: cannot write into 'good.vrk': Not a directory\n"));

    const Run badPicture = tool({"render", "good.vrk", "-o", "out.png", "--picture", "picture.bmp"});
    QCOMPARE(badPicture.exitCode, 1);
    // Only the start of the picture error is fixed, and out.png must not be written.
    QVERIFY2(badPicture.err.startsWith("vorim-skin: picture.bmp: "), qPrintable(badPicture.err));
    QVERIFY(!QFile::exists(path("out.png")));
}

void TestRenderCommand::renderBatchReportsInTheOrderOfItsSkins()
{
    // The pictures are written while the next skins are drawn: what goes wrong with one still
    // comes out before the messages of the skins after it, and the rest are written.
    QVERIFY(QDir().mkdir(path("gallery")));
    // A folder named blocked.png makes the write of that one picture fail.
    QVERIFY(QDir().mkdir(path("gallery/blocked.png")));
    QVERIFY(QFile::copy(path("good.vrk"), path("blocked.vrk")));
    QStringList args{"render", "good.vrk", "blocked.vrk", "bad.vrk"};
    // Eight copies of good.vrk follow bad.vrk, so writes of earlier pictures overlap with the
    // drawing of later skins.
    for (int i = 0; i < 8; ++i) {
        const QString name = QStringLiteral("more%1.vrk").arg(i);
        QVERIFY(QFile::copy(path("good.vrk"), path(name)));
        args << name;
    }
    args << "missing.vrk";
    const Run run = tool(args + QStringList{"-d", "gallery"});
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Five lines come out in input order: the blocked write, the three lines of bad.vrk, and the
    // missing file. This holds even though the blocked write ends while later skins are drawn.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QString("vorim-skin: cannot write 'gallery/blocked.png': Is a directory"));
    QVERIFY2(lines[1].startsWith("bad.vrk:2: error: "), qPrintable(run.err));
    QVERIFY2(lines[3].startsWith("bad.vrk:41: error: "), qPrintable(run.err));
    QCOMPARE(lines[4], QString("vorim-skin: cannot open 'missing.vrk': No such file or directory"));
    QStringList written = QDir(path("gallery")).entryList(QDir::Files);
    // Of the twelve inputs, blocked.vrk cannot be written and missing.vrk cannot be read, leaving
    // ten pictures.
    QCOMPARE(written.size(), 10);
    QVERIFY(written.contains("bad.png") && written.contains("good.png") && written.contains("more7.png"));
    // Nothing half-written is left beside them.
    QCOMPARE(QDir(path("gallery")).entryList(QDir::Hidden | QDir::Files).size(), 10);
}

// Each row gives the whole command line and the whole of standard error.
void TestRenderCommand::renderRefusesToOverwrite_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");

    // Two skins called Blue in different folders get the same gallery name. The message names the
    // two that clash, passing over good.vrk between them.
    QTest::newRow("two skins of one name into one folder")
        << QStringList{"render", "a/Blue.vrk", "good.vrk", "b/Blue.vrk", "-d", "gallery"}
        << "vorim-skin: render: 'a/Blue.vrk' and 'b/Blue.vrk' would both be drawn into 'gallery/Blue.png'; nothing is "
           "written\n";
    // blue.VRK clashes with Blue.vrk as well. The message gives the gallery name as Blue.png for
    // both.
    QTest::newRow("one name in two letter cases")
        << QStringList{"render", "a/Blue.vrk", "a/blue.VRK", "-d", "gallery"}
        << "vorim-skin: render: 'a/Blue.vrk' and 'a/blue.VRK' would both be drawn into 'gallery/Blue.png'; nothing is "
           "written\n";
    QTest::newRow("the picture over its own skin")
        << QStringList{"render", "a/Blue.vrk", "-o", "a/Blue.vrk"}
        << "vorim-skin: render: the picture 'a/Blue.vrk' would be written over the input 'a/Blue.vrk'; nothing is "
           "written\n";
    // The output path is matched to the input through "..", yet both are quoted as given.
    QTest::newRow("the picture over its own skin, by another path")
        << QStringList{"render", "a/Blue.vrk", "-o", "a/../a/Blue.vrk"}
        << "vorim-skin: render: the picture 'a/../a/Blue.vrk' would be written over the input 'a/Blue.vrk'; nothing "
           "is written\n";
    QTest::newRow("the picture over the background picture")
        << QStringList{"render", "good.vrk", "-o", "a/back.bmp", "--picture", "a/back.bmp"}
        << "vorim-skin: render: the picture 'a/back.bmp' would be written over the input 'a/back.bmp'; nothing is "
           "written\n";
    // The gallery picture of a/Blue.vrk would be a/Blue.png, which is also an input in this row.
    QTest::newRow("a gallery picture over another skin")
        << QStringList{"render", "a/Blue.vrk", "a/Blue.png", "-d", "a"}
        << "vorim-skin: render: the picture 'a/Blue.png' would be written over the input 'a/Blue.png'; nothing is "
           "written\n";
}

// Nothing is drawn where it would take the place of another picture of the same run, or of
// one of the files read.
void TestRenderCommand::renderRefusesToOverwrite()
{
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    // All rows share one layout. a/blue.VRK and a/Blue.png hold the bytes of good.vrk, so they can
    // be read as skins.
    QVERIFY(QDir().mkpath(path("a")) && QDir().mkpath(path("b")) && QDir().mkpath(path("gallery")));
    const QByteArray skin = fixtures().value("good.vrk");
    for (const char *name : {"a/Blue.vrk", "b/Blue.vrk", "a/blue.VRK", "a/Blue.png"})
        QVERIFY(writeBytes(path(name), skin));
    QVERIFY(writeBytes(path("a/back.bmp"), Picture::startingGradient().fileBytes()));
    const QByteArray picture = readBytes(path("a/back.bmp"));

    const Run run = tool(args);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, 1);
    // After a refusal the gallery is empty and every input keeps its bytes.
    QCOMPARE(QDir(path("gallery")).entryList(QDir::Files), QStringList());
    for (const char *name : {"a/Blue.vrk", "b/Blue.vrk", "a/blue.VRK", "a/Blue.png"})
        QCOMPARE(readBytes(path(name)), skin);
    QCOMPARE(readBytes(path("a/back.bmp")), picture);
}

void TestRenderCommand::renderBatchIsEachSkinAlone()
{
    // Each skin leaves something behind that the next would show if the window kept it:
    // colours, faces of its own, an unknown face, a colour line that does not convert
    // (the rest keeps what was shown before), a short file (its missing fonts keep theirs),
    // and faces that no longer follow their container. A file cut among the colours stops at
    // its first missing line.
    auto colours = [](int seed) {
        QMap<int, QString> lines;
        for (int line = FirstColourLine; line <= LastColourLine; ++line)
            lines.insert(line, QString::number((seed * 7919 + line * 104729) & 0xFFFFFF));
        return lines;
    };
    // Sets every line from FirstFontLine up to the last skin line to face.
    auto withFaces = [](QMap<int, QString> lines, const QString &face) {
        for (int line = FirstFontLine; line < SkinLineCount; ++line)
            lines.insert(line, face);
        return lines;
    };
    auto withLine = [](QMap<int, QString> lines, int line, const QString &text) {
        lines.insert(line, text);
        return lines;
    };
    // Order matters here. Each skin follows one whose leftovers it would show if the drawing
    // carried them over.
    const QList<QPair<QString, QByteArray>> sequence = {
        {"serif.vrk", skinBytes(withFaces(colours(1), "DejaVu Serif"))},
        {"short.vrk", skinBytes({}, 50)},
        {"mono.vrk", skinBytes(withFaces(colours(2), "DejaVu Sans Mono"))},
        {"follow.vrk", skinBytes({{51, "DejaVu Serif"}}, 52)},
        {"stops-at-once.vrk", skinBytes({{1, "abc"}})},
        {"unknown-face.vrk", skinBytes(withFaces(colours(3), kNoFace))},
        {"stops-later.vrk", skinBytes(withLine(withFaces(colours(4), "DejaVu Sans Mono"), 20, "12x"))},
        {"stops-where-cut.vrk", skinBytes(colours(5), 30)},
        {"colours.vrk", fixtures()["colours.vrk"]},
        {"good.vrk", fixtures()["good.vrk"]},
    };
    QVERIFY(QDir().mkdir(path("batch")));
    QStringList args{"render"};
    // The skins are written into batch and passed to one render in the order above.
    for (const auto &[name, bytes] : sequence) {
        QVERIFY(writeBytes(path("batch/" + name), bytes));
        args << "batch/" + name;
    }
    QVERIFY(QDir().mkdir(path("gallery")));
    const Run batch = tool(args + QStringList{"-d", "gallery"});
    QCOMPARE(batch.exitCode, 1);
    QVERIFY2(batch.err.startsWith("batch/stops-at-once.vrk:2: error: "), qPrintable(batch.err));

    QSet<QByteArray> different;
    for (const auto &[name, bytes] : sequence) {
        const Run alone = tool({"render", "batch/" + name, "-o", "alone.png"});
        // Drawn alone, a skin reports an error exactly when its name starts with "stops". Those
        // are the three with a line that does not convert or a file cut short.
        QCOMPARE(alone.err.isEmpty(), !name.startsWith("stops"));
        const QImage single = QImage(path("alone.png")).convertToFormat(QImage::Format_RGB32);
        const QImage inBatch = QImage(path("gallery/" + galleryName(name))).convertToFormat(QImage::Format_RGB32);
        // Each skin's picture in the batch must equal its picture drawn alone, so no skin shows
        // what an earlier one left.
        QVERIFY2(!single.isNull() && inBatch == single, qPrintable(name));
        // The raw pixels of each picture go into a set to count how many differ.
        different.insert(QByteArray(reinterpret_cast<const char *>(single.constBits()), single.sizeInBytes()));
    }
    // The skins do look different from one another.
    QVERIFY(different.size() >= sequence.size() - 1);
}

void TestRenderCommand::renderProgressOnlyOnATerminal()
{
    // On a terminal: one line, rewritten in place from the second on and cleared at the end.
    // A batch shows it once it has run a second, so the batch grows until it runs that long
    // on this machine, however fast or loaded it is.
    QVERIFY(QDir().mkdir(path("many")));
    QVERIFY(QDir().mkdir(path("gallery")));
    QStringList skins;
    Run shown;
    int last = 0;
    qsizetype end = 0;
    // The batch starts at 40 skins and doubles until a run shows progress. It fails once the count
    // would pass 20000, that is at 20480 after 10240. Skins already written are kept, so each
    // round only adds files.
    for (int count = 40; last == 0; count *= 2) {
        QVERIFY2(count <= 20000, "no batch ran long enough to show its progress");
        while (skins.size() < count) {
            // Names are padded to five digits, so they sort in the order given, for example s00000
            // then s00001.
            const QString name = QString("many/s%1.vrk").arg(skins.size(), 5, 10, QChar('0'));
            QVERIFY(writeBytes(path(name), skinBytes({{1, QString::number(skins.size())}})));
            skins << name;
        }
        shown = runOnTerminal(m_dir->path(), QStringList{"render"} + skins + QStringList{"-d", "gallery"},
                              m_home->path());
        QCOMPARE(shown.exitCode, 0);
        const QString total = QString::number(skins.size());
        // A progress line starts with a carriage return and gives the number, the total and the
        // skin's path. It ends with ESC [K, which clears the rest of the line.
        const QRegularExpression line("\\rvorim-skin: rendering (\\d+) of " + total + ": (many/s\\d{5}\\.vrk)\\x1b\\[K");
        end = 0;
        for (auto it = line.globalMatch(shown.out); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // From the second line on, each must start exactly where the one before ended. Only
            // the first may follow other text.
            QVERIFY2(match.capturedStart() == end || last == 0, qPrintable(shown.out.mid(end, 80)));
            const int number = match.captured(1).toInt();
            // Numbers only rise, and number n names the nth skin given.
            QVERIFY(number > last);
            QCOMPARE(match.captured(2), skins[number - 1]);
            last = number;
            end = match.capturedEnd();
        }
        // A batch too short for its progress shows nothing at all.
        if (last == 0)
            QCOMPARE(shown.out, QString());
    }
    // More than one line must have been shown. After the last line the output ends with a bare
    // carriage return and ESC [K, which clears it.
    QVERIFY2(last > 1, qPrintable(shown.out.left(200)));
    QCOMPARE(shown.out.mid(end), QString("\r\x1b[K"));

    // Standard error is a pipe: nothing of the progress, for the same batch.
    const Run piped = tool(QStringList{"render"} + skins + QStringList{"-d", "gallery"});
    QCOMPARE(piped.exitCode, 0);
    QCOMPARE(piped.err, QString());
    QCOMPARE(piped.out, QString());
}

void TestRenderCommand::interruptedBatchWritesWhatItDrew()
{
    // More skins than any machine renders before the signal comes.
    QVERIFY(QDir().mkdir(path("many")));
    QVERIFY(QDir().mkdir(path("gallery")));
    QVERIFY(QDir().mkdir(path("tmp")));
    QVERIFY(QDir().mkdir(path("runtime")));
    // runtime is made readable, writable and searchable by its owner alone, as the XDG base
    // directory rules ask of XDG_RUNTIME_DIR.
    QVERIFY(QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QStringList skins;
    for (int i = 0; i < 3000; ++i) {
        skins << QString("many/s%1.vrk").arg(i, 5, 10, QChar('0'));
        QVERIFY(writeBytes(path(skins.back()), skinBytes({{1, QString::number(i)}})));
    }
    QProcess process;
    process.setWorkingDirectory(m_dir->path());
    QProcessEnvironment env = toolEnvironment(m_home->path());
    env.insert("XDG_RUNTIME_DIR", path("runtime"));
    env.insert("TMPDIR", path("tmp"));   // where the window's temporary folder is made
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VORIM_SKIN), QStringList{"render"} + skins + QStringList{"-d", "gallery"});
    QVERIFY(process.waitForStarted());
    // The test waits up to a minute for the first picture, so the signal comes after drawing has
    // begun.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path("gallery/s00000.png")), 60000);
    // SIGINT is the signal Ctrl+C sends.
    QCOMPARE(::kill(pid_t(process.processId()), SIGINT), 0);
    QVERIFY(process.waitForFinished(60000));

    // Stopped between two skins, then ended by the signal itself: a shell loop of renders stops
    // at a command killed by Ctrl+C, not at one that exits with 130.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    // For a run ended by a signal, the test expects the signal's own number as the exit code.
    QCOMPARE(process.exitCode(), SIGINT);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // The message must be the whole of standard error, and it gives how many skins were drawn.
    const QRegularExpression said("^vorim-skin: render: interrupted after (\\d+) of 3000 skins; their pictures are written\n$");
    const QRegularExpressionMatch match = said.match(err);
    QVERIFY2(match.hasMatch(), qPrintable(err));
    const int drawn = match.captured(1).toInt();
    // At least the first skin, which was waited for, and fewer than all 3000.
    QVERIFY(drawn >= 1 && drawn < 3000);

    // Every skin drawn has its whole picture, none after it has one, and nothing else is left:
    // no half-written file, no temporary folder.
    const QStringList written = QDir(path("gallery")).entryList(QDir::Files | QDir::Hidden);
    // Exactly that many files, hidden ones included.
    QCOMPARE(written.size(), drawn);
    // The drawn skins are the first ones in the order given, each with a picture that loads.
    for (int i = 0; i < drawn; ++i) {
        const QString name = galleryName(QFileInfo(skins[i]).fileName());
        QVERIFY2(written.contains(name), qPrintable(name));
        QVERIFY(!QImage(path("gallery/" + name)).isNull());
    }
    // The temporary folder the window made under TMPDIR must be gone.
    QCOMPARE(QDir(path("tmp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN(TestRenderCommand)
#include "tst_rendercommand.moc"
