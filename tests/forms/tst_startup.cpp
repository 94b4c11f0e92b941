/*
 * Tests the program's start: the splash screen, startUp building the main window and its NewSkin
 * folder, and the About and skin-information dialogs made on first use and then reused. It also
 * covers the folder used when "Skins" cannot be made beside the executable, and the opening of a
 * file given on the command line. FakeDialogs stands in for real dialogs: it records each modal
 * showing, error and message, hands out queued open and save answers, and runs onModal while a
 * dialog is "shown". WindowState takes a snapshot of the window after a command. Its operator==
 * and toString let QCOMPARE compare two snapshots and print them when they differ.
 */
#include "AboutDialog.h"
#include "FakeDialogs.h"
#include "WindowFixture.h"
#include "SkinInfoDialog.h"
#include "OfficeColorButton.h"
#include "SplashScreen.h"
#include "Startup.h"
#include "TestFiles.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vsc;

namespace {

// What a command leaves behind in the main window.
struct WindowState
{
    QString skinFileName;
    QByteArray document;   // in its file form
    // Filled from the session's hasOpened flag.
    bool refreshing = false;
    QStringList errors;
    bool operator==(const WindowState &other) const
    {
        // All four fields must agree, so two windows that differ only in their error lists still
        // count as different.
        return skinFileName == other.skinFileName && document == other.document
            && refreshing == other.refreshing && errors == other.errors;
    }
};

// The error list is copied from the fake and grows over its life. A snapshot therefore holds every
// error reported up to that moment.
WindowState stateOf(const MainWindow &window, const FakeDialogs &dialogs)
{
    return {window.session().skinFileName(), window.session().document().toFileBytes(), window.session().hasOpened(),
            dialogs.errors};
}

// QCOMPARE uses this overload to print a WindowState when a comparison fails. It prints the
// document's size, not its bytes.
char *toString(const WindowState &state)
{
    return QTest::toString(QStringLiteral("%1 | refresh %2 | %3 bytes | errors %4")
                               .arg(state.skinFileName)
                               .arg(state.refreshing)
                               .arg(state.document.size())
                               .arg(state.errors.join(QLatin1String(" / "))));
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void splashWindow();
    void sequence();
    void dialogsKeepWhatWasTyped();
    void existingSkinsFolderIsLeftAlone();
    void aboutBox();
    void aboutBoxCentredOnTheScreen();
    void aboutItemOpensAbout();
    void skinsInTheUsersDataFolder();
    void noSkinsFolderAnywhere();
    void commandLine_data();
    void commandLine();
};

void TestStartup::splashWindow()
{
    SplashScreen splash;
    QCOMPARE(splash.windowTitle(), QString("Загрузка..."));
    // The splash screen has a fixed size, and its label has a fixed size, bold 19-pixel font and
    // horizontal centring.
    QCOMPARE(splash.size(), QSize(329, 53));
    QCOMPARE(splash.label()->text(), QString("Загрузка программы..."));
    QCOMPARE(splash.label()->size(), QSize(313, 22));
    QVERIFY(splash.label()->font().bold());
    QCOMPARE(splash.label()->font().pixelSize(), 19);
    QVERIFY(splash.label()->alignment() & Qt::AlignHCenter);
}

void TestStartup::sequence()
{
    QTemporaryDir exeDir;
    FakeDialogs dialogs;
    SplashScreen splash;
    splash.show();
    QStringList shown;
    // Collects every status text the splash screen reports, in the order it reports them.
    connect(&splash, &SplashScreen::statusShown, this, [&shown](const QString &text) { shown << text; });

    // The folder is passed with a trailing slash. Later tests compare skinsFolder against the same
    // string.
    const std::unique_ptr<MainWindow> window = startUp(splash, dialogs, exeDir.path() + "/");
    QCOMPARE(shown, (QStringList{"Загрузка программы...", "Запускается..."}));
    QVERIFY(!splash.isVisible());
    QCOMPARE(QCoreApplication::applicationName(), QString("Vorim Skin Creator"));
    QVERIFY(window);
    // Starting up makes Skins/NewSkin beside the executable.
    QVERIFY(QFileInfo(exeDir.filePath("Skins/NewSkin")).isDir());
    // Neither dialog is made before it is asked for.
    QVERIFY(!window->findChild<SkinInfoDialog *>());
    QVERIFY(!window->findChild<AboutDialog *>());

    // Build shows the skin information dialog, About the About box, each modally; both
    // belong to the main window.
    window->buildPackage();
    window->showAbout();
    auto *skinInfo = window->findChild<SkinInfoDialog *>();
    auto *about = window->findChild<AboutDialog *>();
    QVERIFY(skinInfo && about);
    QCOMPARE(skinInfo->parent(), window.get());
    QCOMPARE(about->parent(), window.get());
    // The fake only records each showing, so neither dialog is left visible. The order in modals
    // follows the order of the calls.
    QVERIFY(!skinInfo->isVisible() && !about->isVisible());
    QCOMPARE(dialogs.modals, (QList<QDialog *>{skinInfo, about}));
    QCOMPARE(window->skinInfoDialog(), skinInfo);
    QCOMPARE(window->aboutBox(), about);
}

// The dialogs made on first use are made once: the second showing is the same window, with
// what was typed into it the first time.
void TestStartup::dialogsKeepWhatWasTyped()
{
    QTemporaryDir exeDir;
    FakeDialogs dialogs;
    SplashScreen splash;
    const std::unique_ptr<MainWindow> window = startUp(splash, dialogs, exeDir.path() + "/");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // Typed while the dialog is shown, as the user would; the fake only records the showing.
    dialogs.onModal = [](QDialog *dialog) {
        // Typing only happens while Edit1 still holds "NewSkin". The second showing finds "Blue"
        // and changes nothing, so the texts checked below come from the first showing alone.
        if (auto *name = dialog->findChild<QLineEdit *>("Edit1"); name && name->text() == "NewSkin") {
            name->setText("Blue");
            dialog->findChild<QPlainTextEdit *>("Comment")->setPlainText("A blue skin");
        }
    };
    window->buildPackage();
    window->showAbout();
    window->buildPackage();
    window->showAbout();
    QCOMPARE(dialogs.modals.size(), 4);
    // The same pointers at the first and third showings, and at the second and fourth, prove each
    // dialog is made once and reused.
    QCOMPARE(dialogs.modals.at(2), dialogs.modals.at(0));
    QCOMPARE(dialogs.modals.at(3), dialogs.modals.at(1));
    QVERIFY(dialogs.modals.at(0) != dialogs.modals.at(1));
    QCOMPARE(window->findChildren<SkinInfoDialog *>().size(), 1);
    QCOMPARE(window->findChildren<AboutDialog *>().size(), 1);
    QDialog *skinInfo = dialogs.modals.at(0);
    QCOMPARE(skinInfo->findChild<QLineEdit *>("Edit1")->text(), QString("Blue"));
    QCOMPARE(skinInfo->findChild<QPlainTextEdit *>("Comment")->toPlainText(), QString("A blue skin"));
}

void TestStartup::existingSkinsFolderIsLeftAlone()
{
    QTemporaryDir exeDir;
    // Puts a user's skin file in an existing Skins folder, to check that starting up neither
    // rewrites nor removes it.
    QDir(exeDir.path()).mkpath("Skins/Mine");
    QFile keep(exeDir.filePath("Skins/Mine/View.vrk"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("mine\r\n");
    keep.close();

    FakeDialogs dialogs;
    SplashScreen splash;
    const std::unique_ptr<MainWindow> window = startUp(splash, dialogs, exeDir.path() + "/");
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), QByteArray("mine\r\n"));
    // The existing folder is kept, and NewSkin is still made beside it.
    QVERIFY(QFileInfo(exeDir.filePath("Skins/NewSkin")).isDir());
}

void TestStartup::aboutBox()
{
    AboutDialog about;
    QCOMPARE(about.windowTitle(), QString("Об Vorim Skin Creator"));
    QCOMPARE(about.size(), QSize(290, 161));
    QStringList texts;
    for (QLabel *label : about.findChildren<QLabel *>())
        texts << label->text();
    // Each expected text must be the whole text of one of the box's labels.
    for (const char *expected : {"Vorim", "Skin Creator", "1.1.02 beta", "Только для 3.1.10 - 4.0 версии",
                                 "Дата компиляции - 30 августа 2008",
                                 "Программа, предназначенная для создания скинов к Vorim."})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);

