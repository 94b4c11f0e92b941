#pragma once

#include "Readability.h"

#include <cstdint>

namespace vsc {

// Colours here are 8-bit sRGB as 0xRRGGBB, as in the readability check.

// An sRGB colour with the transfer function undone; each channel 0 to 1 when in gamut.
struct LinearRgb
{
    double r = 0;
    double g = 0;
    double b = 0;
};

// Oklab: L the perceived lightness (0 black, 1 white), a green to red, b blue to yellow.
struct Oklab
{
    double L = 0;
    double a = 0;
    double b = 0;
};

// Oklab in polar form: C the chroma (0 for greys), h the hue in degrees, 0 to 360.
struct Oklch
{
    double L = 0;
    double C = 0;
    double h = 0;
};

// The sRGB transfer function done again (clamped to 0..1 and rounded to the nearest 8-bit
// value); linearFromSrgbChannel, which undoes it, is the readability check's (Readability.h).
std::uint8_t srgbChannelFromLinear(double linear);

LinearRgb linearFromRgb(std::uint32_t rgb);
// Each channel clamped to 0..1, then rounded to 8 bits.
std::uint32_t rgbFromLinear(const LinearRgb &linear);

Oklab oklabFromLinear(const LinearRgb &linear);
LinearRgb linearFromOklab(const Oklab &lab);

Oklch oklchFromOklab(const Oklab &lab);
Oklab oklabFromOklch(const Oklch &lch);

Oklab oklabFromRgb(std::uint32_t rgb);
Oklch oklchFromRgb(std::uint32_t rgb);

// True when the colour lies inside the sRGB cube (each linear channel within -eps..1+eps).
bool isInSrgbGamut(const Oklab &lab, double epsilon = 1e-7);
bool isInSrgbGamut(const Oklch &lch, double epsilon = 1e-7);

// The colour of the sRGB gamut with the same lightness (clamped to 0..1) and hue and the
// greatest chroma not above lch.C: chroma is reduced, never lightness or hue changed.
Oklch mapToSrgbGamut(const Oklch &lch);

// The colour mapped into the gamut as above, then rounded to 8 bits.
std::uint32_t rgbFromOklab(const Oklab &lab);
std::uint32_t rgbFromOklch(const Oklch &lch);

// ΔE_OK: the Euclidean distance in Oklab. 0.02 is about a just noticeable difference.
double deltaEOk(const Oklab &x, const Oklab &y);
double deltaEOk(std::uint32_t rgbA, std::uint32_t rgbB);

// The difference of two hues in degrees, 0 to 180.
double hueDistance(double hueA, double hueB);

} // namespace vsc
