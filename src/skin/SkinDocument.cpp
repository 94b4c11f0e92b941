/*
 * Keeps a skin as one string holding every line's text back to back, plus a table of where each
 * line ends, and converts it to and from the single-byte file form. fromFileBytes splits raw bytes
 * into that string and table, while toFileBytes and fileBytesToSave join them back with CR LF.
 * setLine edits in place by shifting every later end offset. Each text change and each move
 * assignment goes through announce, so only the listener attached to this object hears of it;
 * copies and moves of the text never carry the listener over.
 */
#include "SkinDocument.h"

#include "AnsiCodec.h"
#include "FileIo.h"
#include "PlatformError.h"
#include "SkinSlots.h"

namespace vsc {

const SkinDocument &SkinDocument::defaults()
{
    // The defaults are built once by writing each slot's default text in ANSI form followed by CR
    // LF and parsing those bytes, so they take the same path as a loaded file and end with a line
    // break.
    static const SkinDocument doc = [] {
        QByteArray bytes;
        for (const SkinSlot &slot : skinSlots()) {
            appendAnsi(bytes, QString::fromUtf8(slot.defaultText));
            bytes.append("\r\n");
        }
        return fromFileBytes(bytes);
    }();
    return doc;
}

// m_listener is left out, so the new object starts without a listener.
SkinDocument::SkinDocument(const SkinDocument &other)
    : m_text(other.m_text)
    , m_ends(other.m_ends)
    , m_finalBreak(other.m_finalBreak)
{
}

SkinDocument::SkinDocument(SkinDocument &&other) noexcept
    : m_text(std::move(other.m_text))
    , m_ends(std::move(other.m_ends))
    , m_finalBreak(other.m_finalBreak)
{
}

SkinDocument &SkinDocument::operator=(const SkinDocument &other)
{
    // The copy is made first and then moved in, so the move assignment does the work and tells
    // this object's listener -1; the self check keeps a self-assignment from telling anyone.
    if (this != &other)
        *this = SkinDocument(other);
    return *this;
}

SkinDocument &SkinDocument::operator=(SkinDocument &&other)
{
    if (this == &other)
        return *this;
    // Only the text, the ends and the break flag move; m_listener stays this object's, and
    // announce(-1) tells it that any line may have changed.
    m_text = std::move(other.m_text);
    m_ends = std::move(other.m_ends);
    m_finalBreak = other.m_finalBreak;
    announce(-1);
    return *this;
}

QStringView SkinDocument::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const qsizetype start = startOf(index);
    const qsizetype length = qsizetype(m_ends[size_t(index)]) - start;
    return QStringView(m_text).mid(start, qMin(length, MaxLineRead));
}

QStringView SkinDocument::wholeLine(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const qsizetype start = startOf(index);
    return QStringView(m_text).mid(start, qsizetype(m_ends[size_t(index)]) - start);
}

void SkinDocument::setLine(int index, QStringView text)
{
    if (index < 0)
        return;
    if (index < lineCount()) {
        const qsizetype start = startOf(index);
        const qsizetype oldLength = qsizetype(m_ends[size_t(index)]) - start;
        // Writing the text the line already holds returns here, before any replace or listener
        // call.
        if (QStringView(m_text).mid(start, oldLength) == text)
            return;
        m_text.replace(start, oldLength, text.data(), text.size());
        const qint64 delta = qint64(text.size()) - oldLength;
        for (size_t i = size_t(index); i < m_ends.size(); ++i)
            m_ends[i] = std::uint32_t(qint64(m_ends[i]) + delta);
        announce(index);
        return;
    }
    // Only two indexes past the existing lines create one: the index just after the last when the
    // text ends with a break, and 0 in an empty document. The new line has no break after it.
    const bool appends = (index == lineCount() && m_finalBreak) || (index == 0 && lineCount() == 0);
    if (!appends)
        return;
    m_text.append(text);
    m_ends.push_back(std::uint32_t(m_text.size()));
    m_finalBreak = false;
    announce(index);
}