    auto *ok = about.findChild<QPushButton *>("Button1");
    QCOMPARE(ok->text(), QString("OK"));
    QCOMPARE(ok->size(), QSize(75, 20));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // A real click on OK must close the box.
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!about.isVisible());
}

void TestStartup::aboutBoxCentredOnTheScreen()
{
    // The main window away from the middle of the screen: the box does not follow it.
    QWidget main;
    // Placing the main window in the screen's corner makes its centre differ from the screen's.
    // The check below then proves the box follows the screen and not its parent.
    main.setGeometry(0, 0, 320, 200);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    AboutDialog about(&main);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.frameGeometry().center(), about.screen()->availableGeometry().center());
    QVERIFY(main.geometry().center() != about.screen()->availableGeometry().center());
}

// "Помощь" → "О программе" (F1 shows the guide).
void TestStartup::aboutItemOpensAbout()
{
    QTemporaryDir exeDir;
    FakeDialogs dialogs;
    SplashScreen splash;
    const std::unique_ptr<MainWindow> window = startUp(splash, dialogs, exeDir.path() + "/");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *about = window->findChild<QAction *>("about1");
    QVERIFY(about);
    QCOMPARE(about->text(), QString("О программе"));
    about->trigger();
    // Triggering the menu item shows exactly one modal dialog: the window's own About box.
    QCOMPARE(dialogs.modals, QList<QDialog *>{window->aboutBox()});
    QVERIFY(qobject_cast<AboutDialog *>(dialogs.modals.constFirst()));
}

