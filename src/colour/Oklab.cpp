/*
 * Converts 8-bit sRGB colours to and from linear RGB, Oklab and its polar form OKLCH, and measures
 * colour and hue differences. Colours out of the sRGB gamut are brought back in by reducing chroma
 * alone. rgbFromOklab and rgbFromOklch both pass through mapToSrgbGamut and then the clamping and
 * rounding of srgbChannelFromLinear, so any input yields a valid 0xRRGGBB.
 */
#include "Oklab.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vsc {

namespace {

constexpr double Pi = 3.14159265358979323846;

} // namespace

std::uint8_t srgbChannelFromLinear(double linear)
{
    const double c = std::clamp(linear, 0.0, 1.0);
    // This is the piecewise sRGB curve: linear at or below 0.0031308, a 1/2.4 power above it. For
    // example, 1.0 gives 1.055 - 0.055 = 1, and so code 255.
    const double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return std::uint8_t(std::lround(std::clamp(encoded, 0.0, 1.0) * 255.0));
}

LinearRgb linearFromRgb(std::uint32_t rgb)
{
    // Each uint8_t cast keeps only the low byte of its shift, so the top byte of rgb is ignored.
    return {linearFromSrgbChannel(std::uint8_t(rgb >> 16)), linearFromSrgbChannel(std::uint8_t(rgb >> 8)),
            linearFromSrgbChannel(std::uint8_t(rgb))};
}

std::uint32_t rgbFromLinear(const LinearRgb &linear)
{
    return std::uint32_t(srgbChannelFromLinear(linear.r)) << 16
        | std::uint32_t(srgbChannelFromLinear(linear.g)) << 8 | srgbChannelFromLinear(linear.b);
}

// The matrices of Björn Ottosson's Oklab (2020), for linear sRGB.
Oklab oklabFromLinear(const LinearRgb &c)
{
    // Unlike pow, cbrt accepts the negative sums that out-of-gamut linear input can produce.
    const double l = std::cbrt(0.4122214708 * c.r + 0.5363325363 * c.g + 0.0514459929 * c.b);
    const double m = std::cbrt(0.2119034982 * c.r + 0.6806995451 * c.g + 0.1073969566 * c.b);
    const double s = std::cbrt(0.0883024619 * c.r + 0.2817188376 * c.g + 0.6299787005 * c.b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

LinearRgb linearFromOklab(const Oklab &lab)
{
    const double l1 = lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
    const double m1 = lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
    const double s1 = lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
    // Cubing undoes the cube roots taken in oklabFromLinear, so the two functions are inverses up
    // to rounding.
    const double l = l1 * l1 * l1;
    const double m = m1 * m1 * m1;
    const double s = s1 * s1 * s1;
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

Oklch oklchFromOklab(const Oklab &lab)
{
    const double c = std::hypot(lab.a, lab.b);
    // atan2 gives -180..180 degrees, and adding 360 to negatives keeps h within 0..360.
    double h = std::atan2(lab.b, lab.a) * 180.0 / Pi;
    if (h < 0)
        h += 360.0;
    return {lab.L, c, h};
}

Oklab oklabFromOklch(const Oklch &lch)
{
    const double radians = lch.h * Pi / 180.0;
    return {lch.L, lch.C * std::cos(radians), lch.C * std::sin(radians)};
}

Oklab oklabFromRgb(std::uint32_t rgb)
{
    return oklabFromLinear(linearFromRgb(rgb));
}

Oklch oklchFromRgb(std::uint32_t rgb)
{
    return oklchFromOklab(oklabFromRgb(rgb));
}

bool isInSrgbGamut(const Oklab &lab, double epsilon)
{
    const LinearRgb c = linearFromOklab(lab);
    auto inside = [epsilon](double v) { return v >= -epsilon && v <= 1.0 + epsilon; };
    return inside(c.r) && inside(c.g) && inside(c.b);
}

bool isInSrgbGamut(const Oklch &lch, double epsilon)
{
    return isInSrgbGamut(oklabFromOklch(lch), epsilon);
}

Oklch mapToSrgbGamut(const Oklch &lch)
{
    Oklch mapped{std::clamp(lch.L, 0.0, 1.0), std::max(lch.C, 0.0), lch.h};
    // At the ends of lightness only black and white exist, so chroma is set to zero there instead
    // of being searched for.
    if (mapped.L <= 0.0 || mapped.L >= 1.0) {
        mapped.C = 0;
        return mapped;
    }
    if (isInSrgbGamut(mapped))
        return mapped;
    // The gamut is convex along chroma at fixed lightness and hue: bisect its edge.
    double inside = 0.0;
    double outside = mapped.C;
    while (outside - inside > 1e-7) {
        const double mid = (inside + outside) / 2;
        if (isInSrgbGamut(Oklch{mapped.L, mid, mapped.h}))
            inside = mid;
        else
            outside = mid;
    }
    mapped.C = inside;
    return mapped;
}

std::uint32_t rgbFromOklab(const Oklab &lab)
{
    // Going through OKLCH gives Oklab input the same chroma-only gamut mapping.
    return rgbFromOklch(oklchFromOklab(lab));
}

std::uint32_t rgbFromOklch(const Oklch &lch)
{
    return rgbFromLinear(linearFromOklab(oklabFromOklch(mapToSrgbGamut(lch))));
}

double deltaEOk(const Oklab &x, const Oklab &y)
{
    const double dL = x.L - y.L;
    const double da = x.a - y.a;
    const double db = x.b - y.b;
    return std::sqrt(dL * dL + da * da + db * db);
}

double deltaEOk(std::uint32_t rgbA, std::uint32_t rgbB)
{
    return deltaEOk(oklabFromRgb(rgbA), oklabFromRgb(rgbB));
}

double hueDistance(double hueA, double hueB)
{
    // fmod brings the gap into 0..360, and the fold takes the shorter way round: 350 and 10 give
    // 340, then 20.
    const double d = std::fmod(std::fabs(hueA - hueB), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

} // namespace vsc
