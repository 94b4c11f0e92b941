#pragma once

#include <QByteArray>
#include <QString>

#include <map>

namespace vsc {

// The file form of a skin with the texts of some lines replaced (in its ANSI code page) and
// every other byte kept: the other lines, each line break as it was (CR LF, lone CR, lone LF)
// and whatever follows a NUL, which the document never reads. Lines are numbered as
// SkinDocument::fromFileBytes numbers them; a line past the last is ignored.
QByteArray withLinesReplaced(const QByteArray &fileBytes, const std::map<int, QString> &lines);

} // namespace vsc
