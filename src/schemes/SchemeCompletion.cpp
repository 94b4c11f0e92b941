// The import's two uses of the colour library: the skin generator for the lines a scheme has
// no role for, and the contrast fix.

#include "SchemeCompletion.h"

#include "ColorText.h"
#include "SkinDocument.h"
#include "SkinSlots.h"

namespace vsc {

void generateMissingLines(SkinDocument &document, const std::vector<int> &lines, std::uint32_t accentRgb, bool dark)
{
    // Until the generator is linked in, such a line keeps the default skin's colour.
    Q_UNUSED(accentRgb);
    Q_UNUSED(dark);
    for (int line : lines)
        document.setLine(line, QString::fromUtf8(skinSlot(line).defaultText));
}

std::vector<ContrastAdjustment> fixImportedContrast(SkinDocument &document)
{
    // Until the contrast fix is linked in, nothing is adjusted; the editor's readability
    // warnings still show every pair below the limit.
    Q_UNUSED(document);
    return {};
}

} // namespace vsc