QByteArray SkinDocument::toFileBytes() const
{
    QByteArray out;
    // One byte per character plus two for each CR LF.
    out.reserve(m_text.size() + 2 * qsizetype(m_ends.size()));
    for (int i = 0; i < lineCount(); ++i) {
        if (i > 0)
            out.append("\r\n");
        const qsizetype start = startOf(i);
        appendAnsi(out, QStringView(m_text).mid(start, qsizetype(m_ends[size_t(i)]) - start));
    }
    // An empty document stays empty even with the flag set.
    if (m_finalBreak && lineCount() > 0)
        out.append("\r\n");
    return out;
}

SkinDocument SkinDocument::fromFileBytes(const QByteArray &bytes)
{
    SkinDocument doc;
    qsizetype size = bytes.indexOf('\0');
    if (size < 0)
        size = bytes.size();
    const char *data = bytes.constData();

    // Count the lines first, so the line table is allocated once at its size.
    qsizetype lines = 0;
    // A CR followed by LF is counted at the LF, so CR LF counts once; the reserve adds one for a
    // last line with no break.
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\n' || (c == '\r' && !(i + 1 < size && data[i + 1] == '\n')))
            ++lines;
    }
    doc.m_ends.reserve(size_t(lines) + 1);

    // The compaction below indexes the decoded text by byte position, which relies on each byte
    // decoding to exactly one character.
    QString text = decodeAnsi(data, size);
    // Remove the line breaks in place and note where each line ends.
    QChar *chars = text.data();
    qsizetype out = 0;
    bool lineOpen = false;
    // out never passes i, so each copy overwrites only characters already read: "ab\r\ncd" gives
    // text "abcd" and ends {2, 4}, with the last line still open.
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            doc.m_ends.push_back(std::uint32_t(out));
            lineOpen = false;
            if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
                ++i;
            continue;
        }
        chars[out++] = chars[i];
        lineOpen = true;
    }
    if (lineOpen)
        doc.m_ends.push_back(std::uint32_t(out));
    // Empty input gives no lines and no final break; "\n" alone gives one empty line ending with a
    // break.
    doc.m_finalBreak = !doc.m_ends.empty() && !lineOpen;
    text.truncate(out);
    // squeeze gives back the capacity the removed breaks held.
    text.squeeze();
    doc.m_text = std::move(text);
    return doc;
}

// readWholeFile runs before the assignment, so a throw leaves the text and listener untouched;
// success tells the listener -1.
void SkinDocument::loadFromFile(const QString &path)
{
    *this = fromFileBytes(readWholeFile(path));
}

void SkinDocument::saveToFile(const QString &path) const
{
    writeWholeFile(path, fileBytesToSave(path));
}

QByteArray SkinDocument::fileBytesToSave(const QString &path) const
{
    // The first line holding a character firstUnencodableCharacter reports stops the save with the
    // character, its code point, the line index and the setting's label without its trailing
    // colon. A line with no slot or an empty label is named "имя скина". The throw comes before
    // toFileBytes, so nothing is written.
    for (int i = 0; i < lineCount(); ++i) {
        const QString character = firstUnencodableCharacter(line(i));
        if (character.isEmpty())
            continue;
        const SkinSlot *slot = findSkinSlot(i);
        QString setting = slot && *slot->label ? QString::fromUtf8(slot->label) : QStringLiteral("имя скина");
        if (setting.endsWith(QLatin1Char(':')))
            setting.chop(1);
        throw PlatformError(QStringLiteral("Символ «%1» (%2) в строке %3 («%4») нельзя записать в кодировке "
                                           "Windows-1251; файл \"%5\" не записан")
                                .arg(character, codePointText(character))
                                .arg(i)
                                .arg(setting, path));
    }
    return toFileBytes();
}

bool SkinDocument::operator==(const SkinDocument &other) const
{
    // The listener is not compared, while comparing the ends keeps lines "a" and "b" apart from a
    // single line "ab".
    return m_finalBreak == other.m_finalBreak && m_ends == other.m_ends && m_text == other.m_text;
}

} // namespace vsc
