// Feeds bytes to one colour scheme reader (chosen by FUZZ_SCHEME_KDE, _GTK or _WINDOWS).
// Besides the sanitizers' findings, any exception but the reader's own error, or a line number
// outside the input, counts as a crash.

#include "ColourScheme.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if defined(FUZZ_SCHEME_KDE)
constexpr vsc::SchemeFormat kFormat = vsc::SchemeFormat::Kde;
#elif defined(FUZZ_SCHEME_GTK)
constexpr vsc::SchemeFormat kFormat = vsc::SchemeFormat::Gtk;
#else
constexpr vsc::SchemeFormat kFormat = vsc::SchemeFormat::Windows;
#endif

namespace {

void checkLine(int line, int lines, const char *what)
{
    if (line < 0 || line > lines) {
        std::fprintf(stderr, "%s names line %d of a text of %d lines\n", what, line, lines);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Every line break of the decoded text is a 0x0A byte, in each encoding the readers take.
    const int lines = int(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    try {
        const vsc::ColourScheme scheme = vsc::readColourScheme(kFormat, bytes);
        for (const auto &[role, colour] : scheme.colours)
            checkLine(colour.line, lines, "a colour");
        for (const vsc::SchemeNote &note : scheme.leftOut)
            checkLine(note.line, lines, "a note");
    } catch (const vsc::SchemeError &e) {
        checkLine(e.line(), lines, "an error");
        if (e.message().isEmpty()) {
            std::fprintf(stderr, "an error without a message\n");
            std::abort();
        }
    }
    return 0;
}
