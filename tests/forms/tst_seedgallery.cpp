// The gallery of "Создать по цвету...": every variant of the seed, light and dark, drawn by
// the preview in small without holding up the window; a thumbnail chosen is shown and applied.

#include "ColorText.h"
#include "MainWindow.h"
#include "Picture.h"
#include "PreviewPicture.h"
#include "PreviewScene.h"
#include "PreviewToolBar.h"
#include "Readability.h"
#include "SeedSkinDialog.h"
#include "SkinContrast.h"
#include "SkinSession.h"
#include "SkinSlots.h"
#include "ToolbarPicture.h"
#include "VariantGallery.h"
#include "VariantThumbnail.h"
#include "WindowFixture.h"
#include "XPBar.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace vsc;

// Registers SkinVariant with the meta-type system so it can be a QTest data column and be read
// back with QFETCH in thumbnailIsTheGeneratedSkin.
Q_DECLARE_METATYPE(vsc::SkinVariant)

namespace {

// The seed colour the Dialog opens with. The tests rebuild seeds from this same value, so their
// independently drawn pictures can match the gallery's pixel for pixel.
constexpr std::uint32_t Green = 0x2E7D32;

// Gives the object name the tests find each thumbnail by: variantName of the variant plus "dark"
// or "light". A lookup comes back null if the gallery names its thumbnails in any other way.
QString thumbnailName(SkinVariant variant, bool dark)
{
    return QStringLiteral("variantThumbnail_%1_%2").arg(QLatin1String(variantName(variant)), dark ? "dark" : "light");
}

// The dialog on its own, over the default skin, without a tool bar picture.
struct Dialog
{
    // The dialog keeps references to dialogs and background. Members are built in declaration
    // order, so these two must stay declared above dialog, or it would get objects not yet
    // constructed.
    FakeDialogs dialogs;
    Picture background;
    // The skin maker pairs each generated skin with an empty QImage, so thumbnails here are drawn
    // with no tool bar picture. That is why independentlyDrawn defaults to an empty picture too.
    SeedSkinDialog dialog{dialogs, background, [](const SkinSeed &seed) { return SeedSkin{generatedSkin(seed), QImage()}; }, false, Green};

    // Returns null when no thumbnail has that name. Callers dereference the result directly, so a
    // wrong name ends the test in a crash, not a failure.
    VariantThumbnail *thumbnail(SkinVariant variant, bool dark) const
    {
        return dialog.findChild<VariantThumbnail *>(thumbnailName(variant, dark));
    }
    // Counts thumbnails whose isDrawn is set. It reads 0 while all are placeholders and twice the
    // variant count once the whole gallery is drawn.
    int drawnCount() const
    {
        int count = 0;
        for (const VariantThumbnail *t : dialog.findChildren<VariantThumbnail *>())
            count += t->isDrawn() ? 1 : 0;
        return count;
    }
};

// What a preview of its own draws of the seed's skin, at the thumbnail's size, with the given
// tool bar picture.
QImage independentlyDrawn(const SkinSeed &seed, const VariantThumbnail &thumbnail, const QImage &toolBarPicture = QImage())
{
    // A new PreviewPicture carries nothing over from earlier drawings. Drawing at the thumbnail's
    // own size and device pixel ratio lets QImage equality compare the two exactly.
    PreviewPicture picture;
    const QImage &shown = thumbnail.picture();
    return picture.draw(generatedSkin(seed), toolBarPicture, shown.size(), shown.devicePixelRatio());
}

// The tool bar picture the seed's skin comes with.
QImage seedToolBarPicture(const SkinSeed &seed)
{
    // Builds the tool bar picture from the colours generated for the seed, the same input a chosen
    // seed's skin is made from.
    return generatedToolbarPicture(generateSkinColours(seed), seed).image();
}

} // namespace

class TestSeedGallery : public QObject
{
    Q_OBJECT

private slots:
    void everyVariantLightAndDark();
    void drawnWithoutHoldingUpTheWindow();
    void thumbnailIsTheGeneratedSkin_data();
    void thumbnailIsTheGeneratedSkin();
    void newColourOrContrastDrawsAgain();
    void clickShowsAndOkAppliesOneStep();
    void toolBarPictureFollowsTheChoice();
};

