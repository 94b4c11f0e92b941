// The contrast fix from the warning marks and the edit menu, and a skin made from one colour.

#include "ColorDropDown.h"
#include "ColorText.h"
#include "MainWindow.h"
#include "OfficeColorButton.h"
#include "Oklab.h"
#include "PreviewScene.h"
#include "ReadabilityWarnings.h"
#include "SeedSkinDialog.h"
#include "SkinContrast.h"
#include "SkinSlots.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "XPBar.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>

using namespace vsc;

namespace {

// Adds lookups for the status count and the per-line warning marks, which are labels named
// ContrastWarning followed by the line.
struct Fixture : WindowFixture
{
    QString countPanel() const
    {
        // StatusPanel1 holds the warning count, which is empty once nothing is below the minimum.
        return form->findChild<QStatusBar *>("StatusBar1")->findChild<QLabel *>("StatusPanel1")->text();
    }
    QLabel *warning(int line) const
    {
        return form->findChild<QLabel *>(QStringLiteral("ContrastWarning%1").arg(line));
    }
    // isVisibleTo(form) checks the mark without the window being shown.
    bool warns(int line) const { return warning(line)->isVisibleTo(form.get()); }
    QAction *item(const char *name) const { return form->findChild<QAction *>(QLatin1String(name)); }
    // The fix chosen from a line's mark.
    void chooseFromMark(int line, const char *action)
    {
        // markMenu gives a menu the caller owns, or null for a line that reads well. A failed
        // QVERIFY here returns only from this helper, but it still marks the test as failed.
        std::unique_ptr<QMenu> menu(form->readability().markMenu(line));
        QVERIFY(menu);
        QAction *chosen = menu->findChild<QAction *>(QLatin1String(action));
        QVERIFY(chosen);
        chosen->trigger();
    }
    // The body colour the preview's first bar paints, used to check that the preview follows the
    // seed dialog.
    ColorValue bodyShown() const { return form->preview().scene().bar1()->color(XPBar::ColorRole::Body); }
};

int pairsBelow(const SkinDocument &document)
{
    // Called with the document alone, unlike the checks that pass labelsFollowPanel.
    return int(readabilityFindings(document).size());
}

} // namespace

class TestContrastCommands : public QObject
{
    Q_OBJECT

private slots:
    void markOffersTheNearestColour();
    void markOpensItsMenuOnAClick();
    void markOffersTheCounterpartWhenNoColourReads();
    void fixAllIsOneStep();
    void fixAllSaysWhatItCannotFix();
    void seedDialogPreviewsAndCancelLeavesAll();
    void seedDialogOkIsOneStep();
    void seedFromThePicture();
};

void TestContrastCommands::markOffersTheNearestColour()
{
    Fixture f;
    const QString count = f.countPanel();
    QVERIFY(f.warns(32));
    const std::optional<ContrastProposal> proposal =
        proposeContrastFix(f.form->session().document(), 32, MinimumReadableContrast, true);
    QVERIFY(proposal && proposal->fix);

    std::unique_ptr<QMenu> menu(f.form->readability().markMenu(32));
    QVERIFY(menu);
    QAction *fix = menu->findChild<QAction *>("FixContrast");
    QVERIFY(fix);
    // The text after the tab is the ratio the fix reaches, which a menu shows right-aligned in the
    // shortcut column.
    QCOMPARE(fix->text(), "Исправить контраст\t" + contrastText(proposal->fix->ratioAfter));
    QVERIFY(!fix->icon().isNull());
    // The icon is a swatch: its centre pixel at 16x16 must be the proposed colour.
    QCOMPARE(fix->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor::fromRgb(proposal->fix->afterRgb));
    // Dropped here, so chooseFromMark builds and triggers a fresh menu.
    menu.reset();

    const QByteArray before = f.form->session().document().toFileBytes();
    f.chooseFromMark(32, "FixContrast");
    // The line, its picker, the preview, the mark and the count follow at once.
    QCOMPARE(f.form->session().document().lineText(32), proposal->fix->after);
    QCOMPARE(f.form->settings().colorPicker(32)->color(), parseColor(proposal->fix->after));
    QCOMPARE(f.form->preview().scene().fontColor(PreviewScene::FontTarget::Bar1Item), parseColor(proposal->fix->after));
    QVERIFY(!f.warns(32));
    QVERIFY(f.countPanel() != count);
    // The count now matches the findings left after the fix.
    QCOMPARE(f.countPanel(), ReadabilityWarnings::countText(pairsBelow(f.form->session().document())));
    // One step back.
    QCOMPARE(f.form->session().history().undoCount(), 1);
    f.form->session().undo();
    QCOMPARE(f.form->session().document().toFileBytes(), before);
    QVERIFY(f.warns(32));
    QCOMPARE(f.countPanel(), count);
    // A line that reads well has no menu.
    QVERIFY(!f.form->readability().markMenu(41));
}

