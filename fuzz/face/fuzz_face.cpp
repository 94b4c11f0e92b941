// Feeds bytes as a TrueType file to the face builder. Besides the sanitizers' findings, a face
// it builds that it cannot build from again, or that lost the source's characters or advance
// widths, counts as a crash.

#include "EmboldenedFace.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

QByteArray emboldened(const QByteArray &file)
{
    return vsc::emboldenedFace([&file](const char *tag) { return vsc::fontFileTable(file, tag); },
                               {QStringLiteral("Fuzz"), QStringLiteral("Bold"), 700, 0.08, 0.02, true});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const QByteArray face = emboldened(file);
        if (face.isEmpty())
            return 0;
        if (vsc::fontFileTable(face, "cmap") != vsc::fontFileTable(file, "cmap")
            || vsc::fontFileTable(face, "hhea") != vsc::fontFileTable(file, "hhea")) {
            std::fprintf(stderr, "the built face has other characters or line metrics\n");
            std::abort();
        }
        // The advance widths: the first of each of the hhea's number of long metrics.
        const QByteArray hhea = vsc::fontFileTable(face, "hhea");
        const int advances = quint8(hhea[34]) << 8 | quint8(hhea[35]);
        const QByteArray metrics = vsc::fontFileTable(face, "hmtx");
        const QByteArray sourceMetrics = vsc::fontFileTable(file, "hmtx");
        for (qsizetype i = 0; i < 4 * qsizetype(advances); i += 4) {
            if (metrics.mid(i, 2) != sourceMetrics.mid(i, 2)) {
                std::fprintf(stderr, "the built face has other advance widths\n");
                std::abort();
            }
        }
        if (emboldened(face).isEmpty()) {
            std::fprintf(stderr, "the built face cannot be built from again\n");
            std::abort();
        }
    } catch (const std::bad_alloc &) {
    }
    return 0;
}
