/*
 * Shows a grid of thumbnails with one column per skin variant, a light row and a dark row, and two
 * radio buttons for the tone. Thumbnail indices run along the light row and then the dark row;
 * indexOf and seedAt convert between an index and a variant with its tone. Clicking a thumbnail or
 * a tone calls choose, which sets the seed and emits seedChosen. A zero-interval timer draws one
 * missing thumbnail per tick, starting with the chosen one, and emits drawn once all are drawn.
 */
#include "VariantGallery.h"

#include "PreviewPicture.h"
#include "VariantThumbnail.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace vsc {

namespace {

constexpr int ThumbnailWidth = 84;

} // namespace

VariantGallery::VariantGallery(SkinOfSeed skinOf, bool showsToolBarPicture, QWidget *parent)
    : QWidget(parent)
    , m_skinOf(std::move(skinOf))
    , m_showsToolBarPicture(showsToolBarPicture)
    , m_drawing(std::make_unique<PreviewPicture>())
{
    setObjectName(QStringLiteral("VariantGallery"));
    const QSize extent = m_drawing->extent();
    // The height keeps the preview's aspect at width 84, rounded to nearest. For example, a 300 by
    // 210 extent gives (17640 + 150) / 300 = 59, where the exact value is 58.8.
    const QSize pictureSize(ThumbnailWidth, (ThumbnailWidth * extent.height() + extent.width() / 2) / extent.width());

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    m_thumbnailGroup = new QButtonGroup(this);
    // A separate button group makes the two tone buttons exclusive without tying them to the
    // thumbnails' group.
    auto *tones = new QButtonGroup(this);
    m_light = new QRadioButton(QStringLiteral("Светлый"), this);
    m_light->setObjectName(QStringLiteral("LightSkin"));
    m_dark = new QRadioButton(QStringLiteral("Тёмный"), this);
    m_dark->setObjectName(QStringLiteral("DarkSkin"));
    tones->addButton(m_light);
    tones->addButton(m_dark);
    m_light->setChecked(true);

    const std::vector<SkinVariant> &variants = skinVariants();
    for (size_t column = 0; column < variants.size(); ++column) {
        auto *caption = new QLabel(variantCaption(variants[column]), this);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        // Captions go in row 0 from column 1, because column 0 holds the tone buttons.
        grid->addWidget(caption, 0, int(column) + 1);
    }
    for (bool dark : {false, true}) {
        const int row = dark ? 2 : 1;
        grid->addWidget(dark ? m_dark : m_light, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        for (size_t column = 0; column < variants.size(); ++column) {
            auto *thumbnail = new VariantThumbnail(pictureSize, this);
            thumbnail->setObjectName(QStringLiteral("variantThumbnail_%1_%2")
                                         .arg(QLatin1String(variantName(variants[column])),
                                              dark ? QLatin1String("dark") : QLatin1String("light")));
            const QString name = QStringLiteral("%1, %2").arg(variantCaption(variants[column]),
                                                              dark ? QStringLiteral("тёмный") : QStringLiteral("светлый"));
            thumbnail->setAccessibleName(name);
            thumbnail->setToolTip(name);
            // Each button's id is its position in m_thumbnails, so idClicked passes choose the
            // index directly.
            m_thumbnailGroup->addButton(thumbnail, int(m_thumbnails.size()));
            m_thumbnails.push_back(thumbnail);
            grid->addWidget(thumbnail, row, int(column) + 1, Qt::AlignHCenter);
        }
    }
    // Stretch after the last column keeps the thumbnails packed to the left as the widget widens.
    grid->setColumnStretch(int(variants.size()) + 1, 1);
    m_thumbnails[size_t(indexOf(m_seed.variant, m_seed.dark))]->setChecked(true);

    connect(m_thumbnailGroup, &QButtonGroup::idClicked, this, &VariantGallery::choose);
    // A tone button keeps the current variant and only switches the row, e.g. from the light to
    // the dark thumbnail of the same column.
    connect(m_light, &QRadioButton::clicked, this, [this] { choose(indexOf(m_seed.variant, false)); });
    connect(m_dark, &QRadioButton::clicked, this, [this] { choose(indexOf(m_seed.variant, true)); });

    m_drawTimer = new QTimer(this);
    // With interval 0 the timer fires whenever the event loop is free, so drawing one thumbnail
    // per tick lets other events run between drawings.
    m_drawTimer->setInterval(0);
    connect(m_drawTimer, &QTimer::timeout, this, &VariantGallery::drawNext);
    m_drawTimer->start();
}

VariantGallery::~VariantGallery() = default;

int VariantGallery::indexOf(SkinVariant variant, bool dark) const
{
    const std::vector<SkinVariant> &variants = skinVariants();
    const auto column = std::find(variants.begin(), variants.end(), variant) - variants.begin();
    return int(column) + (dark ? int(variants.size()) : 0);
}

SkinSeed VariantGallery::seedAt(int index) const
{
    const std::vector<SkinVariant> &variants = skinVariants();
    SkinSeed seed = m_seed;
    // For example, with four variants, index 6 gives variants[2] with dark true, and index 1 gives
    // variants[1] with dark false.
    seed.variant = variants[size_t(index) % variants.size()];
    seed.dark = size_t(index) >= variants.size();
    return seed;
}

VariantThumbnail *VariantGallery::thumbnail(SkinVariant variant, bool dark) const
{
    return m_thumbnails[size_t(indexOf(variant, dark))];
}

bool VariantGallery::isDrawn() const
{
    return std::all_of(m_thumbnails.begin(), m_thumbnails.end(), [](const VariantThumbnail *t) { return t->isDrawn(); });
}

SeedSkin VariantGallery::skinOf(const SkinSeed &seed) const
{
    return m_skinOf(seed);
}

void VariantGallery::setSeed(const SkinSeed &seed)
{
    // Only a colour or contrast change alters the pictures. A change of variant or tone just moves
    // the check marks, and the drawn thumbnails stay.
    const bool redraw = seed.rgb != m_seed.rgb || seed.contrast != m_seed.contrast;
    m_seed = seed;
    m_thumbnails[size_t(indexOf(seed.variant, seed.dark))]->setChecked(true);
    (seed.dark ? m_dark : m_light)->setChecked(true);
    if (!redraw)
        return;
    // Every picture is cleared and the timer restarted, so drawNext draws the set again for the
    // new colours.
    for (VariantThumbnail *thumbnail : m_thumbnails)
        thumbnail->setPicture(QImage());
    m_drawTimer->start();
}

void VariantGallery::choose(int index)
{
    const SkinSeed seed = seedAt(index);
    // The gallery takes the seed before the signal, so receivers find it already showing the
    // choice.
    setSeed(seed);
    emit seedChosen(seed);
}

void VariantGallery::drawNext()
{
    // The chosen one first, then those after it.
    const int count = int(m_thumbnails.size());
    const int chosen = indexOf(m_seed.variant, m_seed.dark);
    // The search wraps around from the chosen index. For example, with 8 thumbnails and chosen 5,
    // the order is 5, 6, 7, 0, 1, …, 4.
    for (int step = 0; step < count; ++step) {
        const int index = (chosen + step) % count;
        VariantThumbnail *thumbnail = m_thumbnails[size_t(index)];
        if (thumbnail->isDrawn())
            continue;
        const qreal ratio = devicePixelRatioF();
        // The picture is drawn in device pixels, e.g. 84 by 59 at ratio 2 gives 168 by 118, and
        // the ratio is passed along with it.
        const QSize size = thumbnail->pictureSize() * ratio;
        const SeedSkin skin = skinOf(seedAt(index));
        thumbnail->setPicture(m_drawing->draw(skin.document, m_showsToolBarPicture ? skin.toolBarPicture : QImage(), size, ratio));
        // Only one thumbnail is drawn per tick; the next tick finds the next missing one.
        break;
    }
    // Once every thumbnail is drawn, the timer stops and drawn is emitted. A later setSeed with
    // new colours starts the timer again.
    if (isDrawn()) {
        m_drawTimer->stop();
        emit drawn();
    }
}

} // namespace vsc
