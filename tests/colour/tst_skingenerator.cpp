// The guarantees of a skin generated from one colour, over a grid of seeds.

#include "ColorText.h"
#include "DrawnColor.h"
#include "Oklab.h"
#include "Readability.h"
#include "SkinContrast.h"
#include "SkinGenerator.h"
#include "SkinRoles.h"
#include "SeedGrid.h"
#include "SkinSlots.h"
#include "VisionReadability.h"

#include <QRegularExpression>
#include <QtTest>


using namespace vsc;

namespace {

// One skin choice: light or dark, and the contrast ratio each text pair must reach.
struct Choice
{
    bool dark;
    double contrast;
    const char *name;
};

// Every pairing of light or dark with the normal or high contrast target. initTestCase walks them
// in this order, and variantsDiffer relies on that order.
const Choice kChoices[] = {
    {false, MinimumReadableContrast, "light"},
    {true, MinimumReadableContrast, "dark"},
    {false, HighReadableContrast, "light high"},
    {true, HighReadableContrast, "dark high"},
};

// Colour arrays start at FirstColourLine, so that line maps to index 0.
std::uint32_t colourOf(const std::array<std::uint32_t, 44> &colours, int line)
{
    return colours[size_t(line - FirstColourLine)];
}

// A pair side is either a skin line, read from the generated colours, or a fixed colour that no
// skin changes.
std::uint32_t sideColour(const std::array<std::uint32_t, 44> &colours, const PairColour &side)
{
    return side.isLine() ? colourOf(colours, side.line) : side.rgb;
}

// The gradients of the skin: a line whose slot ends in "From" and the next, ending in "To".
std::vector<std::pair<int, int>> gradients()
{
    std::vector<std::pair<int, int>> pairs;
    // The loop stops before LastColourLine because each step also reads the line after.
    for (int line = FirstColourLine; line < LastColourLine; ++line) {
        const QByteArray from = skinSlot(line).id;
        const QByteArray to = skinSlot(line + 1).id;
        // A pair such as "xFrom" followed by "xTo" counts as a gradient. chopped(4) strips "From"
        // before "To" is appended.
        if (from.endsWith("From") && to == from.chopped(4) + "To")
            pairs.emplace_back(line, line + 1);
    }
    return pairs;
}

bool isGrey(std::uint32_t rgb)
{
    // Equal red, green and blue bytes: 0x808080 passes, 0x808081 does not.
    return (rgb >> 16 & 0xFF) == (rgb >> 8 & 0xFF) && (rgb >> 8 & 0xFF) == (rgb & 0xFF);
}

// A seed with a hue of its own: its palettes take their full chroma.
bool isColourful(std::uint32_t rgb)
{
    // Seeds under 0.05 chroma are treated as having no hue, and variantsDiffer skips them.
    return oklchFromRgb(rgb).C >= 0.05;
}

double meanChroma(const std::array<std::uint32_t, 44> &colours)
{
    double sum = 0;
    for (std::uint32_t colour : colours)
        sum += oklchFromRgb(colour).C;
    // Mean Oklch chroma over all 44 colours.
    return sum / double(colours.size());
}

double meanDifference(const std::array<std::uint32_t, 44> &a, const std::array<std::uint32_t, 44> &b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += deltaEOk(a[i], b[i]);
    // Mean per-line deltaEOk between two skins, with lines compared by position.
    return sum / double(a.size());
}

// One generated skin of the grid.
struct Generated
{
    // The seed also holds the choice's dark flag and contrast, and choice points into kChoices for
    // its name.
    SkinSeed seed;
    const Choice *choice;
    std::array<std::uint32_t, 44> colours;

    QString name() const
    {
        return QStringLiteral("#%1 %2 %3").arg(seed.rgb, 6, 16, QLatin1Char('0')).arg(QLatin1String(choice->name),
                                                                                      QLatin1String(variantName(seed.variant)));
    }
    // The generated colours written over the default skin, so lines that are not colours keep
    // their defaults.
    SkinDocument document() const
    {
        SkinDocument skin = SkinDocument::defaults();
        applySkinColours(skin, colours);
        return skin;
    }
};

} // namespace

class TestSkinGenerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPairReads();
    void darkIsDark();
    void statesStayVisible();
    void gradientsRunAsTheDefaultSkins();
    void theSeedIsHeard();
    void greysOfEveryLightnessDiffer();
    void monochromeHasNoChroma();
    void variantsDiffer();
    void sameChoicesSameFile();
    void roleTableCoversEveryColourLine();

