#include "PicturePalette.h"

#include "Oklab.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace vsc {

namespace {

constexpr int ThumbnailSide = 128;
constexpr int ClusterCount = 8;
constexpr int Iterations = 12;
// Material's Score in OKLCH terms: chroma 0.12 counts as neither vivid nor dull, below 0.02
// is grey, and a cluster must hold 1% of the picture.
constexpr double TargetChroma = 0.12;
constexpr double GreyChroma = 0.02;
constexpr double MinimumShare = 0.01;

struct Sample
{
    Oklab lab;
    double weight;
};

// The thumbnail's pixels, each the mean of a 2 x 2 grid of points of its block of the
// picture, at 5 bits a channel, counted once per distinct colour: the k-means runs over a few
// hundred colours rather than the thumbnail's ten thousand pixels.
std::vector<Sample> thumbnailSamples(const QImage &picture)
{
    const int width = picture.width();
    const int height = picture.height();
    const double scale = std::max(1.0, double(std::max(width, height)) / ThumbnailSide);
    const int columns = std::max(1, int(std::lround(width / scale)));
    const int rows = std::max(1, int(std::lround(height / scale)));
    std::vector<std::uint32_t> pixels;
    pixels.reserve(size_t(columns) * size_t(rows));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            int red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < 2; ++sy) {
                for (int sx = 0; sx < 2; ++sx) {
                    const int x = std::min(width - 1, int((column + (sx + 0.5) / 2) * width / columns));
                    const int y = std::min(height - 1, int((row + (sy + 0.5) / 2) * height / rows));
                    const QRgb rgb = picture.pixel(x, y);
                    red += qRed(rgb);
                    green += qGreen(rgb);
                    blue += qBlue(rgb);
                }
            }
            // The middle of the 5-bit step the mean falls in.
            auto level = [](int sum) { return std::uint32_t(std::min(255, (sum / 4) / 8 * 8 + 4)); };
            pixels.push_back(level(red) << 16 | level(green) << 8 | level(blue));
        }
    }
    std::sort(pixels.begin(), pixels.end());
    std::vector<Sample> samples;
    const double each = 1.0 / double(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i > 0 && pixels[i] == pixels[i - 1])
            samples.back().weight += each;
        else
            samples.push_back({oklabFromRgb(pixels[i]), each});
    }
    return samples;
}

double distanceSquared(const Oklab &x, const Oklab &y)
{
    const double dL = x.L - y.L;
    const double da = x.a - y.a;
    const double db = x.b - y.b;
    return dL * dL + da * da + db * db;
}

struct Cluster
{
    Oklab centre;
    double share = 0;
};

// Weighted k-means, started from the heaviest sample and then each sample farthest from the
// centres chosen, so that the result depends on the picture alone.
std::vector<Cluster> kMeans(const std::vector<Sample> &samples)
{
    std::vector<Cluster> clusters;
    const auto heaviest = std::max_element(samples.begin(), samples.end(),
                                           [](const Sample &a, const Sample &b) { return a.weight < b.weight; });
    clusters.push_back({heaviest->lab});
    std::vector<double> nearest(samples.size(), 1e9);
    while (int(clusters.size()) < std::min<int>(ClusterCount, int(samples.size()))) {
        size_t farthest = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            nearest[i] = std::min(nearest[i], distanceSquared(samples[i].lab, clusters.back().centre));
            if (nearest[i] > nearest[farthest])
                farthest = i;
        }
        if (nearest[farthest] <= 0)
            break;
        clusters.push_back({samples[farthest].lab});
    }

    std::vector<int> owner(samples.size(), 0);
    for (int iteration = 0; iteration < Iterations; ++iteration) {
        bool moved = false;
        for (size_t i = 0; i < samples.size(); ++i) {
            int best = 0;
            double bestDistance = distanceSquared(samples[i].lab, clusters[0].centre);
            for (int k = 1; k < int(clusters.size()); ++k) {
                const double d = distanceSquared(samples[i].lab, clusters[size_t(k)].centre);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = k;
                }
            }
            moved = moved || owner[i] != best;
            owner[i] = best;
        }
        std::vector<Oklab> sums(clusters.size());
        std::vector<double> weights(clusters.size(), 0.0);
        for (size_t i = 0; i < samples.size(); ++i) {
            Oklab &sum = sums[size_t(owner[i])];
            sum.L += samples[i].lab.L * samples[i].weight;
            sum.a += samples[i].lab.a * samples[i].weight;
            sum.b += samples[i].lab.b * samples[i].weight;
            weights[size_t(owner[i])] += samples[i].weight;
        }
        for (size_t k = 0; k < clusters.size(); ++k) {
            clusters[k].share = weights[k];
            if (weights[k] > 0)
                clusters[k].centre = {sums[k].L / weights[k], sums[k].a / weights[k], sums[k].b / weights[k]};
        }
        if (!moved && iteration > 0)
            break;
    }
    return clusters;
}

} // namespace

std::vector<std::uint32_t> dominantColours(const QImage &picture, int count)
{
    const std::vector<std::uint32_t> neutral = {NeutralSeed};
    if (picture.isNull() || count <= 0)
        return neutral;
    const std::vector<Sample> samples = thumbnailSamples(picture);
    if (samples.size() < 2)
        return neutral;

    struct Candidate
    {
        Oklch lch;
        double share;
        double score = 0;
    };
    std::vector<Candidate> candidates;
    for (const Cluster &cluster : kMeans(samples)) {
        if (cluster.share > 0)
            candidates.push_back({oklchFromOklab(cluster.centre), cluster.share});
    }
    // The share of the picture within 15° of each cluster's hue, as Material's Score counts
    // the hue's neighbourhood rather than the cluster alone.
    for (Candidate &candidate : candidates) {
        double hueShare = 0;
        for (const Candidate &other : candidates) {
            if (other.lch.C >= GreyChroma && hueDistance(other.lch.h, candidate.lch.h) <= 15.0)
                hueShare += other.share;
        }
        const double chromaWeight = candidate.lch.C < TargetChroma ? 40.0 : 120.0;
        candidate.score = hueShare * 70.0 + (candidate.lch.C - TargetChroma) * chromaWeight;
    }
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [](const Candidate &c) { return c.lch.C < GreyChroma || c.share < MinimumShare; }),
                     candidates.end());
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.score > b.score; });

    // Colours of clearly different hues: 90° apart if there are enough, then closer.
    std::vector<std::uint32_t> chosen;
    for (int apart = 90; apart >= 15 && int(chosen.size()) < count; apart -= 15) {
        chosen.clear();
        std::vector<double> hues;
        for (const Candidate &candidate : candidates) {
            const bool distinct = std::all_of(hues.begin(), hues.end(), [&](double hue) {
                return hueDistance(hue, candidate.lch.h) >= apart;
            });
            if (!distinct)
                continue;
            hues.push_back(candidate.lch.h);
            chosen.push_back(rgbFromOklch(candidate.lch));
            if (int(chosen.size()) == count)
                break;
        }
    }
    return chosen.empty() ? neutral : chosen;
}

} // namespace vsc