// Where "Skins" cannot be made beside the executable, New, Save and "Создать скин" make
// their folders in the user's data folder, named after the program.
void TestStartup::skinsInTheUsersDataFolder()
{
    QTemporaryDir exeDir;
    QTemporaryDir home;
    // A plain file named "Skins" blocks the folder beside the executable, so the fallback has to
    // be used.
    QVERIFY(writeBytes(exeDir.filePath("Skins"), "not a folder"));
    // Points the user's data folder at a temporary home, so the fallback lands where the test can
    // inspect it.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    const QString skins = home.filePath("Vorim Skin Creator/Skins/");

    FakeDialogs dialogs;
    SplashScreen splash;
    const std::unique_ptr<MainWindow> window = startUp(splash, dialogs, exeDir.path() + "/");
    // Cleared right after startUp, so later tests run without it. The folder chosen at start is
    // still the one used by the commands below.
    qunsetenv("XDG_DATA_HOME");
    QVERIFY(QFileInfo(skins + "NewSkin").isDir());

    // This button writes the package's files into the NewSkin folder under the fallback.
    window->skinInfoDialog()->findChild<QPushButton *>("Button1")->click();
    for (const char *file : {"Info.ini", "View.vrk", "PanBg.bmp"})
        QVERIFY2(QFileInfo(skins + "NewSkin/" + file).isFile(), file);
    // The folder is removed first so that newSkin has to make it again.
    QVERIFY(QDir(skins + "NewSkin").removeRecursively());
    window->documentCommands().newSkin();
    QVERIFY(QFileInfo(skins + "NewSkin").isDir());
    dialogs.saveAnswers.push_back(home.filePath("Blue.vrk"));
    window->documentCommands().saveSkin();
    // The answer lies in home, yet Save makes a folder named after the file under the fallback
    // Skins folder.
    QVERIFY(QFileInfo(skins + "Blue.vrk").isDir());
    QCOMPARE(dialogs.errors, QStringList());
    QCOMPARE(dialogs.messages, QStringList{"Ваш скин NewSkin успешно создан!\n\nПапка скина: "
                                           + QDir::toNativeSeparators(QDir::cleanPath(skins + "NewSkin"))});
    // The blocking file beside the executable is left untouched.
    QCOMPARE(readBytes(exeDir.filePath("Skins")), QByteArray("not a folder"));
}

void TestStartup::noSkinsFolderAnywhere()
{
    QTemporaryDir exeDir;
    QTemporaryDir home;
    QVERIFY(writeBytes(exeDir.filePath("Skins"), "not a folder"));
    QVERIFY(writeBytes(home.filePath("data"), "not a folder either"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));

    FakeDialogs dialogs;
    SplashScreen splash;
    const std::unique_ptr<MainWindow> window = startUp(splash, dialogs, exeDir.path() + "/");
    qunsetenv("XDG_DATA_HOME");
    // Both attempts fail, and each one is reported as its own error, in the order they were tried.
    QCOMPARE(dialogs.errors,
             QStringList{"Cannot create folder \"" + exeDir.filePath("Skins") + "\". Файл уже существует.\n"
                         "Cannot create folder \"" + home.filePath("data/Vorim Skin Creator/Skins")
                         + "\". Часть пути не является папкой."});
    // The program goes on with the folder beside the executable, as before.
    QCOMPARE(window->session().skinsFolder(), exeDir.path() + "/");
}

