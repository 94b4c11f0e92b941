#pragma once

#include <cstdint>
#include <random>
#include <vector>

// The seed colours the colour library's guarantees are checked over: black, white and greys,
// the six pure hues, very dark and very light saturated colours, and a seeded random sample
// of the cube.
inline std::vector<std::uint32_t> seedGrid()
{
    std::vector<std::uint32_t> all = {0x000000, 0xFFFFFF, 0x404040, 0x808080, 0xC0C0C0,
                                      0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF,
                                      0x300000, 0x002200, 0x000040, 0x301040,
                                      0xFFE0E0, 0xE0FFD0, 0xD8E8FF, 0xFFF3A0, 0xFFFF60, 0x80FFFF, 0xFFB0FF};
    std::mt19937 random(20261217);
    for (int i = 0; i < 40; ++i)
        all.push_back(random() & 0xFFFFFF);
    return all;
}
