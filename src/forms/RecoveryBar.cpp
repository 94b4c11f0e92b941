/*
 * Shows a fixed toolbar at the top of the main window with a MessageBar, and keeps it in step with
 * the one piece of unsaved work that UnsavedWork offers at a time. The constructor sends the bar's
 * button names to UnsavedWork through runHandler, with the dialogs and the window. showOffered
 * runs on every offeredChanged. It hides the toolbar while nothing is offered. Otherwise it shows
 * a restore/delete offer for a readable recovery, or a warning for one that cannot be read, after
 * setting that file aside.
 */
#include "RecoveryBar.h"

#include "ErrorReport.h"
#include "FileIo.h"
#include "MessageBar.h"
#include "UnsavedWork.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QToolBar>


namespace vsc {

namespace {

// The time a recovery's work stood so, as the bar shows it.
QString recoveryTime(const QDateTime &written)
{
    // Converted to local time first, then written as day.month.year and 24-hour hours:minutes.
    return written.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}


} // namespace

RecoveryBar::RecoveryBar(UnsavedWork &unsaved, Dialogs &dialogs, QMainWindow *window)
    : QObject(window)
    , m_unsaved(unsaved)
    , m_dialogs(dialogs)
    , m_window(window)
{
    m_area = new QToolBar(window);
    m_area->setObjectName(QStringLiteral("MessageArea"));
    m_area->setMovable(false);
    m_area->setFloatable(false);
    // Hiding the toggle action keeps the area out of the window's menu of tool bars, so the user
    // cannot switch it on or off there.
    m_area->toggleViewAction()->setVisible(false);
    m_bar = new MessageBar(m_area);
    m_bar->setObjectName(QStringLiteral("RecoveryBar"));
    m_area->addWidget(m_bar);
    window->addToolBar(Qt::TopToolBarArea, m_area);
    // Hidden until showOffered finds something to offer; the constructor does not call it, so the
    // first offeredChanged decides.
    m_area->hide();
    connect(m_bar, &MessageBar::buttonPressed, this, [this](const QString &name) {
        runHandler(m_dialogs, m_window, [this, &name] {
            // Any other name, including the warning's "DismissRecovery", passes the offer on to
            // the next one.
            if (name == QLatin1String("RestoreRecovery"))
                m_unsaved.restoreOffered();
            else if (name == QLatin1String("DeleteRecovery"))
                m_unsaved.deleteOffered();
            else
                m_unsaved.passOffered();
        });
    });
    connect(&m_unsaved, &UnsavedWork::offeredChanged, this, &RecoveryBar::showOffered);
}

void RecoveryBar::showOffered()
{
    const RecoveryStore::Left *left = m_unsaved.offered();
    if (!left) {
        m_area->hide();
        return;
    }
    if (left->recovery) {
        m_bar->showMessage(MessageBar::Kind::Information,
                           QStringLiteral("Несохранённый скин «%1» от %2 можно восстановить")
                               .arg(fileNamePart(left->recovery->skinFileName), recoveryTime(left->recovery->written)),
                           {{QStringLiteral("Восстановить"), QStringLiteral("RestoreRecovery")},
                            {QStringLiteral("Удалить"), QStringLiteral("DeleteRecovery")}});
    } else {
        // Kept aside for whoever wants to look at it, and out of the way of the next starts.
        const QDateTime modified = left->modified;
        // The time is copied before this call, and the path the call returns is what the warning
        // names.
        const QString aside = m_unsaved.setOfferedAside();
        m_bar->showMessage(MessageBar::Kind::Warning,
                           QStringLiteral("Несохранённый скин от %1 не читается; файл отложен: %2")
                               .arg(recoveryTime(modified), QDir::toNativeSeparators(aside)),
                           {{QStringLiteral("Закрыть"), QStringLiteral("DismissRecovery")}});
    }
    m_area->show();
}

} // namespace vsc
