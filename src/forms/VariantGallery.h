#pragma once

#include "SkinDocument.h"
#include "SkinGenerator.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QRadioButton;
class QTimer;

namespace vsc {

class PreviewPicture;
class VariantThumbnail;

// What a seed makes in the editor: the document and the toolbar picture made with it.
struct SeedSkin
{
    SkinDocument document;
    QImage toolBarPicture;
};
using SkinOfSeed = std::function<SeedSkin(const SkinSeed &)>;

// Every variant of one seed, light and dark, as small previews in a grid: a row for each
// tone, headed by its radio button ("Светлый", "Тёмный"), a column for each variant. The
// thumbnails are drawn one an event-loop turn, each a placeholder until then, so that the
// window answers meanwhile; another seed colour or contrast draws them again.
class VariantGallery : public QWidget
{
    Q_OBJECT

public:
    // skinOf: what a seed makes (the skin's name and fonts, and its locked colours, kept).
    // showsToolBarPicture: the thumbnails' tool bars show the skins' pictures, as the preview's
    // does while its picture is shown.
    VariantGallery(SkinOfSeed skinOf, bool showsToolBarPicture, QWidget *parent = nullptr);
    ~VariantGallery() override;

    const SkinSeed &seed() const { return m_seed; }
    // Checks the seed's thumbnail and tone.
    void setSeed(const SkinSeed &seed);

    VariantThumbnail *thumbnail(SkinVariant variant, bool dark) const;
    // Every thumbnail holds its picture.
    bool isDrawn() const;
    // What a thumbnail shows.
    SeedSkin skinOf(const SkinSeed &seed) const;

signals:
    // A thumbnail or a tone was chosen.
    void seedChosen(const vsc::SkinSeed &seed);
    // The last thumbnail got its picture.
    void drawn();

private:
    int indexOf(SkinVariant variant, bool dark) const;
    SkinSeed seedAt(int index) const;
    void choose(int index);
    void drawNext();

    SkinOfSeed m_skinOf;
    bool m_showsToolBarPicture;
    SkinSeed m_seed;
    std::unique_ptr<PreviewPicture> m_drawing;
    std::vector<VariantThumbnail *> m_thumbnails;   // the light row, then the dark row
    QButtonGroup *m_thumbnailGroup = nullptr;
    QRadioButton *m_light = nullptr;
    QRadioButton *m_dark = nullptr;
    QTimer *m_drawTimer = nullptr;
};

} // namespace vsc
