#pragma once

#include <QString>

namespace vsc {

// What vorim-skin says of how it is used.

// Whether name is one of the tool's commands.
bool isCommand(const QString &name);
// The usage of every command, for --help.
QString wholeUsage();
// The usage of one command, or, for a name that is none, of the tool with its list of commands:
// what follows a usage error.
QString commandUsage(const QString &command);
// What --help prints after the usage: each command in a paragraph, and the exit codes.
QString helpText();

} // namespace vsc
