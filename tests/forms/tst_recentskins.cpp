/*
 * Tests the recent-skins list and the menu built from it, and checks that file dialogs open where
 * their last choice was. Each test builds a Fixture, a main window whose session gets a
 * RecentSkins. It writes default skins into a temporary folder and opens or saves them through the
 * document commands. The menu is read only after its aboutToShow signal has been emitted, as a
 * real popup would do. The list lives in the editor's settings, so init empties it before every
 * test, and a second Fixture sees what the first one wrote.
 */
#include "EditorSettings.h"
#include "QtDialogs.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <QtTest>

using namespace vsc;

namespace {

struct Fixture : WindowFixture
{
    // Holds the skin files a test writes; the folder goes away with the fixture.
    QTemporaryDir files;
    // The entries are not held by this object: a fresh RecentSkins() elsewhere in the tests reads
    // the same list, so every fixture shares it through the settings.
    Fixture() { form->session().setRecentSkins(std::make_unique<RecentSkins>()); }

    QString skin(const QString &name) const
    {
        const QString path = files.filePath(name);
        // On a failed write the path comes back empty, so a later open of it cannot quietly
        // succeed on a stale file.
        return writeBytes(path, SkinDocument::defaults().toFileBytes()) ? path : QString();
    }
    // The menu as it shows: the files' entries, "-" for the separator, then the clear item.
    QStringList menu() const
    {
        // Emitting aboutToShow by hand stands in for opening the popup, so the actions read below
        // match the current list.
        emit form->documentCommands().recentMenu()->aboutToShow();
        QStringList items;
        // A file entry gives its data, the full path. The separator gives "-". The clear item
        // carries no data and gives an empty string.
        for (QAction *action : form->documentCommands().recentMenu()->actions())
            items << (action->isSeparator() ? QString("-") : action->data().toString());
        return items;
    }
    QAction *item(const QString &name) const
    {
        emit form->documentCommands().recentMenu()->aboutToShow();
        // Items such as RecentSkin3 and clearRecent1 are looked up by object name after the same
        // refresh, so they match the list as it stands.
        return form->documentCommands().recentMenu()->findChild<QAction *>(name);
    }
};

} // namespace

class TestRecentSkins : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void openedAndSavedNewestFirst();
    void keepsTheLastEight();
    void missingFileGivesTheOpenErrorAndLeavesTheList();
    void clearList();
    void fileDialogsStartWhereTheyWereLastUsed();
};

void TestRecentSkins::init()
{
    // Never the user's own settings.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Refuses to run unless XDG_CONFIG_HOME is set and is not the real ~/.config, then checks that
    // the editor's settings file lives under it.
    QVERIFY(!config.isEmpty() && config != QDir::homePath() + "/.config");
    QVERIFY(openEditorSettings()->fileName().startsWith(config + "/vorim-skin-creator/"));
    // Clears the shared list and the remembered dialog choices, so no test sees another's
    // leftovers.
    RecentSkins().clear();
    openEditorSettings()->remove("dialogs");
}

void TestRecentSkins::openedAndSavedNewestFirst()
{
    Fixture f;
    // With no entries there is no separator and only the clear item, which is disabled.
    QCOMPARE(f.menu(), QStringList({QString()}));   // the clear item alone
    QVERIFY(!f.item("clearRecent1")->isEnabled());
    const QString a = f.skin("a.vrk");
    // The ampersand in this name must be doubled in the menu text checked below, or Qt would read
    // it as a mnemonic marker.
    const QString b = f.skin("b & c.vrk");
    f.form->documentCommands().openSkinFile(a);
    f.form->documentCommands().openSkinFile(b);
    // The scripted save dialog answers with this path, and the saved file enters the list like an
    // opened one.
    f.dialogs.saveAnswers.push_back(f.files.filePath("saved.vrk"));
    f.form->documentCommands().saveSkin();
    f.form->documentCommands().openSkinFile(a);   // once, at the top again
    QCOMPARE(f.dialogs.errors, QStringList());
    // Opening a listed file again moves it to the top with no duplicate, so the order is a, saved,
    // b.
    QCOMPARE(f.menu(), QStringList({a, f.files.filePath("saved.vrk"), b, "-", QString()}));
    // Entry texts are "&n " followed by the native path with each & doubled.
    QCOMPARE(f.item("RecentSkin3")->text(), "&3 " + QDir::toNativeSeparators(b).replace("&", "&&"));
    QVERIFY(f.item("clearRecent1")->isEnabled());

    // Another editor sees the list, and an entry opens its skin.
    Fixture other;
    QCOMPARE(other.menu().first(), a);
    // Triggering an entry in the second window opens that skin and moves it to the top of the
    // shared list.
    other.item("RecentSkin3")->trigger();
    QCOMPARE(other.form->session().skinFileName(), b);
    QCOMPARE(other.menu().first(), b);
}