// Both a left click and a context-menu event on mark 33 open a ContrastMenu33 child. After it
// closes the menu is removed, so each click builds a new one.
void TestContrastCommands::markOpensItsMenuOnAClick()
{
    Fixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    QLabel *mark = f.warning(33);
    QTest::mouseClick(mark, Qt::LeftButton, {}, mark->rect().center());
    QMenu *menu = nullptr;
    // The assignment sits inside the poll, so the child is searched for again on each try.
    QTRY_VERIFY((menu = mark->findChild<QMenu *>("ContrastMenu33")) && menu->isVisible());
    menu->close();
    // Polled, because the closed menu may go away only on a later event pass.
    QTRY_VERIFY(!mark->findChild<QMenu *>("ContrastMenu33"));

    QContextMenuEvent event(QContextMenuEvent::Mouse, mark->rect().center(), mark->mapToGlobal(mark->rect().center()));
    QApplication::sendEvent(mark, &event);
    QTRY_VERIFY((menu = mark->findChild<QMenu *>("ContrastMenu33")) && menu->isVisible());
    QVERIFY(menu->findChild<QAction *>("FixContrast"));
    menu->close();
}

void TestContrastCommands::markOffersTheCounterpartWhenNoColourReads()
{
    // The tool panel's caption on a header from white to black: no colour reads on both ends.
    Fixture f;
    for (const auto &[line, colour] : {std::pair{17, 0xFFFFFFu}, {18, 0x000000u}, {31, 0x000000u}})
        f.form->settings().colorPicker(line)->setColor(plainColorValue(colour));
    QVERIFY(f.warns(31));
    std::unique_ptr<QMenu> menu(f.form->readability().markMenu(31));
    QVERIFY(menu);
    QVERIFY(!menu->findChild<QAction *>("FixContrast"));
    QAction *none = menu->findChild<QAction *>("NoFixingColour");
    // Shown disabled, only to say why no FixContrast item is offered.
    QVERIFY(none && !none->isEnabled());
    QCOMPARE(none->text(), QStringLiteral("Ни один цвет «Цвет шрифта» не читается на всех фонах сразу"));
    QAction *move = menu->findChild<QAction *>("MoveCounterpart");
    QVERIFY(move);
    // Only the part before the tab is fixed; the ratio after it depends on the colour proposed.
    QVERIFY2(move->text().startsWith("Изменить «Цвет заголовка панели (конец)»\t"), qPrintable(move->text()));
    menu.reset();

    const int steps = f.form->session().history().undoCount();
    f.chooseFromMark(31, "MoveCounterpart");
    QCOMPARE(f.form->session().history().undoCount(), steps + 1);
    // Black went in through the picker as "0"; moving the counterpart must write something else.
    QVERIFY(f.form->session().document().lineText(18) != "0");
    // Now the caption itself can be fixed, or reads already.
    const std::optional<ContrastProposal> now = proposeContrastFix(f.form->session().document(), 31, MinimumReadableContrast, true);
    QVERIFY(!now || now->fix);
}

// The default skin has findings. The edit menu's item clears all of them in one step, reports
// nothing and then disables itself until undo brings the findings back.
void TestContrastCommands::fixAllIsOneStep()
{
    Fixture f;
    QAction *fixAll = f.item("fixContrast1");
    QVERIFY(fixAll);
    QCOMPARE(fixAll->text(), QStringLiteral("Исправить весь контраст"));
    QVERIFY(fixAll->isEnabled());
    const QByteArray before = f.form->session().document().toFileBytes();
    QVERIFY(pairsBelow(f.form->session().document()) > 0);

    fixAll->trigger();
    QCOMPARE(pairsBelow(f.form->session().document()), 0);
    // An empty count panel is how no findings show.
    QCOMPARE(f.countPanel(), QString());
    QVERIFY(!f.warns(32) && !f.warns(33));
    QVERIFY(!fixAll->isEnabled());
    QCOMPARE(f.form->session().history().undoCount(), 1);
    QCOMPARE(f.dialogs.messages, QStringList());
    // Only the text lines changed, each in its form.
    for (int line = 0; line < SkinLineCount; ++line) {
        if (line != 32 && line != 33)
            QCOMPARE(f.form->session().document().lineText(line), SkinDocument::defaults().lineText(line));
    }
    // The picker follows the line the command wrote.
    QCOMPARE(f.form->settings().colorPicker(33)->color(), parseColor(f.form->session().document().line(33)));

    f.form->session().undo();
    QCOMPARE(f.form->session().document().toFileBytes(), before);
    // Undo brings back both the warnings and the item's enabled state.
    QVERIFY(fixAll->isEnabled());
    QVERIFY(f.warns(33));
}

