#pragma once

#include "SkinGenerator.h"
#include "VariantGallery.h"

#include <QDialog>

#include <vector>

class QHBoxLayout;
class QImage;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vsc {

class Dialogs;
class OfficeColorButton;
class Picture;
class VariantGallery;

// "Создать по цвету...": the seed colour (the pickers' palette and "Другой", or one of the
// toolbar picture's dominant colours after "Из картинки"), the contrast, "Обычный" (4.5:1) or
// "Высокий" (7:1), and in the gallery of the seed's variants one of them, light or dark. It
// only chooses: seedChanged tells the window each new choice, which it shows in the preview
// while the dialog is open.
class SeedSkinDialog : public QDialog
{
    Q_OBJECT

public:
    // initial: the seed colour shown first, 0xRRGGBB. The picture is read at "Из картинки".
    // skinOf: what a seed makes, which the gallery's thumbnails show; showsToolBarPicture:
    // their tool bars show the skins' pictures.
    SeedSkinDialog(Dialogs &dialogs, const Picture &background, SkinOfSeed skinOf,
                   bool showsToolBarPicture, std::uint32_t initial, QWidget *parent = nullptr);

    SkinSeed seed() const { return m_seed; }
    void setSeedColour(std::uint32_t rgb);

    // "Из картинки": the picture's dominant colours as up to 4 swatches to choose from.
    void showPictureSeeds();
    const std::vector<std::uint32_t> &pictureSeeds() const { return m_pictureSeeds; }
    QPushButton *pictureSeedButton(int index) const;

    VariantGallery *gallery() const { return m_gallery; }

signals:
    void seedChanged(const vsc::SkinSeed &seed);

private:
    void setSeed(const SkinSeed &seed);
    void readChoices();

    const Picture &m_background;
    SkinSeed m_seed;
    OfficeColorButton *m_colourButton = nullptr;
    QRadioButton *m_normal = nullptr;
    QRadioButton *m_high = nullptr;
    VariantGallery *m_gallery = nullptr;
    QHBoxLayout *m_swatchRow = nullptr;
    std::vector<QPushButton *> m_swatches;
    std::vector<std::uint32_t> m_pictureSeeds;
};

} // namespace vsc
