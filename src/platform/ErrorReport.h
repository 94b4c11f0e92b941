#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vsc {

class Dialogs;

// The text of the error box: the message with a full stop added when its last character
// sorts after "." (so not after a blank, "!", a quote or a closing parenthesis).
QString errorBoxText(const QString &message);

// Runs an event handler's body. A failure ends the body where it happened (what was done
// stays done) and is shown in the error box; no exception leaves this function.
void runHandler(Dialogs &dialogs, QWidget *parent, const std::function<void()> &body);

} // namespace vsc
