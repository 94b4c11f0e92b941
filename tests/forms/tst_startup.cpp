#include "AboutDialog.h"
#include "FakeDialogs.h"
#include "MainWindow.h"
#include "SkinInfoDialog.h"
#include "SplashScreen.h"
#include "Startup.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace vsc;

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void splashWindow();
    void sequence();
    void existingSkinsFolderIsLeftAlone();
    void aboutBox();
    void aboutBoxCentredOnTheScreen();
    void f1OpensAbout();
};

void TestStartup::splashWindow()
{
    SplashScreen splash;
    QCOMPARE(splash.windowTitle(), QString("Загрузка..."));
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
    connect(&splash, &SplashScreen::statusShown, this, [&shown](const QString &text) { shown << text; });

    ProgramWindows windows = startUp(splash, dialogs, exeDir.path() + "/");
    QCOMPARE(shown, (QStringList{"Загрузка программы...", "Запускается..."}));
    QVERIFY(!splash.isVisible());
    QCOMPARE(QCoreApplication::applicationName(), QString("Vorim Skin Creator"));
    QVERIFY(windows.main);
    QVERIFY(windows.skinInfo && !windows.skinInfo->isVisible());
    QVERIFY(windows.about && !windows.about->isVisible());
    QCOMPARE(windows.skinInfo->parent(), windows.main.get());
    QVERIFY(QFileInfo(exeDir.filePath("Skins/NewSkin")).isDir());

    // Build shows the skin information dialog, About the About box, each modally.
    windows.main->buildPackage();
    windows.main->showAbout();
    QCOMPARE(dialogs.modals, (QList<QDialog *>{windows.skinInfo, windows.about}));
}

void TestStartup::existingSkinsFolderIsLeftAlone()
{
    QTemporaryDir exeDir;
    QDir(exeDir.path()).mkpath("Skins/Mine");
    QFile keep(exeDir.filePath("Skins/Mine/View.vrk"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("mine\r\n");
    keep.close();

    FakeDialogs dialogs;
    SplashScreen splash;
    ProgramWindows windows = startUp(splash, dialogs, exeDir.path() + "/");
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), QByteArray("mine\r\n"));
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
    for (const char *expected : {"Vorim", "Skin Creator", "1.1.02 beta", "Только для 3.1.10 - 4.0 версии",
                                 "Дата компиляции - 30 августа 2008",
                                 "Программа, предназначенная для создания скинов к Vorim."})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);

    auto *ok = about.findChild<QPushButton *>("Button1");
    QCOMPARE(ok->text(), QString("OK"));
    QCOMPARE(ok->size(), QSize(75, 20));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!about.isVisible());
}

void TestStartup::aboutBoxCentredOnTheScreen()
{
    // The main window away from the middle of the screen: the box does not follow it.
    QWidget main;
    main.setGeometry(0, 0, 320, 200);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    AboutDialog about(&main);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.frameGeometry().center(), about.screen()->availableGeometry().center());
    QVERIFY(main.geometry().center() != about.screen()->availableGeometry().center());
}

void TestStartup::f1OpensAbout()
{
    QTemporaryDir exeDir;
    FakeDialogs dialogs;
    SplashScreen splash;
    ProgramWindows windows = startUp(splash, dialogs, exeDir.path() + "/");
    windows.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.main.get()));
    QTest::keyClick(windows.main.get(), Qt::Key_F1);
    QCOMPARE(dialogs.modals, QList<QDialog *>{windows.about});
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
