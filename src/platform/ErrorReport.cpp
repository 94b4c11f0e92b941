/*
 * Runs a handler body and turns any exception it raises into a single error box, ending each
 * message with a full stop where needed.
 */
#include "ErrorReport.h"

#include "Dialogs.h"
#include "PlatformError.h"

#include <new>

namespace vsc {

QString errorBoxText(const QString &message)
{
    // "Cannot open file" gains a full stop, while text ending in ")" or "!" stays as it is,
    // because those characters sort before '.'.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void runHandler(Dialogs &dialogs, QWidget *parent, const std::function<void()> &body)
{
    QString message;
    try {
        body();
        return;
    } catch (const PlatformError &e) {
        message = e.message();
    } catch (const std::bad_alloc &) {
        message = QStringLiteral("Out of memory");
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    }
    dialogs.showError(parent, errorBoxText(message));
}

} // namespace vsc