void TestStartup::commandLine_data()
{
    // "@" is replaced with the path of the "work" folder before the test runs.
    QTest::addColumn<QStringList>("arguments");   // after the program's name; "@" is the work folder
    QTest::addColumn<bool>("opens");

    QTest::newRow("no argument") << QStringList{} << false;
    QTest::newRow("a skin") << QStringList{"@/Blue.vrk"} << true;
    QTest::newRow("a name with spaces") << QStringList{"@/Мой скин 2.vrk"} << true;
    QTest::newRow("a missing file") << QStringList{"@/Missing.vrk"} << true;
    QTest::newRow("a folder") << QStringList{"@"} << true;
    QTest::newRow("a bad colour line") << QStringList{"@/Bad.vrk"} << true;
    QTest::newRow("a short file") << QStringList{"@/Short.vrk"} << true;
    QTest::newRow("a name in the current folder") << QStringList{"./Blue.vrk"} << true;
    // Starts from "current", goes up one level and into "work", checking that relative names
    // resolve against the current folder.
    QTest::newRow("a name relative to the current folder") << QStringList{"../work/Bad.vrk"} << true;
    // More than one argument opens nothing, and the window must stay exactly as it was.
    QTest::newRow("two files") << QStringList{"@/Blue.vrk", "@/Bad.vrk"} << false;
}

// A file given on the command line ends exactly as the same file chosen in "Открыть": the
// same document, file name, errors and refresh; any other command line changes nothing.
void TestStartup::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, opens);

    // The files lie in "work"; the current folder is "current" beside it.
    QTemporaryDir outer;
    QVERIFY(QDir(outer.path()).mkdir("work") && QDir(outer.path()).mkdir("current"));
    const QDir work(outer.filePath("work"));
    QByteArray blue;
    for (int i = 0; i < 59; ++i)
        blue += (i == 15 ? QByteArray("255") : SkinDocument::defaults().lineText(i).toLatin1()) + "\r\n";
    QVERIFY(writeBytes(work.filePath("Blue.vrk"), blue));
    QVERIFY(writeBytes(outer.filePath("current/Blue.vrk"), blue));
    QVERIFY(writeBytes(work.filePath("Мой скин 2.vrk"), blue));
    // replace changes every "255" in the copy, so "red" reaches the colour line. Any other line
    // holding that text would be changed as well.
    QVERIFY(writeBytes(work.filePath("Bad.vrk"), QByteArray(blue).replace("255", "red")));
    // A two-line file, far shorter than a full skin.
    QVERIFY(writeBytes(work.filePath("Short.vrk"), "Short\r\n$00FF0000\r\n"));
    for (QString &argument : arguments)
        argument.replace("@", work.path());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(outer.filePath("current")));
    // The scope guard puts the original current folder back on any return, including an early
    // return from a failed QVERIFY.
    auto restoreCurrent = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    // Open is given the file's full path, as its dialog gives it.
    const QString fullPath = QDir::cleanPath(QDir::current().absoluteFilePath(arguments.value(0)));

    QTemporaryDir exeDir;
    FakeDialogs dialogs;
    SplashScreen splash;
    const std::unique_ptr<MainWindow> window = startUp(splash, dialogs, exeDir.path() + "/");
    const WindowState before = stateOf(*window, dialogs);
    // The program's name is put first, as in argv, so the file argument comes second.
    openFileFromCommandLine(*window, QStringList{"VorimSkinCreator"} + arguments);
    const WindowState fromCommandLine = stateOf(*window, dialogs);

    if (!opens) {
        QCOMPARE(fromCommandLine, before);
        return;
    }
    // The second window gets its own executable folder and fakes. Its folders and recorded errors
    // are then kept apart from the first window's.
    QTemporaryDir otherExeDir;
    FakeDialogs openDialogs;
    openDialogs.openAnswers.push_back(fullPath);
    SplashScreen otherSplash;
    const std::unique_ptr<MainWindow> opened = startUp(otherSplash, openDialogs, otherExeDir.path() + "/");
    opened->documentCommands().openSkin();
    // The command line must leave the window exactly as Open does with the same full path.
    QCOMPARE(fromCommandLine, stateOf(*opened, openDialogs));
    // A file that cannot be read leaves the skin's name as it was.
    QCOMPARE(fromCommandLine.skinFileName, QFileInfo(fullPath).isFile() ? fullPath : QString("NewSkin.vrk"));
    // cleanPath has removed "." and ".." parts, so the path given to Open is absolute and direct.
    QVERIFY(QFileInfo(fullPath).isAbsolute() && !fullPath.contains("/."));
    for (int line : {1, 15, 44})
        QCOMPARE(window->settings().colorPicker(line)->color(), opened->settings().colorPicker(line)->color());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
