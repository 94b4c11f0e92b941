// Unsaved work kept in the store without a window: written once after changes, gone once
// nothing is unsaved, a failure told once, and the work of an editor no longer running restored.
#include "PlatformError.h"
#include "RecoveryStore.h"
#include "SkinDocument.h"
#include "SkinSession.h"
#include "TestFiles.h"
#include "UnsavedWork.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vsc;

namespace {

struct Fixture
{
    QTemporaryDir skins;
    QTemporaryDir state;
    SkinSession session{skins.path() + "/"};
    UnsavedWork unsaved{session};

    explicit Fixture(const QString &stateFolder = QString())
    {
        unsaved.setStore(std::make_unique<RecoveryStore>(stateFolder.isEmpty() ? state.path() : stateFolder));
    }
    QStringList recoveries() const { return QDir(unsaved.store()->folder()).entryList({"*.recovery"}, QDir::Files); }
};

} // namespace

class TestUnsavedWork : public QObject
{
    Q_OBJECT

private slots:
    void keptOnceAfterChangesAndGoneWhenSaved();
    void failureToKeepIsToldOnce();
    void leftWorkIsRestoredAndThenRemoved();
    void replacedWorkIsKeptUntilRestoredOrDeleted();
    void theSameWorkIsKeptOnce();
    void aRecoveryEqualToItsFileIsNotOffered_data();
    void aRecoveryEqualToItsFileIsNotOffered();
};

void TestUnsavedWork::keptOnceAfterChangesAndGoneWhenSaved()
{
    Fixture f;
    QVERIFY(!f.unsaved.timer()->isActive());
    f.session.pickColour(3, 255);
    f.session.pickColour(4, 255);
    QVERIFY(f.unsaved.timer()->isActive());
    QTRY_VERIFY(!f.unsaved.timer()->isActive());
    QCOMPARE(f.recoveries().size(), 1);
    const std::optional<Recovery> kept = parseRecoveryFile(readBytes(f.unsaved.store()->ownFile()));
    QVERIFY(kept);
    QCOMPARE(kept->document, f.session.document().toFileBytes());

    // Undone back to the saved skin: nothing is unsaved, so nothing is kept.
    f.session.undo();
    f.session.undo();
    f.unsaved.keepPending();
    QCOMPARE(f.recoveries(), QStringList());

    f.session.pickColour(3, 255);
    f.unsaved.keepNow();
    QCOMPARE(f.recoveries().size(), 1);
    f.session.save(f.skins.filePath("three.vrk"));
    QCOMPARE(f.recoveries(), QStringList());
    QVERIFY(!f.unsaved.timer()->isActive());
}

// The state folder cannot be made where a file stands in its way.
void TestUnsavedWork::failureToKeepIsToldOnce()
{
    QTemporaryDir parent;
    const QString folder = parent.filePath("state");
    QVERIFY(writeBytes(folder, "in the way"));
    Fixture f(folder);
    QSignalSpy failed(&f.unsaved, &UnsavedWork::keepFailed);
    f.session.pickColour(3, 255);
    f.unsaved.keepNow();
    f.session.pickColour(4, 255);
    f.unsaved.keepNow();
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed.front().front().toString().contains(folder));

    QVERIFY(QFile::remove(folder));
    f.unsaved.keepNow();
    QCOMPARE(f.recoveries().size(), 1);
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(writeBytes(folder, "in the way again"));
    f.session.pickColour(5, 255);
    f.unsaved.keepNow();
    QCOMPARE(failed.count(), 2);   // told again, since one was written in between
}

void TestUnsavedWork::leftWorkIsRestoredAndThenRemoved()
{
    QTemporaryDir state;
    QByteArray leftDocument;
    {
        // An editor that changed a colour and ended without saving, its store released.
        Fixture gone(state.path());
        gone.session.pickColour(9, 0x123456);
        gone.unsaved.keepNow();
        leftDocument = gone.session.document().toFileBytes();
        gone.unsaved.setStore(nullptr);
    }
    Fixture f(state.path());
    QSignalSpy offered(&f.unsaved, &UnsavedWork::heldChanged);
    f.unsaved.offerLeftBehind();
    QVERIFY(f.unsaved.offered());
    QCOMPARE(f.unsaved.offered()->recovery->document, leftDocument);
    const QString leftFile = f.unsaved.offered()->file;
    f.unsaved.restoreOffered();
    QCOMPARE(f.session.document().toFileBytes(), leftDocument);
    QVERIFY(!f.unsaved.offered());
    QVERIFY(!QFileInfo::exists(leftFile));
    // Now this editor's own unsaved work.
    QCOMPARE(f.recoveries().size(), 1);
    QVERIFY(offered.count() >= 2);
}

