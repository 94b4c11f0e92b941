// Unsaved work kept in the store without a window: written once after changes, gone once
// nothing is unsaved, a failure told once, and the work of an editor no longer running restored.
#include "PlatformError.h"
#include "RecoveryStore.h"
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
    QSignalSpy offered(&f.unsaved, &UnsavedWork::offeredChanged);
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

QTEST_GUILESS_MAIN(TestUnsavedWork)
#include "tst_unsavedwork.moc"
