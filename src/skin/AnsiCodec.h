#pragma once

#include <QByteArray>
#include <QString>

namespace vsc {

// The single-byte ANSI code page of the skin files: Windows-1251. Every byte decodes to one
// character (the one byte the code page leaves unassigned, 0x98, to U+0098), so a file read
// and written back stays byte for byte the same. A character the code page cannot hold is
// written as "?".
QString decodeAnsi(const char *data, qsizetype size);
inline QString decodeAnsi(const QByteArray &bytes) { return decodeAnsi(bytes.constData(), bytes.size()); }
void appendAnsi(QByteArray &out, QStringView text);
QByteArray encodeAnsi(QStringView text);
// The index of the first character of text the code page cannot hold (the first half of a
// surrogate pair for a character beyond U+FFFF), or -1 when it holds them all.
qsizetype firstUnencodable(QStringView text);
// The first character the code page cannot hold (both halves of a surrogate pair), or an empty
// string when it holds them all.
QString firstUnencodableCharacter(QStringView text);
// "U+1F600"
QString codePointText(const QString &character);

} // namespace vsc
