/*
 * Tests the recovery file form, made by recoveryFileBytes and read by parseRecoveryFile, and
 * RecoveryStore, which keeps one editor's recovery file beside a lock in a folder and hands over
 * recoveries whose editors have ended. A store makes nothing before its first save; save writes
 * its file and lock, and discard removes both. takeLeftBehind returns other, unlocked recoveries
 * newest first and holds them so no other store sees them; remove or setAside then disposes of
 * each. Stores are made in nested scopes or through unique_ptr so that destroying one ends its
 * editor while its recovery stays.
 */
#include "FileIo.h"
#include "PlatformError.h"
#include "RecoveryStore.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace vsc;

class TestRecoveryStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileFormRoundTrip();
    void damagedFileForm_data();
    void damagedFileForm();
    void defaultFolderFollowsXdgStateHome_data();
    void defaultFolderFollowsXdgStateHome();
    void nothingIsMadeBeforeTheFirstSave();
    void saveThenDiscard();
    void whatIsWrittenCanBeReadBack();
    void liveRecoveryIsNeverTaken();
    void leftBehindNewestFirst();
    void damagedRecoveryIsSetAsideNotDeleted();
    void lockWithoutRecoveryGoesWithItsEditor();
};

namespace {

// The document holds CR LF pairs, a NUL and a trailing LF plus CR LF, and the picture bare LFs; a
// round trip therefore shows the bytes are kept as they are. The picture name is not ASCII.
Recovery sample(const QString &name, qint64 msecs)
{
    Recovery recovery;
    recovery.written = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
    recovery.skinFileName = name;
    // The NUL is appended on its own because a string literal would end at it; the document is 24
    // bytes.
    recovery.document = QByteArray("Blue\r\n$00FF0000\r\n") + QByteArray(1, '\0') + QByteArray("end\n\r\n");
    recovery.pictureKind = "bitmap";
    recovery.picture = QByteArray("BM\n\nend\n", 8);
    recovery.pictureName = QStringLiteral("фон.bmp");
    return recovery;
}

QStringList filesIn(const QString &folder)
{
    // Only plain files, sorted by name, so folders in the store's folder are not counted and list
    // comparisons do not depend on listing order.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

void TestRecoveryStore::initTestCase()
{
    // As the editor names itself: not its executable's name, which a lock must not mistake
    // for another program's.
    QCoreApplication::setApplicationName(QStringLiteral("Vorim Skin Creator"));
}

void TestRecoveryStore::fileFormRoundTrip()
{
    const Recovery recovery = sample(QStringLiteral("/home/a/Синий скин.vrk"), 1797503460000);
    const QByteArray bytes = recoveryFileBytes(recovery);
    // The form opens with a header line carrying the format number 1; the "another format" row
    // shows that 2 is refused.
    QVERIFY(bytes.startsWith("Vorim Skin Creator recovery 1\n"));
    const std::optional<Recovery> back = parseRecoveryFile(bytes);
    QVERIFY(back);
    QCOMPARE(back->document, recovery.document);
    QCOMPARE(back->picture, recovery.picture);
    QCOMPARE(back->skinFileName, recovery.skinFileName);
    QCOMPARE(back->pictureName, recovery.pictureName);
    QCOMPARE(back->written, recovery.written);
    // Equality also covers pictureKind, which is not compared on its own above.
    QVERIFY(*back == recovery);
    // Empty fields are fields too.
    Recovery empty;
    empty.written = recovery.written;
    empty.pictureKind = "empty";
    // Parsing gives back an equal value, so a length of 0 is accepted while a length with a
    // leading zero is not.
    QVERIFY(parseRecoveryFile(recoveryFileBytes(empty)) == std::optional<Recovery>(empty));
}

void TestRecoveryStore::damagedFileForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const Recovery recovery = sample(QStringLiteral("a.vrk"), 1000);
    const QByteArray good = recoveryFileBytes(recovery);
    // Each field has a head "name length\n"; for the 24-byte sample document this is "document
    // 24\n", and it must occur once so that replace changes only that head.
    const QByteArray head = "document " + QByteArray::number(recovery.document.size()) + "\n";
    QCOMPARE(good.count(head), 1);
    // The good bytes with the document's head line replaced.
    auto withHead = [&](const QByteArray &other) { return QByteArray(good).replace(head, other); };
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("cut in the middle") << good.left(good.size() / 2);
    QTest::newRow("cut before the end") << good.left(good.size() - 1);
    QTest::newRow("bytes after the end") << good + "x";
    QTest::newRow("another format") << QByteArray(good).replace("recovery 1", "recovery 2");
    // Fields are read in a fixed order by name, so a renamed field makes the whole file
    // unreadable.
    QTest::newRow("field out of order") << QByteArray(good).replace("written", "wrotten");
    QTest::newRow("length longer than the file") << withHead("document 999999\n");
    // A length must match its value exactly: one byte short leaves the rest misaligned, and the
    // parse fails.
    QTest::newRow("length shorter than the value") << withHead("document " + QByteArray::number(recovery.document.size() - 1) + "\n");
    QTest::newRow("negative length") << withHead("document -" + QByteArray::number(recovery.document.size()) + "\n");
    QTest::newRow("length with a sign") << withHead("document +" + QByteArray::number(recovery.document.size()) + "\n");
    // A length too large for a 64-bit integer must be refused, not wrapped to a smaller number.
    QTest::newRow("huge length") << withHead("document 99999999999999999999999\n");
    QTest::newRow("unknown picture kind") << QByteArray(good).replace("bitmap", "bitmop");
    // The time is stored as decimal milliseconds text with its own length head, "written 4\n1000"
    // for 1000 ms.
    QTest::newRow("time not a number") << QByteArray(good).replace("written 4\n1000", "written 4\n10x0");
    QTest::newRow("leading zero") << withHead("document 0" + QByteArray::number(recovery.document.size()) + "\n");
    QTest::newRow("a skin file") << QByteArray("Blue\r\n$00FF0000\r\n");
}

void TestRecoveryStore::damagedFileForm()
{
    QFETCH(QByteArray, bytes);
    // Every row must give an empty optional.
    QVERIFY(!parseRecoveryFile(bytes));
}

void TestRecoveryStore::defaultFolderFollowsXdgStateHome_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");
    // An absolute XDG_STATE_HOME is used with the folder name added, and a trailing slash is not
    // doubled; an unset or relative value falls back to the home folder's .local/state.
    QTest::newRow("set") << QByteArray("/tmp/state/") << QStringLiteral("/tmp/state/vorim-skin-creator");
    QTest::newRow("unset") << QByteArray() << QDir::homePath() + "/.local/state/vorim-skin-creator";
    QTest::newRow("relative") << QByteArray("state") << QDir::homePath() + "/.local/state/vorim-skin-creator";
}