private:
    // Every seed of the grid in every variant and choice, made once.
    std::vector<Generated> m_skins;
};

// Order is choice, then variant, then seed, so skin (choice, variant, seed) sits at (choice ×
// variants + variant) × seeds + seed in m_skins.
void TestSkinGenerator::initTestCase()
{
    for (const Choice &choice : kChoices) {
        for (SkinVariant variant : skinVariants()) {
            for (std::uint32_t rgb : seedGrid()) {
                const SkinSeed seed{rgb, choice.dark, choice.contrast, variant};
                m_skins.push_back({seed, &choice, generateSkinColours(seed)});
            }
        }
    }
}

// Each text must reach the seed's contrast against both ends of each background. Skins at the
// normal target must also leave readabilityFindings empty.
void TestSkinGenerator::everyPairReads()
{
    for (const Generated &skin : m_skins) {
        for (const ReadabilityPair &pair : readabilityPairs()) {
            // The caption on the header buttons' pale hover face: a dark skin's cannot.
            if (pair.whileHovered && skin.seed.dark)
                continue;
            const std::uint32_t text = sideColour(skin.colours, pair.text);
            // A flat background has the same line at both ends, so checking both costs nothing.
            for (const PairColour &background : {pair.backgroundFrom, pair.backgroundTo}) {
                const double ratio = contrastRatio(text, sideColour(skin.colours, background));
                QVERIFY2(ratio >= skin.seed.contrast,
                         qPrintable(QStringLiteral("%1: line %2, %3").arg(skin.name()).arg(pair.decidingLine).arg(ratio)));
            }
        }
        // What the editor and the check warn of: nothing.
        if (skin.seed.contrast == MinimumReadableContrast)
            QVERIFY2(readabilityFindings(skin.document()).empty(), qPrintable(skin.name()));
    }
}

// The tool panel, the bars and the bottom header: dark in a dark skin, light in a light one.
void TestSkinGenerator::darkIsDark()
{
    for (const Generated &skin : m_skins) {
        double sum = 0;
        // The panel, bar and header surfaces whose mean relative luminance decides whether a skin
        // looks dark or light.
        const std::vector<int> body = {15, 16, 17, 18, 20, 26, 27, 29, 30};
        for (int line : body)
            sum += relativeLuminance(colourOf(skin.colours, line));
        const double mean = sum / double(body.size());
        // Below 0.15 for dark skins and above 0.35 for light ones. Means in between fail both.
        QVERIFY2(skin.seed.dark ? mean < 0.15 : mean > 0.35, qPrintable(QStringLiteral("%1: %2").arg(skin.name()).arg(mean)));
    }
}

void TestSkinGenerator::statesStayVisible()
{
    for (const Generated &skin : m_skins) {
        const SkinDocument document = skin.document();
        for (int frame : {25, 23}) {
            const double ratio = contrastRatio(colourOf(skin.colours, frame), colourOf(skin.colours, 20));
            QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1: line %2 %3:1").arg(skin.name()).arg(frame).arg(ratio)));
        }
        // Every pair of states apart under every vision, the hover text on the default
        // skin's side of the item text.
        for (const StateFinding &finding : statesAlikeFindings(document)) {
            // QFAIL ends the test at the first pair of states found alike.
            QFAIL(qPrintable(QStringLiteral("%1: line %2 alike %3 under %4").arg(skin.name()).arg(finding.line())
                                 .arg(finding.distance.distance).arg(visionName(finding.distance.vision))));
        }
        // Pair 3 of statePairs() is the item text against the hover text. The hover text must stay
        // on the same side as in the default skin.
        const StatePair &texts = statePairs()[3];
        QVERIFY2(keepsDefaultSide(texts, *lookColours(document, texts.first), *lookColours(document, texts.second)),
                 qPrintable(skin.name()));
    }
}

