#include "ContrastFix.h"

#include "Oklab.h"
#include "Readability.h"

#include <algorithm>

namespace vsc {

namespace {

// The relative luminances a colour may have to reach the target against every background:
// each background rules out the open band of luminances too close to its own.
class LuminanceBands
{
public:
    explicit LuminanceBands(const std::vector<ContrastNeed> &needs)
    {
        for (const ContrastNeed &need : needs) {
            const double y = relativeLuminance(need.rgb);
            m_excluded.push_back({(y + 0.05) / need.target - 0.05, (y + 0.05) * need.target - 0.05});
        }
    }

    // The nearest allowed luminance at or above (up) or at or below y; nothing past 0..1.
    std::optional<double> nearest(double y, bool up) const
    {
        for (bool moved = true; moved;) {
            moved = false;
            for (const Band &band : m_excluded) {
                if (y > band.low && y < band.high) {
                    y = up ? band.high : band.low;
                    moved = true;
                }
            }
        }
        if (y < 0.0 || y > 1.0)
            return std::nullopt;
        return y;
    }

private:
    struct Band
    {
        double low;
        double high;
    };
    std::vector<Band> m_excluded;
};

bool meets(std::uint32_t rgb, const std::vector<ContrastNeed> &needs)
{
    return std::all_of(needs.begin(), needs.end(),
                       [rgb](const ContrastNeed &need) { return contrastRatio(rgb, need.rgb) >= need.target; });
}

// The 8-bit colour nearest in lightness to `from` at this chroma and hue, in one direction,
// whose contrast reaches its target against every colour needed.
std::optional<std::uint32_t> searchLightness(const Oklch &from, const LuminanceBands &bands,
                                             const std::vector<ContrastNeed> &needs, bool up)
{
    auto colourAt = [&from](double lightness) {
        return rgbFromOklch(Oklch{lightness, from.C, from.h});
    };
    const double startY = relativeLuminance(colourAt(from.L));
    std::optional<double> wanted = bands.nearest(startY, up);
    // Rounding to 8 bits may land a hair short of the band's edge: aim at each next
    // luminance step a little further until the rounded colour itself passes.
    for (int attempt = 0; wanted && attempt < 8; ++attempt) {
        // The luminance grows with the lightness: bisect for the first lightness that has it.
        double low = up ? from.L : 0.0;
        double high = up ? 1.0 : from.L;
        auto reaches = [&](double lightness) {
            const double y = relativeLuminance(colourAt(lightness));
            return up ? y >= *wanted : y <= *wanted;
        };
        if (!reaches(up ? high : low))
            return std::nullopt;
        while (high - low > 1e-6) {
            const double mid = (low + high) / 2;
            if (reaches(mid) == up)
                high = mid;
            else
                low = mid;
        }
        const std::uint32_t rgb = colourAt(up ? high : low);
        if (meets(rgb, needs))
            return rgb;
        const double nudge = 0.0005 * (attempt + 1);
        wanted = bands.nearest(up ? relativeLuminance(rgb) + nudge : relativeLuminance(rgb) - nudge, up);
    }
    return std::nullopt;
}

} // namespace

double worstContrast(std::uint32_t rgb, const std::vector<std::uint32_t> &backgrounds)
{
    double worst = 21.0;
    for (std::uint32_t background : backgrounds)
        worst = std::min(worst, contrastRatio(rgb, background));
    return worst;
}

std::optional<std::uint32_t> nearestReadableColour(std::uint32_t colour,
                                                   const std::vector<std::uint32_t> &backgrounds,
                                                   double target)
{
    std::vector<ContrastNeed> needs;
    needs.reserve(backgrounds.size());
    for (std::uint32_t background : backgrounds)
        needs.push_back({background, target});
    return nearestReadableColour(colour, needs);
}

std::optional<std::uint32_t> nearestReadableColour(std::uint32_t colour, const std::vector<ContrastNeed> &needs)
{
    if (meets(colour, needs))
        return colour;
    // Aimed at the target itself, for the nearest colour; where rounding to 8 bits falls
    // short of it, the search aims a little further (see searchLightness).
    const LuminanceBands bands(needs);
    const Oklab original = oklabFromRgb(colour);
    const Oklch start = oklchFromOklab(original);
    constexpr int ChromaSteps = 4;
    for (int step = 0; step <= ChromaSteps; ++step) {
        const Oklch from{start.L, start.C * (ChromaSteps - step) / ChromaSteps, start.h};
        std::optional<std::uint32_t> best;
        for (bool up : {true, false}) {
            const std::optional<std::uint32_t> found = searchLightness(from, bands, needs, up);
            if (found && (!best || deltaEOk(oklabFromRgb(*found), original) < deltaEOk(oklabFromRgb(*best), original)))
                best = found;
        }
        if (best)
            return best;
        if (start.C < 1e-4)
            break;
    }
    return std::nullopt;
}

} // namespace vsc
