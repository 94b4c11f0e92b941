/*
 * Splits an INI text into key=value entries in one pass, holding the group last opened as state.
 * Each entry is tagged with that group and with its line number, so an entry above any "[group]"
 * has an empty group.
 */
#include "IniLines.h"

#include "ColourScheme.h"

#include <QList>

namespace vsc {

std::vector<IniEntry> readIniEntries(const QString &text, QStringView commentCharacters)
{
    std::vector<IniEntry> entries;
    QString group;
    int number = 0;
    // Every line is counted, even those skipped, so the numbers match the file. A "\r" left by
    // "\r\n" line ends goes with the trimming.
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        ++number;
        line = line.trimmed();
        if (line.isEmpty() || commentCharacters.contains(line.front()))
            continue;
        if (line.front() == QLatin1Char('[')) {
            // A line such as "[]" passes with an empty group name. Text after the last "]" is
            // dropped.
            const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
            if (close < 1)
                throw SchemeError(number, QStringLiteral("a group name opened with \"[\" is not closed with \"]\""));
            group = line.mid(1, close - 1).toString();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            throw SchemeError(number, QStringLiteral("expected a [group] or a key=value line, not \"%1\"")
                                          .arg(line.left(40).toString()));
        const QStringView key = line.left(equals).trimmed();
        if (key.isEmpty())
            throw SchemeError(number, QStringLiteral("a value without a key"));
        // Only the first "=" splits the line, so a value may contain "=": "a=b=c" gives key "a"
        // and value "b=c".
        entries.push_back({number, group, key.toString(), line.mid(equals + 1).trimmed().toString()});
    }
    return entries;
}

} // namespace vsc