void TestRecoveryStore::defaultFolderFollowsXdgStateHome()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    const QByteArray before = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", value);
    const QString folder = RecoveryStore::defaultFolder();
    // Restored before comparing, because a failing QCOMPARE returns at once and would leave the
    // changed variable for the tests after it.
    qputenv("XDG_STATE_HOME", before);
    QCOMPARE(folder, expected);
}

void TestRecoveryStore::nothingIsMadeBeforeTheFirstSave()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/state/vorim-skin-creator";
    {
        RecoveryStore store(folder);
        QVERIFY(store.takeLeftBehind().empty());
        store.discard();
        QVERIFY(store.ownFile().isEmpty());
    }
    // The store's folder lies two levels down; no step here, nor the destructor, made even the
    // "state" parent.
    QVERIFY(!QFileInfo::exists(dir.path() + "/state"));
}

void TestRecoveryStore::saveThenDiscard()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/state/vorim-skin-creator";
    RecoveryStore store(folder);
    const Recovery first = sample(QStringLiteral("a.vrk"), 1000);
    store.save(first);
    const QString file = store.ownFile();
    QVERIFY(file.startsWith(folder + "/") && file.endsWith(".recovery"));
    QCOMPARE(readBytes(file), recoveryFileBytes(first));
    QCOMPARE(filesIn(folder).size(), 2);   // the recovery and its lock

    const Recovery second = sample(QStringLiteral("b.vrk"), 2000);
    store.save(second);
    // A later save rewrites the same file instead of making a new one.
    QCOMPARE(store.ownFile(), file);
    QCOMPARE(readBytes(file), recoveryFileBytes(second));

    store.discard();
    QVERIFY(filesIn(folder).isEmpty());
    QVERIFY(store.ownFile().isEmpty());
}

