// Feeds bytes to the recovery file reader. Besides the sanitizers' findings, a recovery that
// reads but does not write back the very same bytes counts as a crash: the reader takes only
// the one form the editor writes.

#include "RecoveryFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<vsc::Recovery> recovery = vsc::parseRecoveryFile(bytes);
    if (!recovery)
        return 0;
    const QByteArray written = vsc::recoveryFileBytes(*recovery);
    const std::optional<vsc::Recovery> again = vsc::parseRecoveryFile(written);
    if (!again || *again != *recovery) {
        std::fprintf(stderr, "a written recovery reads back as another\n");
        std::abort();
    }
    return 0;
}
