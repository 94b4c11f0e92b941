/*
 * Checks which folder and file name the save dialog offers. It shows a real QFileDialog and reads
 * its directory and name box while it is up. runDialog polls with a zero-interval timer until the
 * modal dialog is visible, records what it shows, then accepts or cancels it. Each test calls the
 * same dialog name twice in a row, so the second call shows what the first one remembered. The
 * file dialog's saved state goes into a temporary folder set up in initTestCase.
 */
#include "QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vsc;

namespace {

struct Shown
{
    QString folder;
    QString name;   // as typed in the name box
};

// Runs a file dialog of `dialogs`; `answer` sees it once it is shown and either accepts it as
// it stands or cancels it. Returns what the dialog showed and what it returned.
std::pair<Shown, std::optional<QString>> runDialog(QtDialogs &dialogs, const QString &dialogName,
                                                   const FileDialogOptions &options, bool accept)
{
    Shown shown;
    bool seen = false;
    // A zero interval fires on each pass of the event loop. That includes the modal loop inside
    // saveFile, so the check runs while the dialog is open.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        seen = true;
        shown.folder = dialog->directory().absolutePath();
        if (auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit"))
            shown.name = edit->text();
        if (accept)
            static_cast<QDialog *>(dialog)->accept();   // as the "Save" button does
        else
            dialog->reject();
    });
    poll.start();
    std::optional<QString> chosen = dialogs.saveFile(nullptr, dialogName, options);
    // If the dialog never appeared, the returned Shown is empty. The later comparisons then fail
    // with this warning beside them.
    if (!seen)
        qWarning("the dialog was never seen");
    return {shown, chosen};
}

} // namespace

class TestQtDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saveOffersTheGivenFileElseTheLastChoice();
    void aNewSkinIsOfferedInTheLastFolder();
    void aDialogNotYetUsedOpensInItsFirstStartFolder();

private:
    QTemporaryDir m_home;
};

void TestQtDialogs::initTestCase()
{
    // Qt's file dialog keeps its state in the user's settings: here, in a folder of the test's.
    QVERIFY(m_home.isValid());
    // This has to be set before any dialog is shown, so the user's real settings are never read or
    // changed.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qputenv(name, QFile::encodeName(m_home.filePath(QString::fromLatin1(name))));
}

void TestQtDialogs::saveOffersTheGivenFileElseTheLastChoice()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QtDialogs dialogs;
    FileDialogOptions options;
    options.filterText = "Скин Vorim";
    options.filterPattern = "*.vrk";
    options.defaultSuffix = "vrk";

    // The name chosen last, in its folder.
    options.offeredPath = first.filePath("chosen.vrk");
    auto [shown, chosen] = runDialog(dialogs, "JvSaveDialog1", options, true);
    QCOMPARE(chosen, std::optional<QString>(first.filePath("chosen.vrk")));
    options.offeredPath.clear();
    // No path is offered this time, so the dialog must show the folder and name accepted in the
    // previous call.
    std::tie(shown, chosen) = runDialog(dialogs, "JvSaveDialog1", options, false);
    QVERIFY(!chosen);
    QCOMPARE(shown.folder, QDir(first.path()).absolutePath());
    QCOMPARE(shown.name, QString("chosen.vrk"));

    // A file offered by the caller wins over it.
    options.offeredPath = second.filePath("serif.vrk");
    // A rejected dialog returns no path, but it still shows what it offered.
    std::tie(shown, chosen) = runDialog(dialogs, "JvSaveDialog1", options, false);
    QVERIFY(!chosen);
    QCOMPARE(shown.folder, QDir(second.path()).absolutePath());
    QCOMPARE(shown.name, QString("serif.vrk"));
}

void TestQtDialogs::aNewSkinIsOfferedInTheLastFolder()
{
    QTemporaryDir folder;
    QtDialogs dialogs;
    FileDialogOptions options;
    options.filterText = "Скин Vorim";
    options.filterPattern = "*.vrk";
    options.offeredPath = folder.filePath("red.vrk");
    auto [shown, chosen] = runDialog(dialogs, "NewSkinSave", options, true);
    QVERIFY(chosen);
    options.offeredPath.clear();
    options.offeredName = "NewSkin.vrk";
    std::tie(shown, chosen) = runDialog(dialogs, "NewSkinSave", options, false);
    QCOMPARE(shown.folder, QDir(folder.path()).absolutePath());
    QCOMPARE(shown.name, QString("NewSkin.vrk"));
}

void TestQtDialogs::aDialogNotYetUsedOpensInItsFirstStartFolder()
{
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("second"));
    QtDialogs dialogs;
    FileDialogOptions options;
    options.filterText = "Схемы оформления";
    options.filterPattern = "*.colors";
    // The first folder does not exist and is passed over. The dialog opens in "second", the first
    // of the list that exists, not in the folder that follows it.
    options.startFolders = {folder.filePath("missing"), folder.filePath("second"), folder.path()};
    auto [shown, chosen] = runDialog(dialogs, "NeverUsedOpen", options, false);
    QVERIFY(!chosen);
    QCOMPARE(shown.folder, QDir(folder.filePath("second")).absolutePath());
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
