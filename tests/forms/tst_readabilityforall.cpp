// Readability for every reader in the editor: the table of "Читаемость для всех", and the
// warning marks' fix that keeps the hover text apart from the item text.

#include "ColorText.h"
#include "MainWindow.h"
#include "OfficeColorButton.h"
#include "PreviewInteractions.h"
#include "ReadabilityTable.h"
#include "ReadabilityWarnings.h"
#include "SkinSlots.h"
#include "VisionReadability.h"
#include "WindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

using namespace vsc;

class TestReadabilityForAll : public QObject
{
    Q_OBJECT

private slots:
    void tableShowsEveryPairUnderEveryVision();
    void tableFollowsTheSkinAndFindsTheSetting();
    void markFixKeepsTheHoverTextApart();
};

void TestReadabilityForAll::tableShowsEveryPairUnderEveryVision()
{
    WindowFixture f;
    // The menu's check mark under the pointer like the one at rest: two states alike.
    f.form->settings().colorPicker(35)->setColor(parseColor(f.form->session().document().line(34)));
    QAction *item = f.form->findChild<QAction *>("readabilityTable1");
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Читаемость для всех"));
    item->trigger();
    ReadabilityTable &dialog = f.form->readabilityTable();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Читаемость для всех"));

    QTableWidget *table = dialog.table();
    QCOMPARE(table->columnCount(), 2 + VisionCount);
    for (int i = 0; i < VisionCount; ++i)
        QCOMPARE(table->horizontalHeaderItem(2 + i)->text(), visionCaption(Vision(i)));
    // Every pair the editor judges now (the labels under the tool panel follow its font).
    QCOMPARE(table->rowCount(), int(readabilityPairs().size()));
    const SkinDocument &document = f.form->session().document();
    int failing = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const ReadabilityPair &pair = readabilityPairs()[size_t(row)];
        QCOMPARE(table->item(row, 0)->text(), QString::fromUtf8(pair.where));
        QCOMPARE(dialog.rowLines()[size_t(row)], pair.decidingLine);
        for (int i = 0; i < VisionCount; ++i) {
            const PairContrast contrast = *pairContrast(document, pair, seenBy(Vision(i)));
            const QTableWidgetItem *cell = table->item(row, 2 + i);
            QCOMPARE(cell->text(), contrastText(contrast.ratio));
            const bool fails = contrast.ratio < MinimumReadableContrast;
            QCOMPARE(cell->data(Qt::UserRole).toBool(), fails);
            QCOMPARE(cell->background().style() != Qt::NoBrush, fails);
            failing += fails && i == 0;
        }
    }
    // The normal column fails where the editor warns.
    QCOMPARE(failing, int(f.form->readability().findings().size()));

    const std::vector<StateFinding> alike = statesAlikeFindings(document);
    QCOMPARE(alike.size(), size_t(1));
    QCOMPARE(dialog.statesList()->count(), 1);
    QCOMPARE(dialog.statesList()->item(0)->text(), "«Наведенная отметка»: " + statesAlikeWarning(alike[0]));
    QCOMPARE(dialog.stateLines(), std::vector<int>{35});
}

void TestReadabilityForAll::tableFollowsTheSkinAndFindsTheSetting()
{
    WindowFixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    ReadabilityTable &dialog = f.form->readabilityTable();
    dialog.showTable();
    QTableWidget *table = dialog.table();
    const int itemRow = 2;   // the bars' items on the bar body
    QCOMPARE(dialog.rowLines()[itemRow], 32);
    f.form->settings().colorPicker(32)->setColor(plainColorValue(0xFFFFFF));
    QCOMPARE(table->item(itemRow, 2)->text(), contrastText(contrastRatio(0xFFFFFF, 0xD6DFF7)));
    QCOMPARE(dialog.statesList()->count(), 1);
    QCOMPARE(dialog.statesList()->item(0)->flags(), Qt::NoItemFlags);   // "Нет: ..."
    QCOMPARE(dialog.stateLines(), std::vector<int>{});

    // A click on a row flashes the label of its setting, as a click on the preview does.
    f.form->preview().interactions().setSleeper([](int) {});
    QStringList flashed;
    connect(&f.form->preview().interactions(), &PreviewInteractions::flashStarted, this,
            [&flashed](QLabel *label) { flashed << label->objectName(); });
    const QRect cell = table->visualItemRect(table->item(itemRow, 3));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(flashed, QStringList{QString::fromLatin1(skinSlot(32).labelName)});
}

void TestReadabilityForAll::markFixKeepsTheHoverTextApart()
{
    // The default skin's hover text reads badly: the nearest colour that reads is darker than
    // the item text, so the item text moves too, in the same step.
    WindowFixture f;
    std::unique_ptr<QMenu> menu(f.form->readability().markMenu(33));
    QVERIFY(menu);
    QAction *fix = menu->findChild<QAction *>("FixContrast");
    QVERIFY(fix);
    QVERIFY2(fix->text().startsWith(QStringLiteral("Исправить контраст (и «Цвет элемента»)\t")), qPrintable(fix->text()));
    const int steps = f.form->session().history().undoCount();
    fix->trigger();
    QCOMPARE(f.form->session().history().undoCount(), steps + 1);
    const SkinDocument &document = f.form->session().document();
    QVERIFY(document.lineText(32) != SkinDocument::defaults().lineText(32));
    QVERIFY(statesAlikeFindings(document).empty());
    const StatePair &texts = statePairs()[3];
    QVERIFY(keepsDefaultSide(texts, *lookColours(document, texts.first), *lookColours(document, texts.second)));
    QVERIFY(!f.form->readability().mark(33)->isVisibleTo(f.form.get()));
}

QTEST_MAIN(TestReadabilityForAll)
#include "tst_readabilityforall.moc"