// Checks one light and one dark thumbnail per variant, and no more. The exact count rejects
// duplicates, and the lookup by name rejects any that are missing.
void TestSeedGallery::everyVariantLightAndDark()
{
    Dialog d;
    const QList<VariantThumbnail *> all = d.dialog.findChildren<VariantThumbnail *>();
    QCOMPARE(all.size(), qsizetype(skinVariants().size() * 2));
    for (SkinVariant variant : skinVariants()) {
        for (bool dark : {false, true}) {
            VariantThumbnail *thumbnail = d.thumbnail(variant, dark);
            QVERIFY2(thumbnail, qPrintable(thumbnailName(variant, dark)));
            // The expected name is the variant's caption plus the tone suffix. The accessible name
            // and the tooltip must both carry it.
            const QString name = variantCaption(variant) + (dark ? QStringLiteral(", тёмный") : QStringLiteral(", светлый"));
            QCOMPARE(thumbnail->accessibleName(), name);
            QCOMPARE(thumbnail->toolTip(), name);
        }
    }
    // Pins one concrete caption, so a change in variantCaption itself cannot go unnoticed by the
    // loop above.
    QCOMPARE(d.thumbnail(SkinVariant::Tonal, false)->accessibleName(), QStringLiteral("Тональный, светлый"));
    // The seed's own choice is the one checked.
    QVERIFY(d.thumbnail(SkinVariant::Tonal, false)->isChecked());
}

void TestSeedGallery::drawnWithoutHoldingUpTheWindow()
{
    Dialog d;
    // Made without drawing: each thumbnail is a placeholder until its own event-loop turn.
    QCOMPARE(d.drawnCount(), 0);
    const int total = int(skinVariants().size() * 2);
    int drawnWhenAnswered = -1;
    // A zero-delay timer runs on the first event-loop turn after construction. The count it
    // records shows how far drawing had got when the window could first answer.
    QTimer::singleShot(0, &d.dialog, [&] { drawnWhenAnswered = d.drawnCount(); });
    QSignalSpy drawn(d.dialog.gallery(), &VariantGallery::drawn);
    // The gallery must announce that it is finished exactly once.
    QTRY_COMPARE(drawn.size(), 1);
    // A value of -1 would mean the timer never fired. A value below total shows the drawing is
    // spread over several turns, not done in one block.
    QVERIFY(drawnWhenAnswered >= 0 && drawnWhenAnswered < total);
    QCOMPARE(d.drawnCount(), total);
    QVERIFY(d.dialog.gallery()->isDrawn());
}

void TestSeedGallery::thumbnailIsTheGeneratedSkin_data()
{
    QTest::addColumn<SkinVariant>("variant");
    // One row per variant, named by variantName, so a failure names the variant.
    for (SkinVariant variant : skinVariants())
        QTest::newRow(variantName(variant)) << variant;
}

void TestSeedGallery::thumbnailIsTheGeneratedSkin()
{
    QFETCH(SkinVariant, variant);
    Dialog d;
    // Pictures are compared only after the whole gallery is drawn; an earlier comparison would see
    // placeholders.
    QTRY_VERIFY(d.dialog.gallery()->isDrawn());
    // These match the dialog's starting state (Green, minimum readable contrast) with only the
    // variant and the tone changed.
    const SkinSeed light{Green, false, MinimumReadableContrast, variant};
    const SkinSeed dark{Green, true, MinimumReadableContrast, variant};
    // Drawn in the gallery after other skins, the same as a preview that drew nothing before.
    const VariantThumbnail &lightThumbnail = *d.thumbnail(variant, false);
    const VariantThumbnail &darkThumbnail = *d.thumbnail(variant, true);
    // Guards against two empty or tiny images comparing equal and passing for no reason.
    QVERIFY(lightThumbnail.picture().width() > 40);
    QCOMPARE(lightThumbnail.picture(), independentlyDrawn(light, lightThumbnail));
    QCOMPARE(darkThumbnail.picture(), independentlyDrawn(dark, darkThumbnail));
    // The light and dark thumbnails of one variant must really differ.
    QVERIFY(lightThumbnail.picture() != darkThumbnail.picture());
}

