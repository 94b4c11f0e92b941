#include "SkinsHome.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace vsc;

class TestSkinsHome : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void unwritableFolderBesideTheExecutable();
    void neitherCanBeMade_data();
    void neitherCanBeMade();
};

// In the paths of the table, "@" stands for a scratch folder; "exe" is the executable's folder,
// "data" the user's data folder.
namespace {

QString placed(QString path, const QString &scratch)
{
    return path.replace(QLatin1Char('@'), scratch);
}

// Makes the folders and files of a layout: a name ending in "/" is a folder.
bool lay(const QStringList &layout, const QString &scratch)
{
    for (const QString &entry : layout) {
        const QString path = placed(entry, scratch);
        if (entry.endsWith(QLatin1Char('/')) ? !QDir().mkpath(path) : !writeBytes(path, "file\r\n"))
            return false;
    }
    return true;
}

} // namespace

void TestSkinsHome::choice_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("exeFolder");
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<QString>("expected");

    QTest::newRow("portable copy") << QStringList{"@/exe/"} << "@/exe/" << "@/data" << "@/exe/";
    QTest::newRow("portable copy with its Skins") << QStringList{"@/exe/Skins/Mine/", "@/exe/Skins/Mine/View.vrk"}
                                                  << "@/exe/" << "@/data" << "@/exe/";
    QTest::newRow("Skins beside the executable is a file")
        << QStringList{"@/exe/", "@/exe/Skins"} << "@/exe/" << "@/data" << "@/data/";
    QTest::newRow("executable's folder gone") << QStringList{} << "@/exe/" << "@/data/" << "@/data/";
    QTest::newRow("data folder several levels down")
        << QStringList{"@/exe/", "@/exe/Skins"} << "@/exe/" << "@/home/.local/share/Vorim Skin Creator"
        << "@/home/.local/share/Vorim Skin Creator/";
    QTest::newRow("data folder with its Skins")
        << QStringList{"@/exe/", "@/exe/Skins", "@/data/Skins/Mine/", "@/data/Skins/Mine/View.vrk"}
        << "@/exe/" << "@/data" << "@/data/";
}

void TestSkinsHome::choice()
{
    QFETCH(QStringList, layout);
    QFETCH(QString, exeFolder);
    QFETCH(QString, dataFolder);
    QFETCH(QString, expected);

    QTemporaryDir scratch;
    QVERIFY(lay(layout, scratch.path()));
    const SkinsHome home = locateSkinsHome(placed(exeFolder, scratch.path()), placed(dataFolder, scratch.path()));
    QCOMPARE(home.folder, placed(expected, scratch.path()));
    QCOMPARE(home.failure, QString());
    QVERIFY(QFileInfo(home.folder + "Skins").isDir());
    // What was there before is left as it was.
    for (const QString &entry : layout)
        QVERIFY2(QFileInfo::exists(placed(entry, scratch.path())), qPrintable(entry));
    if (layout.contains("@/exe/Skins/Mine/View.vrk"))
        QCOMPARE(readBytes(scratch.filePath("exe/Skins/Mine/View.vrk")), QByteArray("file\r\n"));
    // The data folder is made only when it is used.
    if (home.folder != placed(dataFolder, scratch.path()) + "/" && home.folder != placed(dataFolder, scratch.path()))
        QVERIFY(!QFileInfo::exists(placed(dataFolder, scratch.path())));
}

// As an installed copy under /usr: the folder beside the executable exists but is not the
// user's to write. Its permissions do not hold back the superuser, who may write anywhere.
void TestSkinsHome::unwritableFolderBesideTheExecutable()
{
    if (::geteuid() == 0)
        QSKIP("permissions do not hold back the superuser; the installed editor is run as another user by install_tree.sh");
    QTemporaryDir scratch;
    QVERIFY(QDir().mkpath(scratch.filePath("exe")));
    QVERIFY(QFile::setPermissions(scratch.filePath("exe"), QFile::ReadOwner | QFile::ExeOwner));
    const SkinsHome home = locateSkinsHome(scratch.filePath("exe") + "/", scratch.filePath("data"));
    QFile::setPermissions(scratch.filePath("exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(home.folder, scratch.filePath("data") + "/");
    QVERIFY(home.failure.isEmpty());
    QVERIFY(!QFileInfo::exists(scratch.filePath("exe/Skins")));
}

void TestSkinsHome::neitherCanBeMade_data()
{
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<QString>("failure");

    QTest::newRow("data folder under a file")
        << QStringList{"@/exe/", "@/exe/Skins", "@/home"} << "@/home/.local/share/Vorim Skin Creator"
        << "Cannot create folder \"@/exe/Skins\". Файл уже существует.\n"
           "Cannot create folder \"@/home/.local/share/Vorim Skin Creator/Skins\". "
           "Часть пути не является папкой";
    QTest::newRow("Skins in the data folder is a file")
        << QStringList{"@/exe/", "@/exe/Skins", "@/data/", "@/data/Skins"} << "@/data"
        << "Cannot create folder \"@/exe/Skins\". Файл уже существует.\n"
           "Cannot create folder \"@/data/Skins\". Файл уже существует";
    QTest::newRow("no data folder known")
        << QStringList{"@/exe/", "@/exe/Skins"} << ""
        << "Cannot create folder \"@/exe/Skins\". Файл уже существует.\n"
           "Cannot create folder \"/Skins\". Нет такого файла или папки";
}

// Neither folder can be made: the one beside the executable stays in use, and the message
// names both folders with the reason each could not be made.
void TestSkinsHome::neitherCanBeMade()
{
    QFETCH(QStringList, layout);
    QFETCH(QString, dataFolder);
    QFETCH(QString, failure);

    QTemporaryDir scratch;
    QVERIFY(lay(layout, scratch.path()));
    const SkinsHome home = locateSkinsHome(scratch.filePath("exe") + "/", placed(dataFolder, scratch.path()));
    QCOMPARE(home.folder, scratch.filePath("exe") + "/");
    QCOMPARE(home.failure, placed(failure, scratch.path()));
}

QTEST_MAIN(TestSkinsHome)
#include "tst_skinshome.moc"