// The store writes no recovery it could not read back: one at the limit is kept and offered
// at the next start; one byte more is refused, saying why, and the last one kept stays.
void TestRecoveryStore::whatIsWrittenCanBeReadBack()
{
    QTemporaryDir dir;
    Recovery atLimit = sample(QStringLiteral("big.vrk"), 3000);
    // around is the file's size without the picture's bytes. Filling the rest overshoots, because
    // the picture's length head gains digits: a 1-digit length "8" turned into an 8-digit one
    // overshoots by 7 bytes, which chop then removes.
    const qint64 around = recoveryFileBytes(atLimit).size() - atLimit.picture.size();
    atLimit.picture = QByteArray(qsizetype(MaxRecoveryFileSize - around), 'p');
    // The field's head that gives the picture's length has grown by as many digits.
    atLimit.picture.chop(qsizetype(recoveryFileBytes(atLimit).size() - MaxRecoveryFileSize));
    QCOMPARE(qint64(recoveryFileBytes(atLimit).size()), MaxRecoveryFileSize);
    Recovery over = atLimit;
    over.picture += 'p';
    const Recovery small = sample(QStringLiteral("small.vrk"), 1000);

    // Held by unique_ptr so that reset() can end this editor partway through the test.
    auto running = std::make_unique<RecoveryStore>(dir.path());
    running->save(small);
    QString refusal;
    try {
        // A file over the limit makes save throw PlatformError, whose message names the limit.
        running->save(over);
    } catch (const PlatformError &e) {
        refusal = e.message();
    }
    QVERIFY2(refusal.contains(QStringLiteral("64 МиБ")), qPrintable(refusal));
    // The refused save leaves the last written recovery byte for byte.
    QCOMPARE(readBytes(running->ownFile()), recoveryFileBytes(small));

    running->save(atLimit);
    running.reset();   // the editor ends; its recovery stays
    // A new store takes the file at the limit and reads it back equal, so the reader accepts
    // exactly the size the writer allows.
    RecoveryStore next(dir.path());
    const std::vector<RecoveryStore::Left> left = next.takeLeftBehind();
    QCOMPARE(left.size(), size_t(1));
    QVERIFY(left.front().recovery);
    QVERIFY(*left.front().recovery == atLimit);
}

void TestRecoveryStore::liveRecoveryIsNeverTaken()
{
    QTemporaryDir dir;
    auto running = std::make_unique<RecoveryStore>(dir.path());
    running->save(sample(QStringLiteral("a.vrk"), 1000));
    const QString file = running->ownFile();

    RecoveryStore other(dir.path());
    // While the running store holds its lock, its recovery is not among those left behind.
    QVERIFY(other.takeLeftBehind().empty());
    // A lock that is old is still the running editor's.
    QFile lockFile(file.chopped(9) + ".lock");
    QVERIFY(lockFile.open(QIODevice::Append));
    QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    lockFile.close();
    QVERIFY(other.takeLeftBehind().empty());

    // Its editor ends: the recovery stays and the next store takes it.
    running.reset();
    QVERIFY(QFileInfo::exists(file));
    const std::vector<RecoveryStore::Left> left = other.takeLeftBehind();
    QCOMPARE(left.size(), size_t(1));
    // Left pairs the file's path with the parsed recovery, which is empty when the file cannot be
    // read.
    QCOMPARE(left.front().file, file);
    QVERIFY(left.front().recovery);
    QCOMPARE(left.front().recovery->skinFileName, QStringLiteral("a.vrk"));
    // Taken once: a third store does not see it while the second holds it.
    RecoveryStore third(dir.path());
    QVERIFY(third.takeLeftBehind().empty());
    // remove deletes the taken recovery, and with the ended editor's lock already gone no file
    // remains.
    other.remove(left.front());
    QVERIFY(filesIn(dir.path()).isEmpty());
}

