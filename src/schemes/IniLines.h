#pragma once

#include <QString>

#include <vector>

namespace vsc {

// One key=value line of an INI file, with the group it is in and its line number (from 1).
struct IniEntry
{
    int line;
    QString group;
    QString key;
    QString value;
};

// The entries of an INI text in file order. Blank lines and lines starting with one of the
// comment characters are skipped; "[group]" opens a group (the text between the first "[" and
// the last "]"); key and value are trimmed. Any other line throws SchemeError with its number.
std::vector<IniEntry> readIniEntries(const QString &text, QStringView commentCharacters);

} // namespace vsc
