/*
 * Puts a MessageBar into a given area widget and builds a "Несохранённые скины" submenu, both fed
 * by UnsavedWork. The bar follows heldChanged: it hides the area while nothing is offered, and
 * otherwise offers the current recovery or warns of an unreadable file. The submenu is rebuilt
 * each time it is about to show, from the list UnsavedWork holds then. Each readable recovery gets
 * its own entry whose actions restore or remove it by file path. Every button and action runs
 * through runHandler with the dialogs and the area's window.
 */
#include "RecoveryOffer.h"

#include "ErrorReport.h"
#include "FileIo.h"
#include "MessageBar.h"
#include "UnsavedWork.h"

#include <QDir>
#include <QMenu>
#include <QVBoxLayout>

namespace vsc {

namespace {

// The time a recovery's work stood so, as the bar and the menu show it.
QString recoveryTime(const QDateTime &written)
{
    return written.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace

RecoveryOffer::RecoveryOffer(UnsavedWork &unsaved, Dialogs &dialogs, QWidget *area)
    : QObject(area)
    , m_unsaved(unsaved)
    , m_dialogs(dialogs)
    , m_area(area)
{
    m_area->setObjectName(QStringLiteral("MessageArea"));
    auto *layout = new QVBoxLayout(m_area);
    // Space on the left, top and right of the bar, none below it.
    layout->setContentsMargins(8, 6, 8, 0);
    m_bar = new MessageBar(m_area);
    m_bar->setObjectName(QStringLiteral("RecoveryBar"));
    layout->addWidget(m_bar);
    m_area->hide();
    connect(m_bar, &MessageBar::buttonPressed, this, [this](const QString &name) {
        runHandler(m_dialogs, m_area->window(), [this, &name] {
            if (name == QLatin1String("RestoreRecovery"))
                m_unsaved.restoreOffered();
            else if (name == QLatin1String("DeleteRecovery"))
                m_unsaved.deleteOffered();
            else
                m_unsaved.passOffered();
        });
    });
    // Refreshed on every change of what is held, not only of what is offered; the area stays
    // hidden until the first such signal.
    connect(&m_unsaved, &UnsavedWork::heldChanged, this, &RecoveryOffer::showOffered);
}

void RecoveryOffer::showOffered()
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
        // Unlike the readable case, this only names the file's path in native separators; nothing
        // is moved here.
        m_bar->showMessage(MessageBar::Kind::Warning,
                           QStringLiteral("Несохранённый скин от %1 не читается; файл отложен: %2")
                               .arg(recoveryTime(left->modified), QDir::toNativeSeparators(left->file)),
                           {{QStringLiteral("Закрыть"), QStringLiteral("DismissRecovery")}});
    }
    m_area->show();
}

QMenu *RecoveryOffer::addMenu(QMenu *skin)
{
    // The submenu is added to the caller's menu and also returned to the caller.
    m_menu = skin->addMenu(QStringLiteral("Несохранённые скины"));
    m_menu->setObjectName(QStringLiteral("UnsavedMenu"));
    // Filled when shown, from what is held then.
    connect(m_menu, &QMenu::aboutToShow, this, &RecoveryOffer::fillMenu);
    // Filled once at once as well, so its entries exist before the menu is first opened.
    fillMenu();
    return m_menu;
}

void RecoveryOffer::fillMenu()
{
    // clear() removes actions but leaves the submenus made by addMenu as children of m_menu, so
    // they are deleted here; otherwise each opening would pile up old ones.
    qDeleteAll(m_menu->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly));
    m_menu->clear();
    int number = 0;
    for (const RecoveryStore::Left &left : m_unsaved.held()) {
        // Unreadable files get no entry; they only ever appear in the bar.
        if (!left.recovery)
            continue;
        // Counts listed entries only, from 1, so the names run Unsaved1, RestoreUnsaved1,
        // DeleteUnsaved1 and so on without gaps.
        ++number;
        QString caption = QStringLiteral("«%1» от %2")
                              .arg(fileNamePart(left.recovery->skinFileName), recoveryTime(left.recovery->written));
        // A '&' would mark a shortcut letter in a menu caption; doubling it shows it as written,
        // e.g. «A&B» becomes «A&&B».
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        QMenu *entry = m_menu->addMenu(caption);
        entry->setObjectName(QStringLiteral("Unsaved%1").arg(number));
        // The path is copied so the actions keep it after the loop and after the held list
        // changes; they act on the file, not on an index.
        const QString file = left.file;
        QAction *restore = entry->addAction(QStringLiteral("Восстановить"));
        restore->setObjectName(QStringLiteral("RestoreUnsaved%1").arg(number));
        connect(restore, &QAction::triggered, this, [this, file] {
            runHandler(m_dialogs, m_area->window(), [this, &file] { m_unsaved.restore(file); });
        });
        QAction *remove = entry->addAction(QStringLiteral("Удалить"));
        remove->setObjectName(QStringLiteral("DeleteUnsaved%1").arg(number));
        connect(remove, &QAction::triggered, this, [this, file] {
            runHandler(m_dialogs, m_area->window(), [this, &file] { m_unsaved.remove(file); });
        });
    }
    // With no readable recovery, a disabled line says so instead of leaving the submenu empty.
    if (number == 0) {
        QAction *none = m_menu->addAction(QStringLiteral("Нет несохранённых скинов"));
        none->setObjectName(QStringLiteral("NoUnsaved"));
        none->setEnabled(false);
    }
}

} // namespace vsc
