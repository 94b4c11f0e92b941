// Feeds bytes as a skin file to the contrast fix and writes the fixed copy as `vorim-skin fix`
// does. Besides the sanitizers' findings, it counts as a crash when the copy does not read
// back as the fixed document, when a line the fix did not change differs, or when a fixed
// line still reads below the contrast.

#include "Readability.h"
#include "SkinContrast.h"
#include "SkinDocument.h"
#include "SkinFileLines.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

void fail(const char *why)
{
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 65536)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const vsc::SkinDocument read = vsc::SkinDocument::fromFileBytes(bytes);
    for (double target : {vsc::MinimumReadableContrast, vsc::HighReadableContrast}) {
        vsc::SkinDocument fixed = read;
        const vsc::ContrastFixResult result = vsc::fixAllContrast(fixed, target);
        std::map<int, QString> changed;
        for (const vsc::ColourChange &change : result.changes) {
            changed[change.line] = change.after;
            if (change.ratioAfter < target || vsc::proposeContrastFix(fixed, change.line, target))
                fail("a fixed line reads below the contrast");
        }
        const vsc::SkinDocument copy = vsc::SkinDocument::fromFileBytes(vsc::withLinesReplaced(bytes, changed));
        if (copy.lineCount() != read.lineCount())
            fail("the copy has another number of lines");
        for (int line = 0; line < read.lineCount(); ++line) {
            if (copy.wholeLine(line) != fixed.wholeLine(line))
                fail("the copy does not read as the fixed document");
            if (!changed.count(line) && copy.wholeLine(line) != read.wholeLine(line))
                fail("a line the fix did not change differs");
        }
    }
    return 0;
}