void TestSeedGallery::newColourOrContrastDrawsAgain()
{
    Dialog d;
    QTRY_VERIFY(d.dialog.gallery()->isDrawn());
    VariantThumbnail &thumbnail = *d.thumbnail(SkinVariant::Tonal, true);
    // cacheKey identifies the image data. The same key after the click proves the picture was kept
    // rather than drawn again.
    const qint64 drawnFirst = thumbnail.picture().cacheKey();

    // Another choice among them keeps the pictures.
    QTest::mouseClick(&thumbnail, Qt::LeftButton);
    QCOMPARE(d.drawnCount(), int(skinVariants().size() * 2));
    QCOMPARE(thumbnail.picture().cacheKey(), drawnFirst);

    // A new seed colour drops every picture at once: the count goes straight to 0, then the
    // gallery draws again in the background.
    d.dialog.setSeedColour(0xC62828);
    QCOMPARE(d.drawnCount(), 0);
    QTRY_VERIFY(d.dialog.gallery()->isDrawn());
    // The seed braces name no variant, so the expected picture uses SkinSeed's default value for
    // that member.
    QCOMPARE(thumbnail.picture(), independentlyDrawn({0xC62828, true, MinimumReadableContrast}, thumbnail));

    // A change of contrast also throws away all pictures, just as a change of colour does.
    d.dialog.findChild<QRadioButton *>("HighContrast")->click();
    QCOMPARE(d.drawnCount(), 0);
    QTRY_VERIFY(d.dialog.gallery()->isDrawn());
    QCOMPARE(thumbnail.picture(), independentlyDrawn({0xC62828, true, HighReadableContrast}, thumbnail));
}

void TestSeedGallery::clickShowsAndOkAppliesOneStep()
{
    WindowFixture f;
    const SkinDocument before = f.form->session().document();
    const int steps = f.form->session().history().undoCount();
    // Reads the body colour the preview's first bar is actually showing. It is compared before OK,
    // after OK and after undo.
    const auto bodyShown = [&f] { return f.form->preview().scene().bar1()->color(XPBar::ColorRole::Body); };
    const SkinSeed chosen{Green, true, MinimumReadableContrast, SkinVariant::Monochrome};
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    // The fake calls this in place of a modal loop, so all of it runs while createFromColour is
    // waiting on the dialog.
    f.dialogs.onModal = [&](QDialog *dialog) {
        auto *seedDialog = qobject_cast<SeedSkinDialog *>(dialog);
        seedDialog->setSeedColour(Green);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Beside the preview, which shows the choice, not over it.
        const QWidget *preview = f.form->preview().scene().groupBox();
        // Both rectangles are in global coordinates, so the dialog's frame must not cover the
        // preview's group box anywhere.
        QVERIFY(!dialog->frameGeometry().intersects(QRect(preview->mapToGlobal(QPoint()), preview->size())));
        auto *thumbnail = dialog->findChild<VariantThumbnail *>(thumbnailName(SkinVariant::Monochrome, true));
        QTest::mouseClick(thumbnail, Qt::LeftButton);
        QCOMPARE(seedDialog->seed().variant, SkinVariant::Monochrome);
        QVERIFY(seedDialog->seed().dark);
        QVERIFY(thumbnail->isChecked());
        QVERIFY(dialog->findChild<QRadioButton *>("DarkSkin")->isChecked());
        // The preview already shows the chosen seed's skin while the dialog is still open, before
        // anything is applied.
        QCOMPARE(bodyShown(), parseColor(generatedSkin(chosen).line(20)));
        // The arrow keys move the choice along the row; the tone's radio button keeps the variant.
        thumbnail->setFocus();
        QTest::keyClick(thumbnail, Qt::Key_Right);
        QCOMPARE(seedDialog->seed().variant, SkinVariant::Neutral);
        // Focus has moved to the Neutral thumbnail, so the key goes to the focus widget and not
        // back to the first thumbnail.
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Left);
        QCOMPARE(seedDialog->seed().variant, SkinVariant::Monochrome);
        // Switching tone moves the check to the same variant's thumbnail in the other tone.
        dialog->findChild<QRadioButton *>("LightSkin")->click();
        QVERIFY(dialog->findChild<VariantThumbnail *>(thumbnailName(SkinVariant::Monochrome, false))->isChecked());
        dialog->findChild<QRadioButton *>("DarkSkin")->click();
        QCOMPARE(seedDialog->seed().dark, true);
        // Nothing reaches the document before OK; showing a choice only changes the preview.
        QCOMPARE(f.form->session().document().toFileBytes(), before.toFileBytes());
        dialog->findChild<QPushButton *>("OKButton")->click();
    };
    f.form->designCommands().createFromColour();
    const SkinDocument expected = generatedSkin(chosen);
    // Every colour line from FirstColourLine to LastColourLine must equal the generated skin's
    // line.
    for (int line = FirstColourLine; line <= LastColourLine; ++line)
        QCOMPARE(f.form->session().document().lineText(line), expected.lineText(line));
    QCOMPARE(bodyShown(), parseColor(expected.line(20)));
    // The whole change is one undo step. Undoing it restores both the file bytes and what the
    // preview shows.
    QCOMPARE(f.form->session().history().undoCount(), steps + 1);
    f.form->session().undo();
    QCOMPARE(f.form->session().document().toFileBytes(), before.toFileBytes());
    QCOMPARE(bodyShown(), parseColor(before.line(20)));
}

