#include "SkinFileLines.h"

#include "AnsiCodec.h"

namespace vsc {

QByteArray withLinesReplaced(const QByteArray &fileBytes, const std::map<int, QString> &lines)
{
    // The same breaks as the document reads (CR LF, lone CR, lone LF; a NUL ends the text);
    // every byte outside the replaced lines' texts, the breaks among them, stays.
    qsizetype size = fileBytes.indexOf('\0');
    if (size < 0)
        size = fileBytes.size();
    QByteArray out;
    out.reserve(fileBytes.size() + 64);
    int line = 0;
    qsizetype start = 0;
    auto endLine = [&](qsizetype end) {
        const auto replaced = lines.find(line);
        if (replaced != lines.end())
            appendAnsi(out, replaced->second);
        else
            out.append(fileBytes.constData() + start, end - start);
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char c = fileBytes[i];
        if (c != '\r' && c != '\n')
            continue;
        endLine(i);
        const qsizetype breakLength = c == '\r' && i + 1 < size && fileBytes[i + 1] == '\n' ? 2 : 1;
        out.append(fileBytes.constData() + i, breakLength);
        i += breakLength - 1;
        start = i + 1;
        ++line;
    }
    if (start < size)
        endLine(size);
    out.append(fileBytes.constData() + size, fileBytes.size() - size);
    return out;
}

} // namespace vsc