void TestSkinGenerator::gradientsRunAsTheDefaultSkins()
{
    const std::vector<std::pair<int, int>> ends = gradients();
    // The slot names must yield exactly 11 gradient pairs.
    QCOMPARE(ends.size(), size_t(11));
    for (const Generated &skin : m_skins) {
        for (const auto &[from, to] : ends) {
            const double defaultFrom = oklabFromRgb(*drawnRgb(slotDefaultColor(from))).L;
            const double defaultTo = oklabFromRgb(*drawnRgb(slotDefaultColor(to))).L;
            const double step = oklabFromRgb(colourOf(skin.colours, from)).L - oklabFromRgb(colourOf(skin.colours, to)).L;
            // The generated lightness step must follow the default skin's direction. If the
            // default falls from From to To, the step must exceed 0.01. If it rises, the step must
            // be below −0.01. If the default is flat, the step must lie within ±0.01.
            QVERIFY2((defaultFrom > defaultTo) == (step > 0.01) && (defaultFrom < defaultTo) == (step < -0.01),
                     qPrintable(QStringLiteral("%1: lines %2 to %3, %4").arg(skin.name()).arg(from).arg(to).arg(step)));
        }
    }
}

// The seed's own colour is in the skin (its lightness alone where the variant takes away its
// chroma); a grey seed gives greys.
void TestSkinGenerator::theSeedIsHeard()
{
    for (const Generated &skin : m_skins) {
        const SkinVariant variant = skin.seed.variant;
        // Monochrome and Neutral drop the seed's chroma, so only its lightness is looked for.
        const bool ownChroma = variant != SkinVariant::Monochrome && variant != SkinVariant::Neutral;
        const Oklab seed = oklabFromRgb(skin.seed.rgb);
        // Starts above any real distance, so a skin that nowhere comes within 0.02 of the seed
        // fails.
        double nearest = 1;
        for (std::uint32_t colour : skin.colours) {
            const Oklab lab = oklabFromRgb(colour);
            nearest = std::min(nearest, ownChroma ? deltaEOk(lab, seed) : std::abs(lab.L - seed.L));
        }
        QVERIFY2(nearest <= 0.02, qPrintable(QStringLiteral("%1: nearest %2").arg(skin.name()).arg(nearest)));
        // A grey seed must give only exact greys, with no line tinted.
        if (isGrey(skin.seed.rgb)) {
            for (std::uint32_t colour : skin.colours)
                QVERIFY2(isGrey(colour), qPrintable(QStringLiteral("%1: %2").arg(skin.name()).arg(colour, 6, 16, QLatin1Char('0'))));
        }
    }
    // A light yellow seed gives a light yellow accent, not an olive one.
    for (const Choice &choice : kChoices) {
        const Oklch yellow = oklchFromRgb(0xFFF3A0);
        // No variant is named here, and at least one colour must keep the seed's hue within 5, be
        // at least 0.05 in chroma, and be no more than 0.02 darker.
        const std::array<std::uint32_t, 44> colours = generateSkinColours({0xFFF3A0, choice.dark, choice.contrast});
        const bool found = std::any_of(colours.begin(), colours.end(), [&yellow](std::uint32_t colour) {
            const Oklch lch = oklchFromRgb(colour);
            return lch.L >= yellow.L - 0.02 && lch.C >= 0.05 && hueDistance(lch.h, yellow.h) <= 5.0;
        });
        QVERIFY2(found, choice.name);
    }
}

void TestSkinGenerator::greysOfEveryLightnessDiffer()
{
    for (const Choice &choice : kChoices) {
        for (SkinVariant variant : skinVariants()) {
            const std::array<std::uint32_t, 44> black = generateSkinColours({0x0A0A0A, choice.dark, choice.contrast, variant});
            const std::array<std::uint32_t, 44> grey = generateSkinColours({0x808080, choice.dark, choice.contrast, variant});
            const std::array<std::uint32_t, 44> white = generateSkinColours({0xF8F8F8, choice.dark, choice.contrast, variant});
            const QByteArray name = QByteArray(choice.name) + ' ' + variantName(variant);
            // Near-black, mid-grey and near-white seeds must give three different palettes in
            // every choice and variant.
            QVERIFY2(black != grey && grey != white && black != white, name.constData());
        }
    }
}

void TestSkinGenerator::monochromeHasNoChroma()
{
    for (const Generated &skin : m_skins) {
        if (skin.seed.variant != SkinVariant::Monochrome)
            continue;
        for (int line = FirstColourLine; line <= LastColourLine; ++line) {
            // Monochrome colours may carry up to 0.03 chroma.
            const double chroma = oklchFromRgb(colourOf(skin.colours, line)).C;
            QVERIFY2(chroma <= 0.03, qPrintable(QStringLiteral("%1: line %2, %3").arg(skin.name()).arg(line).arg(chroma)));
        }
    }
}

