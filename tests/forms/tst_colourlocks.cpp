// Locked colours in the editor: the pickers' context menu and the lock beside the label, and
// the design commands keeping a locked line as it is written.

#include "ColorText.h"
#include "Readability.h"
#include "ReadabilityWarnings.h"
#include "SeedSkinDialog.h"
#include "SkinSlots.h"
#include "TestFiles.h"
#include "VisionReadability.h"
#include "WindowFixture.h"

#include "OfficeColorButton.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace vsc;

namespace {

// Adds lock helpers over WindowFixture's form and fake dialogs; each test builds its own Fixture,
// so no lock carries over from one test to the next.
struct Fixture : WindowFixture
{
    SkinSession &session() const { return form->session(); }
    // The one item of a line's picker menu, triggered; its caption before.
    QString chooseLockItem(int line)
    {
        // The unique_ptr takes the menu lockMenu returns and deletes it when the helper returns. A
        // null menu or a missing LockColour action gives an empty caption, which the caller's
        // QCOMPARE then reports.
        std::unique_ptr<QMenu> menu(form->settings().lockMenu(line));
        QAction *item = menu ? menu->findChild<QAction *>("LockColour") : nullptr;
        if (!item)
            return QString();
        const QString caption = item->text();
        item->trigger();
        return caption;
    }
    // isVisibleTo(form) asks whether the mark would show if the form were shown, so this also
    // works in tests that never call show().
    bool lockShown(int line) const { return form->settings().lockMark(line)->isVisibleTo(form.get()); }
};

} // namespace

class TestColourLocks : public QObject
{
    Q_OBJECT

private slots:
    void pickerMenuLocksAndUnlocks();
    void lockSitsBetweenLabelAndWarning();
    void generateKeepsLockedLineAsWritten();
    void fixMovesWhatIsFree();
    void impossibleLocksChangeNothing();
    void importKeepsLockedLine();
};

void TestColourLocks::pickerMenuLocksAndUnlocks()
{
    Fixture f;
    QSignalSpy locks(&f.session(), &SkinSession::locksChanged);
    QVERIFY(!f.lockShown(20));
    QCOMPARE(f.chooseLockItem(20), QStringLiteral("Закрепить цвет"));
    QVERIFY(f.session().isLocked(20));
    QVERIFY(f.lockShown(20));
    QCOMPARE(locks.count(), 1);
    QCOMPARE(f.chooseLockItem(20), QStringLiteral("Открепить цвет"));
    QVERIFY(!f.session().isLocked(20));
    QVERIFY(!f.lockShown(20));
    QCOMPARE(locks.count(), 2);

    // A right click on the shown picker pops the menu up.
    f.form->show();
    // The right click below needs a window on screen, because its global position comes from
    // mapToGlobal and the menu pops up as a real popup.
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    OfficeColorButton *picker = f.form->settings().colorPicker(20);
    // The event carries both the local centre and its global position, as a real right click
    // would. The picker then builds the menu as a child named LockMenu20 after the line, which
    // findChild looks up.
    QContextMenuEvent click(QContextMenuEvent::Mouse, picker->rect().center(), picker->mapToGlobal(picker->rect().center()));
    QApplication::sendEvent(picker, &click);
    QMenu *menu = picker->findChild<QMenu *>("LockMenu20");
    QVERIFY(menu);
    // Polled, because the popup may become visible only on a later pass of the event loop.
    QTRY_VERIFY(menu->isVisible());
    menu->findChild<QAction *>("LockColour")->trigger();
    // Closed so that no popup is still open when the window is torn down; the lock must hold after
    // it.
    menu->close();
    QVERIFY(f.session().isLocked(20));
}

void TestColourLocks::lockSitsBetweenLabelAndWarning()
{
    Fixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    // The default skin warns on line 32 (its items on the checked frame).
    QLabel *warning = f.form->readability().mark(32);
    QLabel *label = f.form->settings().settingLabel(32);
    QVERIFY(warning->isVisible());
    // The warning's x with no lock shown, so the test can check that unlocking puts it back.
    const int alone = warning->x();
    f.chooseLockItem(32);
    QLabel *lock = f.form->settings().lockMark(32);
    QVERIFY(lock->isVisible());
    QVERIFY(lock->x() > label->geometry().right());
    // Polled, because the layout may move the warning only on a later event pass, after the lock
    // mark has taken its room.
    QTRY_VERIFY(warning->x() > lock->geometry().right());
    f.chooseLockItem(32);
    // Unlocking hides the mark again, and the warning goes back to the x it had alone.
    QTRY_COMPARE(warning->x(), alone);
}

