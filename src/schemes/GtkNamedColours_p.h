#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace vsc {

// The colour (0xRRGGBB) of one of X11's colour names, as GTK 3 knows them: the name in lower
// case with its spaces left out ("lightsteelblue", "gray50").
std::optional<std::uint32_t> gtkNamedColour(const QByteArray &lowerNameWithoutSpaces);

} // namespace vsc
