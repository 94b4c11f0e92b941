// Feeds bytes to the package archive reader as an archive's content. Besides the sanitizers'
// findings (and libFuzzer's limits on time and memory), an archive that reads but gives a skin
// or picture beyond the reader's own limits counts as a crash.

#include "PackageArchive.h"
#include "PlatformError.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const vsc::ArchivedSkin read = vsc::readPackageArchiveBytes(bytes, QStringLiteral("fuzz.zip"));
        const qint64 limit = std::min(vsc::MaxArchiveEntrySize,
                                      std::max(vsc::PackingCheckedAbove, qint64(size) * vsc::MaxArchivePackingRatio));
        if (read.skin.size() > limit || (read.picture && read.picture->size() > limit) || read.skinEntry.isEmpty()) {
            std::fprintf(stderr, "an archive read past the reader's limits\n");
            std::abort();
        }
    } catch (const vsc::PlatformError &) {
        // Refused, as most inputs are.
    }
    return 0;
}
