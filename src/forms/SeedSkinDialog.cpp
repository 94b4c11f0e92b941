/*
 * A dialog that builds a skin seed from a colour, a contrast and a variant chosen in a gallery.
 * The colour can come from an OfficeColorButton, from swatches of the background picture's
 * dominant colours, or from the gallery itself. Every choice is copied into a new SkinSeed and
 * passed to setSeed, the single place that stores it, forwards it to the gallery and emits
 * seedChanged. setSeed ignores a seed equal to the current one, so repeated or echoed signals cost
 * nothing.
 */
#include "SeedSkinDialog.h"

#include "ColorText.h"
#include "ColourSwatch.h"
#include "Dialogs.h"
#include "DrawnColor.h"
#include "OfficeColorButton.h"
#include "Picture.h"
#include "PicturePalette.h"
#include "Readability.h"
#include "SkinContrast.h"
#include "VariantGallery.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vsc {

namespace {

// A radio button with the object name given, owned by parent.
QRadioButton *radio(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

SeedSkinDialog::SeedSkinDialog(Dialogs &dialogs, const Picture &background, SkinOfSeed skinOf,
                               bool showsToolBarPicture, std::uint32_t initial, QWidget *parent)
    : QDialog(parent)
    , m_background(background)
{
    setObjectName(QStringLiteral("SeedSkinDialog"));
    setWindowTitle(QStringLiteral("Создать по цвету"));
    // The initial seed starts at normal contrast, matching the "Обычный" button checked below.
    m_seed.rgb = initial;
    m_seed.contrast = MinimumReadableContrast;

    auto *layout = new QVBoxLayout(this);

    auto *colourRow = new QHBoxLayout;
    auto *colourLabel = new QLabel(QStringLiteral("Цвет:"), this);
    m_colourButton = new OfficeColorButton(this);
    m_colourButton->setObjectName(QStringLiteral("SeedColour"));
    m_colourButton->setColor(plainColorValue(initial));
    // A seed is a colour: the marker of the default colour means nothing here.
    m_colourButton->setAutomaticOffered(false);
    // Colour choosing goes through the shared dialogs object, as the settings' pickers do.
    m_colourButton->setColorChooser([&dialogs](QWidget *owner, const QColor &start) {
        return dialogs.chooseColor(owner, start);
    });
    colourLabel->setBuddy(m_colourButton);
    auto *pictureButton = new QPushButton(QStringLiteral("Из картинки"), this);
    pictureButton->setObjectName(QStringLiteral("FromPicture"));
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(m_colourButton);
    colourRow->addSpacing(12);
    colourRow->addWidget(pictureButton);
    // The picture's colours, once asked for, beside its button.
    m_swatchRow = new QHBoxLayout;
    colourRow->addLayout(m_swatchRow);
    colourRow->addStretch(1);

    auto *contrastLabel = new QLabel(QStringLiteral("Контраст:"), this);
    m_normal = radio(QStringLiteral("Обычный"), "NormalContrast", this);
    m_high = radio(QStringLiteral("Высокий"), "HighContrast", this);
    auto *contrast = new QButtonGroup(this);
    contrast->addButton(m_normal);
    contrast->addButton(m_high);
    // Checked before any toggled connection exists, so this does not reach readChoices.
    m_normal->setChecked(true);
    m_normal->setToolTip(QStringLiteral("4,5:1"));
    m_high->setToolTip(QStringLiteral("7:1"));
    colourRow->addWidget(contrastLabel);
    colourRow->addWidget(m_normal);
    colourRow->addWidget(m_high);
    layout->addLayout(colourRow);

    auto *variants = new QGroupBox(QStringLiteral("Вариант"), this);
    auto *variantsLayout = new QVBoxLayout(variants);
    m_gallery = new VariantGallery(std::move(skinOf), showsToolBarPicture, variants);
    // Given the seed directly because setSeed would return early here: the seed equals m_seed.
    m_gallery->setSeed(m_seed);
    variantsLayout->addWidget(m_gallery);
    layout->addWidget(variants);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pictureButton, &QPushButton::clicked, this, &SeedSkinDialog::showPictureSeeds);
    connect(m_colourButton, &OfficeColorButton::colorChanged, this, [this](ColorValue value) {
        // "Автоматически" names no colour: the seed stays.
        if (const std::optional<std::uint32_t> rgb = drawnRgb(value))
            setSeedColour(*rgb);
    });
    // Toggled fires for the button turning off and the one turning on. Both calls read m_high and
    // build the same seed, so setSeed drops the second.
    for (QRadioButton *button : {m_normal, m_high})
        connect(button, &QRadioButton::toggled, this, &SeedSkinDialog::readChoices);
    // A seed picked in the gallery (its variant, light or dark) replaces the whole seed.
    connect(m_gallery, &VariantGallery::seedChosen, this, &SeedSkinDialog::setSeed);
}

void SeedSkinDialog::setSeedColour(std::uint32_t rgb)
{
    // Keeps the button showing the colour when it came from a swatch or the picture, and not from
    // the button.
    m_colourButton->setColor(plainColorValue(rgb));
    SkinSeed seed = m_seed;
    seed.rgb = rgb;
    setSeed(seed);
}

void SeedSkinDialog::readChoices()
{
    SkinSeed seed = m_seed;
    // Only the contrast changes; 7:1 when "Высокий" is checked, otherwise 4.5:1.
    seed.contrast = m_high->isChecked() ? HighReadableContrast : MinimumReadableContrast;
    setSeed(seed);
}

void SeedSkinDialog::setSeed(const SkinSeed &seed)
{
    // All four fields are compared; an equal seed leaves the gallery untouched and emits nothing.
    if (seed.rgb == m_seed.rgb && seed.dark == m_seed.dark && seed.contrast == m_seed.contrast
        && seed.variant == m_seed.variant)
        return;
    m_seed = seed;
    m_gallery->setSeed(m_seed);
    emit seedChanged(m_seed);
}

void SeedSkinDialog::showPictureSeeds()
{
    // A metafile is shown as a placeholder: it has no colours of its own to offer.
    const QImage image = m_background.kind() == Picture::Kind::Metafile ? QImage() : m_background.image();
    m_pictureSeeds = dominantColours(image);
    // Each call replaces the previous swatches rather than adding to them.
    for (QPushButton *button : m_swatches)
        delete button;
    m_swatches.clear();
    for (size_t i = 0; i < m_pictureSeeds.size(); ++i) {
        const std::uint32_t rgb = m_pictureSeeds[i];
        auto *button = new QPushButton(colourSwatch(rgb, QSize(28, 16)), QString(), this);
        // Named from 1, so PictureSeed1 holds the first colour returned.
        button->setObjectName(QStringLiteral("PictureSeed%1").arg(i + 1));
        button->setIconSize(QSize(28, 16));
        button->setToolTip(rgbToHexText(rgb));
        connect(button, &QPushButton::clicked, this, [this, rgb] { setSeedColour(rgb); });
        // Inserted at its index, so the swatches keep the order of dominantColours at the front of
        // the row.
        m_swatchRow->insertWidget(int(i), button);
        m_swatches.push_back(button);
    }
    // The first colour is chosen at once; with no colours the seed stays as it was.
    if (!m_pictureSeeds.empty())
        setSeedColour(m_pictureSeeds.front());
}

QPushButton *SeedSkinDialog::pictureSeedButton(int index) const
{
    // Null for any index outside the current swatches, negative ones included.
    return index >= 0 && index < int(m_swatches.size()) ? m_swatches[size_t(index)] : nullptr;
}

} // namespace vsc