void TestRecoveryStore::leftBehindNewestFirst()
{
    QTemporaryDir dir;
    // Saved out of time order, each store ending with its loop pass; the result follows the
    // written times, not the order of saving.
    for (qint64 msecs : {2000, 5000, 1000}) {
        RecoveryStore ended(dir.path());
        ended.save(sample(QString::number(msecs), msecs));
    }
    RecoveryStore store(dir.path());
    const std::vector<RecoveryStore::Left> left = store.takeLeftBehind();
    QStringList names;
    for (const RecoveryStore::Left &l : left)
        names << l.recovery->skinFileName;
    QCOMPARE(names, QStringList({"5000", "2000", "1000"}));
    // Its own recovery is never among them.
    store.save(sample(QStringLiteral("own"), 9000));
    for (const RecoveryStore::Left &l : left)
        store.remove(l);
    // The removed ones are gone, and the store's own recovery, though saved, is not offered.
    QVERIFY(store.takeLeftBehind().empty());
}

void TestRecoveryStore::damagedRecoveryIsSetAsideNotDeleted()
{
    QTemporaryDir dir;
    const QString damagedFile = dir.path() + "/0000-damaged.recovery";
    // The bytes stop inside the written field, so parseRecoveryFile refuses them.
    QVERIFY(writeBytes(damagedFile, "Vorim Skin Creator recovery 1\nwritten 4\n12"));
    const QString unreadable = dir.path() + "/0001-unreadable.recovery";
    // A folder named like a recovery; left holds 2 entries because it is not listed.
    QVERIFY(QDir().mkpath(unreadable));   // a folder: skipped by the listing
    {
        RecoveryStore good(dir.path());
        good.save(sample(QStringLiteral("good.vrk"), 1000));
    }

    RecoveryStore store(dir.path());
    std::vector<RecoveryStore::Left> left = store.takeLeftBehind();
    QCOMPARE(left.size(), size_t(2));
    // A damaged entry keeps its path but has no recovery value.
    const auto damaged = std::find_if(left.begin(), left.end(), [](const auto &l) { return !l.recovery; });
    QVERIFY(damaged != left.end());
    QCOMPARE(damaged->file, damagedFile);
    const QString aside = store.setAside(*damaged);
    // setAside renames the file in the same folder from .recovery to .damaged and leaves its bytes
    // as they were.
    QCOMPARE(aside, dir.path() + "/0000-damaged.damaged");
    QCOMPARE(readBytes(aside), QByteArray("Vorim Skin Creator recovery 1\nwritten 4\n12"));
    QVERIFY(!QFileInfo::exists(damagedFile));

    // The next start no longer meets it, but still meets the good one it did not take.
    RecoveryStore next(dir.path());
    QVERIFY(next.takeLeftBehind().empty());   // the good one is held by store
    store.remove(*std::find_if(left.begin(), left.end(), [](const auto &l) { return bool(l.recovery); }));
    QVERIFY(next.takeLeftBehind().empty());
    // Only the set-aside file is left: the good recovery and its lock are gone, and filesIn does
    // not list the folder.
    QCOMPARE(filesIn(dir.path()), QStringList({"0000-damaged.damaged"}));
}

void TestRecoveryStore::lockWithoutRecoveryGoesWithItsEditor()
{
    QTemporaryDir dir;
    // A lock whose process is gone, as a killed editor leaves it.
    QVERIFY(writeBytes(dir.filePath("gone.lock"), "999999999\nVorim Skin Creator\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
    RecoveryStore running(dir.path());
    running.save(sample(QStringLiteral("a.vrk"), 1000));
    running.discard();
    // After discard a new save writes a recovery and a lock again.
    running.save(sample(QStringLiteral("a.vrk"), 1000));
    const QString runningLock = running.ownFile().chopped(9) + ".lock";
    QVERIFY(QFile::remove(running.ownFile()));   // its recovery gone, its lock still held

    RecoveryStore store(dir.path());
    QVERIFY(store.takeLeftBehind().empty());
    // By the time of listing, the lock of the gone process has been removed, while the running
    // store's lock, without a recovery, stays.
    QCOMPARE(filesIn(dir.path()), QStringList({QFileInfo(runningLock).fileName()}));
}

QTEST_GUILESS_MAIN(TestRecoveryStore)
#include "tst_recoverystore.moc"