void TestRecentSkins::keepsTheLastEight()
{
    Fixture f;
    QStringList opened;
    for (int i = 0; i < 10; ++i) {
        // Prepending keeps opened newest-first, the same order the list uses.
        opened.prepend(f.skin(QString("%1.vrk").arg(i)));
        f.form->documentCommands().openSkinFile(opened.first());
    }
    // After ten opens only the newest MaxCount remain. The menu adds two items: the separator and
    // the clear item.
    QCOMPARE(RecentSkins().files(), opened.mid(0, RecentSkins::MaxCount));
    QCOMPARE(f.menu().size(), RecentSkins::MaxCount + 2);
}

void TestRecentSkins::missingFileGivesTheOpenErrorAndLeavesTheList()
{
    Fixture f;
    const QString gone = f.skin("gone.vrk");
    const QString kept = f.skin("kept.vrk");
    f.form->documentCommands().openSkinFile(gone);
    f.form->documentCommands().openSkinFile(kept);
    // The file is deleted after it entered the list, so its entry is still there but opening it
    // must fail.
    QVERIFY(QFile::remove(gone));
    const QByteArray before = f.form->session().document().toFileBytes();

    // RecentSkin2 is gone.vrk, because kept.vrk was opened last and sits first.
    f.item("RecentSkin2")->trigger();
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.first().startsWith("Cannot open file \"" + QDir::toNativeSeparators(gone) + "\"."),
             qPrintable(f.dialogs.errors.first()));
    // The failed open leaves the document untouched and drops the entry from the list.
    QCOMPARE(f.form->session().document().toFileBytes(), before);
    QCOMPARE(f.menu(), QStringList({kept, "-", QString()}));
}

void TestRecentSkins::clearList()
{
    Fixture f;
    f.form->documentCommands().openSkinFile(f.skin("a.vrk"));
    // Clearing empties the stored list itself, not just the menu.
    f.item("clearRecent1")->trigger();
    QCOMPARE(RecentSkins().files(), QStringList());
    QCOMPARE(f.menu(), QStringList({QString()}));
}

void TestRecentSkins::fileDialogsStartWhereTheyWereLastUsed()
{
    QTemporaryDir folder;
    const QString chosen = folder.filePath("chosen.vrk");
    QVERIFY(writeBytes(chosen, "x"));
    // A dialog shown by a new run of the program: where is it, and what does it choose?
    auto runDialog = [](const QString &dialogName, QString *directory) {
        QtDialogs dialogs;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                poll.stop();
                *directory = dialog->directory().absolutePath();
                static_cast<QDialog *>(dialog)->accept();
            }
        });
        poll.start(10);
        FileDialogOptions options;
        options.filterText = "Скин Vorim";
        options.filterPattern = "*.vrk";
        options.preview = [](const QString &) { return QPixmap(); };   // Qt's own dialog
        return dialogs.openFile(nullptr, dialogName, options);
    };

    // Stores the choice under the dialog's name, as an earlier run would have left it.
    rememberDialogChoice("JvOpenDialog1", chosen);
    QString directory;
    const std::optional<QString> answer = runDialog("JvOpenDialog1", &directory);
    // The dialog starts in the folder of the remembered file, and accepting at once returns that
    // file, so it was already selected.
    QCOMPARE(directory, folder.path());
    QCOMPARE(answer, std::optional<QString>(chosen));   // the remembered file is selected
    // The choice made is remembered for the next run; another dialog keeps its own.
    QCOMPARE(lastDialogChoice("JvOpenDialog1"), chosen);
    // Choices are kept per dialog name; a dialog never used has none.
    QCOMPARE(lastDialogChoice("OpenPictureDialog1"), QString());
}

QTEST_MAIN(TestRecentSkins)
#include "tst_recentskins.moc"
