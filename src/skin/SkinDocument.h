#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vsc {

// The extension of skin files (without its dot).
inline constexpr const char *SkinFileSuffix = "vrk";

// The skin in memory: an ordered list of text lines and whether the text ends with a line
// break. Lines are kept exactly as loaded or written; nothing is normalised.
class SkinDocument
{
public:
    static constexpr qsizetype MaxLineRead = 4096;

    // Told after every change of the text: the line that changed, or -1 after an assignment
    // (New, Open), which may have changed any line.
    using ChangeListener = std::function<void(int line)>;

    // A document of no lines.
    SkinDocument() = default;

    // The listener belongs to the object, not to its text: a copy starts without one, and an
    // assignment keeps the one the target has and tells it.
    SkinDocument(const SkinDocument &other);
    SkinDocument(SkinDocument &&other) noexcept;
    SkinDocument &operator=(const SkinDocument &other);
    SkinDocument &operator=(SkinDocument &&other);

    void setChangeListener(ChangeListener listener) { m_listener = std::move(listener); }

    // The built-in default skin: 59 lines ending with a line break.
    static const SkinDocument &defaults();

    int lineCount() const { return int(m_ends.size()); }
    bool endsWithBreak() const { return m_finalBreak; }

    // At most the first 4096 characters of the line; the empty text past the end.
    QStringView line(int index) const;
    QString lineText(int index) const { return line(index).toString(); }
    // The whole line however long, for putting it back exactly; the empty text past the end.
    QStringView wholeLine(int index) const;

    // Replaces the characters of an existing line. Writing at the index equal to the line
    // count appends a line when the text ends with a line break (it then ends without one);
    // writing line 0 of an empty document creates it; any other index past the end is ignored.
    // Writing the text a line already holds changes nothing and tells no one.
    void setLine(int index, QStringView text);

    // The file form: the lines in single-byte ANSI text joined by CR LF, plus CR LF after the
    // last one when the document ends with a line break.
    QByteArray toFileBytes() const;
    // Parses the file form: a NUL ends the text; CR LF, lone CR and lone LF each break a line.
    static SkinDocument fromFileBytes(const QByteArray &bytes);

    // Throws PlatformError "Cannot open file ..."; the document is unchanged then.
    void loadFromFile(const QString &path);
    // Throws PlatformError "Cannot create file ..." or "Stream write error in file ..."; and,
    // with nothing written, when a line holds a character that Windows-1251 cannot hold (a
    // face name picked on this desktop, a name from elsewhere), which the file would keep only
    // as "?".
    void saveToFile(const QString &path) const;
    // The bytes saveToFile writes to path, refused as it refuses them.
    QByteArray fileBytesToSave(const QString &path) const;

    bool operator==(const SkinDocument &other) const;
    bool operator!=(const SkinDocument &other) const { return !(*this == other); }

private:
    void announce(int line) const
    {
        if (m_listener)
            m_listener(line);
    }
    qsizetype startOf(int index) const { return index == 0 ? 0 : qsizetype(m_ends[size_t(index - 1)]); }

    // All lines back to back; m_ends[i] is where line i ends in m_text. Four bytes a line
    // keep even a file of nothing but line breaks in proportion to its size.
    QString m_text;
    std::vector<std::uint32_t> m_ends;
    bool m_finalBreak = false;
    ChangeListener m_listener;
};

} // namespace vsc
