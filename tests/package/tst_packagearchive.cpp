// The package archive: what libzip writes for a package reads back as that package, and every
// kind of hostile archive is refused with a message that names it and says what is wrong.

#include "AnsiCodec.h"
#include "PackageArchive.h"
#include "PlatformError.h"
#include "SkinDocument.h"
#include "SkinSession.h"
#include "SkinSource.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

#include <sys/stat.h>

using namespace vsc;

namespace {

struct Entry
{
    QByteArray name;
    QByteArray bytes;
    zip_uint32_t mode = S_IFREG | 0644;
    bool stored = false;
};

// An archive of these entries, as libzip writes it.
QByteArray archiveOf(const std::vector<Entry> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_source_keep(target);
    for (const Entry &entry : entries) {
        zip_source_t *data = zip_source_buffer(archive, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.constData(), data, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, zip_uint64_t(index), entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, entry.mode << 16);
    }
    zip_close(archive);
    zip_stat_t st;
    zip_source_stat(target, &st);
    zip_source_open(target);
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    zip_source_read(target, bytes.data(), st.size);
    zip_source_close(target);
    zip_source_free(target);
    return bytes;
}

const QByteArray kSkin = SkinDocument::defaults().toFileBytes();

// The same archive with the "encrypted" flag set on its first entry, in its local header and
// in the central directory.
QByteArray flaggedEncrypted(QByteArray bytes)
{
    bytes[6] = char(bytes[6] | 1);
    const qsizetype central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    bytes[central + 8] = char(bytes[central + 8] | 1);
    return bytes;
}

} // namespace

class TestPackageArchive : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void hostileArchivesAreRefused_data();
    void hostileArchivesAreRefused();
    void sessionOpensAnArchiveAsOneStepWithoutAnOwnFile();
};

void TestPackageArchive::roundTrip()
{
    const QByteArray picture = "BM picture bytes";
    const QByteArray bytes = zipArchiveBytes({{"Blue/Info.ini", "info\r\n"}, {"Blue/View.vrk", kSkin},
                                             {"Blue/PanBg.bmp", picture}}, "Blue.zip");
    const ArchivedSkin read = readPackageArchiveBytes(bytes, "Blue.zip");
    QCOMPARE(read.skinEntry, QString("Blue/View.vrk"));
    QCOMPARE(read.skin, kSkin);
    QCOMPARE(read.picture, std::optional<QByteArray>(picture));

    // Found in any letter case, beside the skin only.
    const ArchivedSkin other = readPackageArchiveBytes(
        archiveOf({{"PanBg.bmp", "top"}, {"x/VIEW.VRK", kSkin}, {"x/panbg.BMP", picture}}), "Other.zip");
    QCOMPARE(other.picture, std::optional<QByteArray>(picture));
    QVERIFY(!readPackageArchiveBytes(archiveOf({{"x/View.vrk", kSkin}, {"PanBg.bmp", "top"}}), "a.zip").picture);
}

