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

// The document a seed makes in the editor.
using SkinOfSeed = std::function<SkinDocument(const SkinSeed &)>;

// Every variant of one seed, light and dark, as small previews in a grid: a row for each
// tone, headed by its radio button ("Светлый", "Тёмный"), a column for each variant. The
// thumbnails are drawn one an event-loop turn, each a placeholder until then, so that the
// window answers meanwhile; another seed colour or contrast draws them again.
class VariantGallery : public QWidget
{
    Q_OBJECT

public:
    // skinOf: the document a seed makes (the skin's name and fonts, and its locked colours,
    // kept). toolBarPicture: shown on their tool bars (null: none).
    VariantGallery(SkinOfSeed skinOf, const QImage &toolBarPicture, QWidget *parent = nullptr);
    ~VariantGallery() override;

    const SkinSeed &seed() const { return m_seed; }
    // Checks the seed's thumbnail and tone.
    void setSeed(const SkinSeed &seed);

    VariantThumbnail *thumbnail(SkinVariant variant, bool dark) const;
    // Every thumbnail holds its picture.
    bool isDrawn() const;
    // The document a thumbnail shows.
    SkinDocument skinOf(const SkinSeed &seed) const;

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
    QImage m_toolBarPicture;
    SkinSeed m_seed;
    std::unique_ptr<PreviewPicture> m_drawing;
    std::vector<VariantThumbnail *> m_thumbnails;   // the light row, then the dark row
    QButtonGroup *m_thumbnailGroup = nullptr;
    QRadioButton *m_light = nullptr;
    QRadioButton *m_dark = nullptr;
    QTimer *m_drawTimer = nullptr;
};

} // namespace vsc
