#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vsc {

// How a reader with a colour-vision deficiency sees colours. The dichromacies follow Machado,
// Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color Vision
// Deficiency" (IEEE TVCG 15(6), 2009), at severity 1.0; achromatopsia shows each colour as the
// grey of its relative luminance. Both work on linear RGB: the sRGB transfer undone, the 3×3
// matrix applied, each channel clamped to 0..1 and encoded again.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia, Achromatopsia };

constexpr int VisionCount = 5;

// The row-major 3×3 matrix a vision applies to linear RGB (the identity for Normal).
const double (&visionMatrix(Vision vision))[3][3];

// One 0xRRGGBB colour as seen (the top byte of `rgb` is ignored). Pictures are turned by
// src/painting/PictureVision.
std::uint32_t simulateVision(Vision vision, std::uint32_t rgb);

// The lower-case English name used on the command line ("protanopia", ...), and back.
QString visionName(Vision vision);
std::optional<Vision> visionFromName(const QString &name);
// The editor's name of a vision, as its "Зрение" menu shows it: "Обычное", "Протанопия", ...
QString visionCaption(Vision vision);

} // namespace vsc