void TestPackageArchive::hostileArchivesAreRefused_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("problem");   // what the command line says after "cannot open the package 'p.zip': "

    const Entry skin{"Blue/View.vrk", kSkin};
    QTest::newRow("a path that climbs out") << archiveOf({skin, {"Blue/../../evil.bmp", "x"}})
                                            << "the entry 'Blue/../../evil.bmp' climbs out of its folder";
    QTest::newRow("a path that climbs out with backslashes") << archiveOf({skin, {"..\\evil.bmp", "x"}})
                                                             << "the entry '../evil.bmp' climbs out of its folder";
    QTest::newRow("an absolute path") << archiveOf({{"/etc/View.vrk", kSkin}})
                                      << "the entry '/etc/View.vrk' has an absolute path";
    QTest::newRow("a drive") << archiveOf({{"C:/Skins/View.vrk", kSkin}})
                             << "the entry 'C:/Skins/View.vrk' has an absolute path";
    QTest::newRow("a link") << archiveOf({skin, {"Blue/PanBg.bmp", "/etc/passwd", S_IFLNK | 0777}})
                            << "the entry 'Blue/PanBg.bmp' is a link";
    QTest::newRow("a device") << archiveOf({skin, {"Blue/PanBg.bmp", "", S_IFCHR | 0644}})
                              << "the entry 'Blue/PanBg.bmp' is neither a file nor a folder";
    QTest::newRow("two skins") << archiveOf({skin, {"Red/View.vrk", kSkin}})
                               << "it holds two skins, 'Blue/View.vrk' and 'Red/View.vrk'";
    QTest::newRow("no skin") << archiveOf({{"Blue/Info.ini", "x"}}) << "it holds no skin (View.vrk)";
    std::vector<Entry> many{skin};
    for (int i = 0; i < MaxArchiveEntries; ++i)
        many.push_back({"Blue/" + QByteArray::number(i), QByteArray()});
    QTest::newRow("more than 1,000 entries") << archiveOf(many) << "it holds 1001 entries, more than 1000";
    QTest::newRow("an entry over 64 MiB") << archiveOf({skin, {"Blue/PanBg.bmp", QByteArray(MaxArchiveEntrySize + 1, 'x')}})
                                         << "the entry 'Blue/PanBg.bmp' unpacks to more than 64 MiB";
    QTest::newRow("over 1 MiB, packed over 1,000:1")
        << archiveOf({skin, {"Blue/PanBg.bmp", QByteArray(2 * PackingCheckedAbove, '\0')}})
        << "the entry 'Blue/PanBg.bmp' is packed more than 1000:1";
    QTest::newRow("an encrypted entry") << flaggedEncrypted(archiveOf({skin})) << "the entry 'Blue/View.vrk' is encrypted";
    QByteArray damaged = archiveOf({{"Blue/View.vrk", kSkin, S_IFREG | 0644, true}});
    damaged[damaged.indexOf("$00") + 1] = 'X';
    QTest::newRow("damaged") << damaged << "it is damaged: an entry does not match its checksum";
    const QByteArray whole = archiveOf({skin});
    QTest::newRow("cut short") << whole.left(whole.size() - 10) << "it is not a zip archive, or it is cut short";
    QTest::newRow("no archive at all") << kSkin << "it is not a zip archive, or it is cut short";
    QTest::newRow("empty") << QByteArray() << "it is not a zip archive, or it is cut short";
}

void TestPackageArchive::hostileArchivesAreRefused()
{
    QFETCH(QByteArray, archive);
    QFETCH(QString, problem);
    QTemporaryDir folder;
    const QString path = folder.filePath("p.zip");
    QVERIFY(writeBytes(path, archive));
    try {
        readPackageArchive(path);
        QFAIL("the archive was read");
    } catch (const PlatformError &error) {
        QCOMPARE(error.commandLineMessage(), "cannot open the package '" + path + "': " + problem);
        QVERIFY2(error.message().startsWith("Не удаётся открыть пакет «" + path + "»: "), qPrintable(error.message()));
    }
    // Nothing was unpacked anywhere.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"p.zip"});
}

void TestPackageArchive::sessionOpensAnArchiveAsOneStepWithoutAnOwnFile()
{
    QTemporaryDir folder;
    SkinDocument blue = SkinDocument::defaults();
    blue.setLine(0, u"Blue");
    blue.setLine(1, u"255");
    const QByteArray picture = Picture::startingGradient().fileBytes();
    const QString archive = folder.filePath("Blue.zip");
    QVERIFY(writeBytes(archive, zipArchiveBytes({{"Blue/View.vrk", blue.toFileBytes()}, {"Blue/PanBg.bmp", picture}},
                                                archive)));
    SkinSession session(folder.path() + '/');
    session.clearPicture();
    session.open(archive);
    QCOMPARE(session.document(), blue);
    QCOMPARE(session.background().fileBytes(), picture);
    QCOMPARE(session.skinFileName(), archive);
    QVERIFY(session.skinFile().isEmpty());
    QVERIFY(!session.hasUnsavedWork());

    // One step takes back the skin and the picture together.
    session.undo();
    QCOMPARE(session.document(), SkinDocument::defaults());
    QVERIFY(session.background().isEmpty());

    // Work kept from it and restored still has no own file: nothing is written into the archive.
    session.redo();
    session.pickColour(2, 0x123456);
    const Recovery work = session.currentWork();
    SkinSession later(folder.path() + '/');
    later.restore(work);
    QVERIFY(later.skinFile().isEmpty());

    // A hostile archive changes nothing.
    QVERIFY(writeBytes(archive, "not a zip"));
    QVERIFY_THROWS_EXCEPTION(PlatformError, session.open(archive));
    QCOMPARE(session.document().lineText(2), QString("1193046"));
}

QTEST_GUILESS_MAIN(TestPackageArchive)
#include "tst_packagearchive.moc"