// With the tool bar picture shown, the preview and the thumbnails show each seed's own picture,
// as OK applies it; "Отмена" gives the skin's own back.
void TestSeedGallery::toolBarPictureFollowsTheChoice()
{
    WindowFixture f;
    const PreviewToolBar &toolBar = *f.form->preview().scene().toolBar();
    // Off, as at start: the dialog leaves the bar bare.
    f.dialogs.onModal = [&](QDialog *dialog) {
        QVERIFY(toolBar.background().isNull());
        dialog->reject();
    };
    f.form->designCommands().createFromColour();
    f.form->findChild<QAction *>("ToolBarPictureItem")->setChecked(true);
    // The skin's own picture once the item is on. The reject at the end must bring back exactly
    // this image.
    const QImage own = f.form->session().background().image();
    QVERIFY(!own.isNull());
    QCOMPARE(toolBar.background(), own);
    const SkinSeed chosen{Green, true, MinimumReadableContrast, SkinVariant::Vibrant};
    // Makes sure the seed's picture differs from the skin's own, so the comparisons below can tell
    // the two apart.
    QVERIFY(seedToolBarPicture(chosen) != own);
    bool seen = false;
    f.dialogs.onModal = [&](QDialog *dialog) {
        auto *seedDialog = qobject_cast<SeedSkinDialog *>(dialog);
        seedDialog->setSeedColour(Green);
        auto *thumbnail = dialog->findChild<VariantThumbnail *>(thumbnailName(SkinVariant::Vibrant, true));
        QTest::mouseClick(thumbnail, Qt::LeftButton);
        // The click swaps the preview's tool bar picture at once, before the gallery has finished
        // drawing.
        QCOMPARE(toolBar.background(), seedToolBarPicture(chosen));
        QTRY_VERIFY(seedDialog->gallery()->isDrawn());
        // Thumbnails drawn with the picture on are compared against a drawing that uses the seed's
        // own picture.
        QCOMPARE(thumbnail->picture(), independentlyDrawn(chosen, *thumbnail, seedToolBarPicture(chosen)));
        // Shows the lambda really ran; without it, a dialog that was never shown would pass
        // silently.
        seen = true;
        dialog->reject();
    };
    f.form->designCommands().createFromColour();
    QVERIFY(seen);
    // "Отмена" restores the skin's own picture, both on the preview's tool bar and in the session.
    QCOMPARE(toolBar.background(), own);
    QCOMPARE(f.form->session().background().image(), own);
}

QTEST_MAIN(TestSeedGallery)
#include "tst_seedgallery.moc"