// New, Open and a designed skin over unsaved work keep it, each as a recovery of its own.
void TestUnsavedWork::replacedWorkIsKeptUntilRestoredOrDeleted()
{
    Fixture f;
    f.session.pickColour(3, 0x000033);
    const QByteArray first = f.session.document().toFileBytes();
    f.session.newSkin();
    QCOMPARE(f.unsaved.held().size(), size_t(1));
    QCOMPARE(f.unsaved.held().front().recovery->document, first);
    QVERIFY(!f.unsaved.offered());   // kept, not offered: the menu lists it
    // Nothing unsaved: New keeps nothing more.
    f.session.newSkin();
    QCOMPARE(f.unsaved.held().size(), size_t(1));

    f.session.pickColour(4, 0x000044);
    const QByteArray second = f.session.document().toFileBytes();
    f.session.writeDesignedSkin({{20, "255"}}, f.session.background());
    QCOMPARE(f.unsaved.held().size(), size_t(2));
    QCOMPARE(f.unsaved.held().front().recovery->document, second);
    // A contrast fix is an edit like a picker's: it keeps nothing.
    f.session.writeLines({{21, "255"}});
    QCOMPARE(f.unsaved.held().size(), size_t(2));
    QCOMPARE(f.recoveries().size(), 2);

    // The first back: what it replaces is kept in turn, and the first is now the own work.
    f.unsaved.restore(f.unsaved.held().back().file);
    QCOMPARE(f.session.document().toFileBytes(), first);
    QCOMPARE(f.unsaved.held().size(), size_t(2));
    QVERIFY(QFileInfo::exists(f.unsaved.store()->ownFile()));
    QCOMPARE(parseRecoveryFile(readBytes(f.unsaved.store()->ownFile()))->document, first);
    QCOMPARE(f.recoveries().size(), 3);

    const QString gone = f.unsaved.held().back().file;
    f.unsaved.remove(gone);
    QVERIFY(!QFileInfo::exists(gone));
    QCOMPARE(f.unsaved.held().size(), size_t(1));
}

void TestUnsavedWork::theSameWorkIsKeptOnce()
{
    Fixture f;
    f.session.pickColour(3, 0x000033);
    f.session.newSkin();
    f.session.undo();
    f.session.newSkin();
    QCOMPARE(f.unsaved.held().size(), size_t(1));
    QCOMPARE(f.recoveries().size(), 1);
}

void TestUnsavedWork::aRecoveryEqualToItsFileIsNotOffered_data()
{
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<QString>("pictureName");
    QTest::addColumn<bool>("offered");
    const QByteArray skin = SkinDocument::defaults().toFileBytes();
    QTest::newRow("equal to its file") << skin << QString() << false;
    QTest::newRow("its file differs") << QByteArray(skin).replace("Tahoma", "Arial") << QString() << true;
    QTest::newRow("equal, with a picture loaded") << skin << QString("panel.bmp") << true;
    QTest::newRow("its file is gone") << QByteArray() << QString() << true;
}

void TestUnsavedWork::aRecoveryEqualToItsFileIsNotOffered()
{
    QFETCH(QByteArray, onDisk);
    QFETCH(QString, pictureName);
    QFETCH(bool, offered);
    QTemporaryDir state;
    QTemporaryDir files;
    const QString skin = files.filePath("skin.vrk");
    if (!onDisk.isEmpty())
        QVERIFY(writeBytes(skin, onDisk));
    {
        RecoveryStore gone(state.path());
        Recovery work;
        work.skinFileName = skin;
        work.document = SkinDocument::defaults().toFileBytes();
        work.pictureKind = "empty";
        work.pictureName = pictureName;
        work.written = QDateTime::currentDateTimeUtc();
        gone.save(work);
    }
    Fixture f(state.path());
    f.unsaved.offerLeftBehind();
    QCOMPARE(f.unsaved.offered() != nullptr, offered);
    QCOMPARE(f.recoveries().size(), offered ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestUnsavedWork)
#include "tst_unsavedwork.moc"
