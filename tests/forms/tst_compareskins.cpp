// "Сравнить с...": the settings another skin holds differently, beside its preview, and the
// ticked ones taken as one undo step.

#include "CompareCommand.h"
#include "CompareDialog.h"
#include "PackageArchive.h"
#include "PreviewScene.h"
#include "SkinSlots.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "XPBar.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace vsc;

namespace {

// The default skin with these lines.
SkinDocument skinWith(const QMap<int, QString> &lines)
{
    // Lines missing from the map keep the default skin's text, so only the given lines can differ
    // from a default skin.
    SkinDocument document = SkinDocument::defaults();
    for (auto it = lines.begin(); it != lines.end(); ++it)
        document.setLine(it.key(), it.value());
    return document;
}

// The lines of the dialog's rows, in order.
QList<int> rowLines(const CompareDialog &dialog)
{
    QList<int> lines;
    // Each row keeps its skin line number in column 0 under Qt::UserRole; this reads them back in
    // row order.
    for (int row = 0; row < dialog.list()->topLevelItemCount(); ++row)
        lines << dialog.list()->topLevelItem(row)->data(0, Qt::UserRole).toInt();
    return lines;
}

} // namespace

class TestCompareSkins : public QObject
{
    Q_OBJECT

private slots:
    void listsWhatDiffersAndTakesTheTicked();
    void equalSkinsAndUnreadableOnes_data();
    void equalSkinsAndUnreadableOnes();
};

void TestCompareSkins::listsWhatDiffersAndTakesTheTicked()
{
    QTemporaryDir dir;
    // Line 20 ("Основной цвет") differs only in its form; 21, 46 and the name differ.
    const SkinDocument defaults = SkinDocument::defaults();
    const QString sameColour = QString::number(parseColor(defaults.line(20)));
    const SkinDocument other = skinWith({{0, "Other"}, {20, sameColour}, {21, "$000000FF"}, {46, "Verdana"}});
    const QString archive = dir.filePath("Other.zip");
    // The skin sits in a folder inside the zip, as a package archive is laid out.
    QVERIFY(writeBytes(archive, zipArchiveBytes({{"Other/View.vrk", other.toFileBytes()}}, archive)));

    WindowFixture f;
    SkinSession &session = f.form->session();
    // Snapshots taken before comparing, to show later that only the ticked lines change and that
    // the file name and picture stay.
    const QString fileBefore = session.skinFileName();
    const QByteArray pictureBefore = session.background().fileBytes();
    const SkinDocument documentBefore = session.document();
    QList<int> listed;
    // The fake file dialog answers with the archive, so the command opens it without showing a
    // dialog.
    f.dialogs.openAnswers.push_back(archive);
    // Runs while the CompareDialog is modal, so the rows are read and ticked before the command
    // returns.
    f.dialogs.onModal = [&](QDialog *modal) {
        auto *dialog = qobject_cast<CompareDialog *>(modal);
        QVERIFY(dialog);
        listed = rowLines(*dialog);
        QTreeWidgetItem *colour = dialog->list()->topLevelItem(1);
        QCOMPARE(colour->text(1), defaults.lineText(21));
        QCOMPARE(colour->text(2), QString("$000000FF"));
        QVERIFY(!colour->icon(1).isNull() && !colour->icon(2).isNull());
        QVERIFY(!colour->text(3).isEmpty());
        QTreeWidgetItem *face = dialog->list()->topLevelItem(2);
        // A font line shows the other skin's face in that face.
        QCOMPARE(face->font(2).family(), QString("Verdana"));
        // Take stays disabled until a row is ticked.
        QVERIFY(!dialog->findChild<QPushButton *>("TakeButton")->isEnabled());

        // Its preview shows the other skin: line 21's colour on the task bars, where the
        // window's preview shows the edited one.
        const SkinDocument edited = session.document();
        const QList<XPBar *> bars = dialog->preview().groupBox()->findChildren<XPBar *>();
        QVERIFY(!bars.isEmpty());
        for (const XPBar *bar : bars)
            QCOMPARE(bar->color(XPBar::ColorRole::Border), ColorValue(255));

        // Rows 21 and 46 are ticked; row 0, the name, is left out.
        dialog->setTaken(21, true);
        dialog->setTaken(46, true);
        QVERIFY(dialog->findChild<QPushButton *>("TakeButton")->isEnabled());
        dialog->findChild<QPushButton *>("TakeButton")->click();
        // Take accepts the dialog, and the session already holds both lines when the dialog
        // closes.
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(session.document().lineText(21), QString("$000000FF"));
        QCOMPARE(session.document().lineText(46), QString("Verdana"));
        // The unticked name keeps the edited skin's text.
        QCOMPARE(session.document().lineText(0), edited.lineText(0));
    };
    f.form->findChild<QAction *>("compare1")->trigger();
    // The command made exactly one open request, recorded as CompareDialog1, and showed one modal.
    QCOMPARE(f.dialogs.openDialogs, QStringList{"CompareDialog1"});
    QCOMPARE(f.dialogs.modals.size(), 1);
    QCOMPARE(listed, QList<int>({0, 21, 46}));

    // Nothing else changed, and one undo takes both back.
    SkinDocument expected = documentBefore;
    expected.setLine(21, u"$000000FF");
    expected.setLine(46, u"Verdana");
    QCOMPARE(session.document(), expected);
    QCOMPARE(session.skinFileName(), fileBefore);
    QCOMPARE(session.background().fileBytes(), pictureBefore);
    // Both taken lines go back with one undo.
    session.undo();
    QCOMPARE(session.document(), documentBefore);
    QVERIFY(f.dialogs.errors.isEmpty());
}

// message is expected only for the equal skin and error only for the unreadable archive; the %1 in
// error takes the archive's path.
void TestCompareSkins::equalSkinsAndUnreadableOnes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("error");

    const SkinDocument defaults = SkinDocument::defaults();
    QTest::newRow("equal by the colours drawn")
        << skinWith({{1, QString::number(parseColor(defaults.line(1)))}}).toFileBytes()
        << "Скин «other.zip» не отличается от редактируемого: все настройки совпадают." << "";
    // The entry's path leads out of the archive's folder. These bytes are already a whole archive,
    // unlike the first row's bare skin.
    QTest::newRow("a hostile archive") << zipArchiveBytes({{"../View.vrk", defaults.toFileBytes()}}, "x") << ""
                                       << "Не удаётся открыть пакет «%1»: путь записи «../View.vrk» выходит за пределы её папки.";
}

void TestCompareSkins::equalSkinsAndUnreadableOnes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath("other.zip");
    // An empty message marks the hostile row, whose bytes are written as they are. The equal row's
    // skin is wrapped into an archive at o/View.vrk.
    QVERIFY(writeBytes(path, message.isEmpty() ? bytes : zipArchiveBytes({{"o/View.vrk", bytes}}, path)));

    WindowFixture f;
    f.dialogs.openAnswers.push_back(path);
    f.form->compareCommand().compareWith();
    // Neither case opens a CompareDialog.
    QVERIFY(f.dialogs.modals.isEmpty());
    QCOMPARE(f.dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(f.dialogs.errors, error.isEmpty() ? QStringList() : QStringList{error.arg(path)});
    // A fresh window's document is the reference: the edited skin is left as a new window starts.
    QCOMPARE(f.form->session().document(), WindowFixture().form->session().document());
    // Nothing was taken, so the history stays empty.
    QVERIFY(!f.form->session().history().canUndo());
}

QTEST_MAIN(TestCompareSkins)
#include "tst_compareskins.moc"