void TestContrastCommands::fixAllSaysWhatItCannotFix()
{
    Fixture f;
    for (const auto &[line, colour] : {std::pair{17, 0xFFFFFFu}, {18, 0x000000u}, {31, 0x000000u}})
        f.form->settings().colorPicker(line)->setColor(plainColorValue(colour));
    const int steps = f.form->session().history().undoCount();
    f.item("fixContrast1")->trigger();
    // The bars' texts are fixed in one step; the caption is named with the setting to move.
    QCOMPARE(f.form->session().history().undoCount(), steps + 1);
    QVERIFY(!f.warns(32) && !f.warns(33));
    QVERIFY(f.warns(31));
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.messages.front(),
             QStringLiteral("«Цвет шрифта»: ни один цвет не читается на всех фонах сразу. Меньше всего нужно "
                            "изменить «Цвет заголовка панели (конец)»: это предложит меню знака предупреждения."));
}

// The seed dialog repaints the preview for every choice while it is open, yet it never touches the
// skin. Cancel restores the preview and leaves the history as it was.
void TestContrastCommands::seedDialogPreviewsAndCancelLeavesAll()
{
    Fixture f;
    f.form->settings().colorPicker(20)->setColor(parseColor(u"16245453"));   // a decimal, to come back as it was
    const QByteArray before = f.form->session().document().toFileBytes();
    const ColorValue bodyBefore = f.bodyShown();
    // Taken after the picker write, so it includes that write's own entry.
    const int steps = f.form->session().history().undoCount();
    QAction *item = f.item("fromColour1");
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Создать по цвету..."));

    bool checked = false;
    f.dialogs.onModal = [&](QDialog *dialog) {
        auto *seedDialog = qobject_cast<SeedSkinDialog *>(dialog);
        QVERIFY(seedDialog);
        // A seed is a colour: its palette offers no "Автоматически".
        auto *palette = qobject_cast<ColorDropDown *>(dialog->findChild<OfficeColorButton *>("SeedColour")->dropDown());
        QVERIFY(palette && !palette->isAutomaticOffered());
        // The preview shows the first choice at once, then each new one; the skin stays.
        QCOMPARE(f.bodyShown(), parseColor(generatedSkin(seedDialog->seed()).line(20)));
        seedDialog->setSeedColour(0x2E7D32);
        // The seed's fields go in this order: colour, a flag that DarkSkin turns true, and the
        // contrast, which starts at 4.5.
        QCOMPARE(f.bodyShown(), parseColor(generatedSkin({0x2E7D32, false, 4.5}).line(20)));
        dialog->findChild<QRadioButton *>("DarkSkin")->click();
        QCOMPARE(f.bodyShown(), parseColor(generatedSkin({0x2E7D32, true, 4.5}).line(20)));
        // Only the preview changed; the document is still byte for byte the one before.
        QCOMPARE(f.form->session().document().toFileBytes(), before);
        dialog->findChild<QPushButton *>("CancelButton")->click();
        checked = true;
    };
    item->trigger();
    // Proves the modal ran, since its QCOMPAREs would not run otherwise.
    QVERIFY(checked);
    QCOMPARE(f.form->session().document().toFileBytes(), before);
    QCOMPARE(f.bodyShown(), bodyBefore);
    QCOMPARE(f.form->session().history().undoCount(), steps);
    QVERIFY(f.warns(32));
}

