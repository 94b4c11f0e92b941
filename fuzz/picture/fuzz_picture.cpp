// Feeds bytes to the BMP reader and writes back what it read. Besides the sanitizers'
// findings, a bitmap whose written form does not read back as the same picture, or does not
// write the same bytes again, counts as a crash.

#include "Picture.h"
#include "PlatformError.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const vsc::Picture picture = vsc::Picture::fromBitmapBytes(bytes);
        const QByteArray written = picture.fileBytes();
        const vsc::Picture again = vsc::Picture::fromBitmapBytes(written);
        if (again.image() != picture.image() || again.size() != picture.size()) {
            std::fprintf(stderr, "written bitmap reads back as another picture\n");
            std::abort();
        }
        if (again.fileBytes() != written) {
            std::fprintf(stderr, "written bitmap writes other bytes the second time\n");
            std::abort();
        }
    } catch (const vsc::PlatformError &) {
    } catch (const std::bad_alloc &) {
    }
    return 0;
}