// For a seed with a hue: vibrant is more colourful than tonal, and any two variants differ
// visibly.
void TestSkinGenerator::variantsDiffer()
{
    const size_t variants = skinVariants().size();
    const size_t seeds = seedGrid().size();
    for (size_t choice = 0; choice < std::size(kChoices); ++choice) {
        for (size_t seed = 0; seed < seeds; ++seed) {
            auto skinOf = [&](size_t variant) -> const Generated & {
                // For example, with 4 variants and 30 seeds, choice 1, variant 2 and seed 5 sit at
                // (1 × 4 + 2) × 30 + 5 = 185.
                return m_skins[(choice * variants + variant) * seeds + seed];
            };
            // All variants share the seed's rgb, so variant 0's seed stands for them all.
            if (!isColourful(skinOf(0).seed.rgb))
                continue;
            const Generated &tonal = skinOf(size_t(SkinVariant::Tonal));
            const Generated &vibrant = skinOf(size_t(SkinVariant::Vibrant));
            QVERIFY2(meanChroma(vibrant.colours) > meanChroma(tonal.colours),
                     qPrintable(QStringLiteral("%1: %2 against %3").arg(vibrant.name()).arg(meanChroma(vibrant.colours))
                                    .arg(meanChroma(tonal.colours))));
            for (size_t a = 0; a < variants; ++a) {
                for (size_t b = a + 1; b < variants; ++b) {
                    // Every two variants of one seed and choice must differ by at least 0.02 on
                    // average.
                    const double difference = meanDifference(skinOf(a).colours, skinOf(b).colours);
                    QVERIFY2(difference >= 0.02, qPrintable(QStringLiteral("%1 and %2: %3").arg(skinOf(a).name(),
                                                                                              QLatin1String(variantName(skinOf(b).seed.variant)))
                                                                .arg(difference)));
                }
            }
        }
    }
}

void TestSkinGenerator::sameChoicesSameFile()
{
    // Each colour line must be written as "$00" followed by six uppercase hex digits.
    const QRegularExpression hex(QStringLiteral("^\\$00[0-9A-F]{6}$"));
    for (const Choice &choice : kChoices) {
        for (SkinVariant variant : skinVariants()) {
            for (std::uint32_t rgb : {0x2E7D32u, 0x000000u, 0xFFC0CBu}) {
                const SkinSeed seed{rgb, choice.dark, choice.contrast, variant};
                const SkinDocument first = generatedSkin(seed);
                // Generating twice from one seed must give byte-identical files.
                QCOMPARE(generatedSkin(seed).toFileBytes(), first.toFileBytes());
                for (int line = FirstColourLine; line <= LastColourLine; ++line)
                    QVERIFY2(hex.match(first.line(line)).hasMatch(), qPrintable(first.lineText(line)));
                // The name and the fonts are the default skin's.
                for (int line : {0, 45, 50, 58})
                    QCOMPARE(first.line(line), SkinDocument::defaults().line(line));
                // The generated skin has as many lines as any skin.
                QCOMPARE(first.lineCount(), SkinLineCount);
            }
        }
    }
    // Another choice gives another skin.
    QVERIFY(generatedSkin({0x2E7D32, false, 4.5}).toFileBytes() != generatedSkin({0x2E7D32, true, 4.5}).toFileBytes());
    // Raising the contrast target from 4.5 to 7.0 must also change the file.
    QVERIFY(generatedSkin({0x2E7D32, false, 4.5}).toFileBytes() != generatedSkin({0x2E7D32, false, 7.0}).toFileBytes());
    QVERIFY(generatedSkin({0x2E7D32, true, 4.5}).toFileBytes() != generatedSkin({0x2E7D32, true, 7.0}).toFileBytes());
}

void TestSkinGenerator::roleTableCoversEveryColourLine()
{
    const std::vector<int> deciding = decidingLines();
    int line = FirstColourLine;
    for (const RoleRule &rule : roleRules()) {
        // Role rules must run in line order with no gap, starting at FirstColourLine. Every Text
        // rule must be a deciding line.
        QCOMPARE(rule.line, line++);
        QVERIFY(QByteArray(roleName(rule.role)).size() > 0);
        if (rule.role == ColourRole::Text)
            QVERIFY(std::find(deciding.begin(), deciding.end(), rule.line) != deciding.end());
    }
    // After the loop, line has passed LastColourLine by exactly one, so the rules end there.
    QCOMPARE(line, LastColourLine + 1);
}

QTEST_APPLESS_MAIN(TestSkinGenerator)
#include "tst_skingenerator.moc"