// The locked line keeps its decimal text; every other colour line is the seed's, and the skin
// reads well.
void TestColourLocks::generateKeepsLockedLineAsWritten()
{
    Fixture f;
    f.session().pickColour(20, 0x000080);   // a picker writes a decimal ($00800000: dark red)
    // Captured after the pick, so the later comparisons hold the exact decimal text the picker
    // wrote and not just the same colour.
    const QString written = f.session().document().lineText(20);
    // Locked only once the text exists; from here on the generator must keep that text as it is.
    f.session().setLocked(20, true);
    QStringList thumbnailLines;
    f.dialogs.onModal = [&thumbnailLines](QDialog *dialog) {
        auto *seedDialog = qobject_cast<SeedSkinDialog *>(dialog);
        seedDialog->setSeedColour(0x2E7D32);
        // The gallery's thumbnails show the skins the locks allow.
        for (SkinVariant variant : skinVariants()) {
            // The dialog's current seed with only its variant replaced, so each thumbnail is the
            // skin that variant would give.
            SkinSeed seed = seedDialog->seed();
            seed.variant = variant;
            thumbnailLines << seedDialog->gallery()->skinOf(seed).document.lineText(20);
        }
        dialog->findChild<QPushButton *>("OKButton")->click();
    };
    f.form->designCommands().createFromColour();
    // No message, so the lock agreed with the seed; an impossible lock reports one, as
    // impossibleLocksChangeNothing shows.
    QCOMPARE(f.dialogs.messages, QStringList());
    const SkinDocument &document = f.session().document();
    QCOMPARE(thumbnailLines, QStringList(int(skinVariants().size()), written));
    QCOMPARE(document.lineText(20), written);
    QVERIFY(document.lineText(31).startsWith('$'));
    QCOMPARE(readabilityFindings(document, f.form->readability().labelsFollowPanel()).size(), size_t(0));
    QVERIFY(statesAlikeFindings(document).empty());
    QVERIFY(f.session().isLocked(20));
}

void TestColourLocks::fixMovesWhatIsFree()
{
    Fixture f;
    f.session().pickColour(32, 0xC0C0C0);   // pale items on the pale bar body
    const QString written = f.session().document().lineText(32);
    f.session().setLocked(32, true);
    // Taken after the pick and the lock, so the +1 below counts only the command's own entry.
    const int steps = f.session().history().undoCount();
    f.form->designCommands().fixAllContrast();
    QCOMPARE(f.dialogs.messages, QStringList());
    QCOMPARE(f.session().document().lineText(32), written);
    // Every line the command moved is one history entry.
    QCOMPARE(f.session().history().undoCount(), steps + 1);
    QCOMPARE(readabilityFindings(f.session().document(), f.form->readability().labelsFollowPanel()).size(), size_t(0));
}

// Both lines of one pair are locked at greys whose contrast the message gives as 1,2:1 against the
// 4,5:1 needed. Neither command may write anything; each only reports.
void TestColourLocks::impossibleLocksChangeNothing()
{
    Fixture f;
    f.session().pickColour(32, 0x808080);
    f.session().pickColour(20, 0x909090);
    f.session().setLocked(32, true);
    f.session().setLocked(20, true);
    const QByteArray before = f.session().document().toFileBytes();
    // With the file bytes, this shows that neither command added a history entry, not even an
    // empty one.
    const int steps = f.session().history().undoCount();
    f.form->designCommands().fixAllContrast();
    // Set after fixAllContrast, which opens no modal; the seed dialog is accepted with its
    // starting seed.
    f.dialogs.onModal = [](QDialog *dialog) { dialog->findChild<QPushButton *>("OKButton")->click(); };
    f.form->designCommands().createFromColour();
    QCOMPARE(f.session().document().toFileBytes(), before);
    QCOMPARE(f.session().history().undoCount(), steps);
    // One message from each command: each names the pair with its ratio and says which locked
    // colour needs the least change.
    QCOMPARE(f.dialogs.messages.size(), 2);
    for (const QString &message : f.dialogs.messages) {
        QVERIFY2(message.contains(QStringLiteral("«Цвет элемента» с «Основной цвет»: контраст 1,2:1, нужно не меньше 4,5:1")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("Меньше всего нужно изменить закреплённый цвет «")), qPrintable(message));
    }
}

void TestColourLocks::importKeepsLockedLine()
{
    Fixture f;
    f.session().pickColour(31, 0x0000FF);   // a red tool panel caption
    const QString written = f.session().document().lineText(31);
    f.session().setLocked(31, true);
    QTemporaryDir folder;
    const QString scheme = folder.filePath("Dark.colors");
    // A small scheme in ini form with Window, View and Selection groups, each giving background
    // and foreground as comma-separated RGB.
    QVERIFY(writeBytes(scheme, "[General]\nName=Dark\n[Colors:Window]\nBackgroundNormal=30,30,30\nForegroundNormal=230,230,230\n"
                               "[Colors:View]\nBackgroundNormal=20,20,20\nForegroundNormal=240,240,240\n"
                               "[Colors:Selection]\nBackgroundNormal=61,174,233\nForegroundNormal=255,255,255\n"));
    f.form->designCommands().importSchemeFile(scheme);
    QCOMPARE(f.dialogs.errors, QStringList());
    QCOMPARE(f.session().document().lineText(0), QStringLiteral("Dark"));
    QCOMPARE(f.session().document().lineText(31), written);
    QCOMPARE(readabilityFindings(f.session().document(), f.form->readability().labelsFollowPanel()).size(), size_t(0));
}

QTEST_MAIN(TestColourLocks)
#include "tst_colourlocks.moc"