// The name and fonts are changed directly, then OK is pressed with a dark, high-contrast seed.
// Only the colour lines take the generated skin, as one undo step.
void TestContrastCommands::seedDialogOkIsOneStep()
{
    Fixture f;
    for (int line = 45; line <= 49; ++line)
        f.form->session().document().setLine(line, u"DejaVu Sans");
    f.form->session().document().setLine(0, u"Мой скин");
    const SkinDocument before = f.form->session().document();
    const int steps = f.form->session().history().undoCount();
    f.dialogs.onModal = [](QDialog *dialog) {
        auto *seedDialog = qobject_cast<SeedSkinDialog *>(dialog);
        seedDialog->setSeedColour(0x2E7D32);
        dialog->findChild<QRadioButton *>("DarkSkin")->click();
        dialog->findChild<QRadioButton *>("HighContrast")->click();
        // The HighContrast button sets the seed's contrast to HighReadableContrast.
        QCOMPARE(seedDialog->seed().contrast, HighReadableContrast);
        dialog->findChild<QPushButton *>("OKButton")->click();
    };
    f.form->designCommands().createFromColour();
    const SkinDocument expected = generatedSkin({0x2E7D32, true, HighReadableContrast});
    // Each colour line takes the generated text exactly, and its picker shows the same colour.
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        QCOMPARE(f.form->session().document().lineText(line), expected.lineText(line));
        QCOMPARE(f.form->settings().colorPicker(line)->color(), parseColor(expected.line(line)));
    }
    // The name and the fonts stay.
    QCOMPARE(f.form->session().document().lineText(0), QStringLiteral("Мой скин"));
    for (int line = FirstFontLine; line < SkinLineCount; ++line)
        QCOMPARE(f.form->session().document().lineText(line), before.lineText(line));
    QCOMPARE(f.bodyShown(), parseColor(expected.line(20)));
    QCOMPARE(f.countPanel(), QString());
    QCOMPARE(f.form->session().history().undoCount(), steps + 1);
    f.form->session().undo();
    // One undo restores the whole document, with the name and fonts set before the command.
    QCOMPARE(f.form->session().document().toFileBytes(), before.toFileBytes());
}

// A 64 by 32 picture with columns 44 to 63 blue (20 of 64) and the rest orange. The dialog offers
// two picture seeds: orange first, then blue.
void TestContrastCommands::seedFromThePicture()
{
    Fixture f;
    // A toolbar picture of mostly orange with some blue.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(QColor(0xF0, 0x80, 0x20));
    for (int y = 0; y < 32; ++y)
        for (int x = 44; x < 64; ++x)
            picture.setPixel(x, y, qRgb(0x20, 0x50, 0xC8));
    // Saved as BMP and loaded through loadPicture with a fake open answer, so the window holds it
    // as its background.
    const QString path = f.exeDir.filePath("picture.bmp");
    QVERIFY(picture.save(path, "BMP"));
    f.dialogs.openAnswers.push_back(path);
    f.form->documentCommands().loadPicture();
    QCOMPARE(f.dialogs.errors, QStringList());

    std::vector<std::uint32_t> offered;
    f.dialogs.onModal = [&](QDialog *dialog) {
        auto *seedDialog = qobject_cast<SeedSkinDialog *>(dialog);
        // This button takes seeds from the loaded picture.
        dialog->findChild<QPushButton *>("FromPicture")->click();
        offered = seedDialog->pictureSeeds();
        QCOMPARE(offered.size(), size_t(2));
        // The first is chosen at once; a swatch chooses its colour.
        QCOMPARE(seedDialog->seed().rgb, offered[0]);
        QVERIFY(seedDialog->pictureSeedButton(1));
        // Two seeds give swatch buttons 0 and 1 only.
        QVERIFY(!seedDialog->pictureSeedButton(2));
        seedDialog->pictureSeedButton(1)->click();
        QCOMPARE(seedDialog->seed().rgb, offered[1]);
        QCOMPARE(f.bodyShown(), parseColor(generatedSkin({offered[1], false, 4.5}).line(20)));
        // Accepted directly, with the blue swatch still chosen.
        dialog->accept();
    };
    f.form->designCommands().createFromColour();
    // Each offered seed's Oklch hue lies within 3.0 of the colour it came from: the first is
    // orange, the second blue.
    QVERIFY(hueDistance(oklchFromRgb(offered[0]).h, oklchFromRgb(0xF08020).h) < 3.0);
    QVERIFY(hueDistance(oklchFromRgb(offered[1]).h, oklchFromRgb(0x2050C8).h) < 3.0);
    QCOMPARE(f.form->session().document().lineText(20), generatedSkin({offered[1], false, 4.5}).lineText(20));
}

QTEST_MAIN(TestContrastCommands)
#include "tst_contrastcommands.moc"
