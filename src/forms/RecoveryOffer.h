#pragma once

#include <QObject>

class QMenu;
class QWidget;

namespace vsc {

class Dialogs;
class MessageBar;
class UnsavedWork;

// Unsaved work offered back. The bar above the settings offers, one after another, the work
// that editors no longer running left ("Восстановить" / "Удалить"), or says that one cannot
// be read and where it was set aside; it is out of the way while nothing is offered.
// "Скин" → "Несохранённые скины" lists every recovery held, to restore or delete.
class RecoveryOffer : public QObject
{
    Q_OBJECT

public:
    // The bar goes into area, which is shown only while the bar has something to say.
    RecoveryOffer(UnsavedWork &unsaved, Dialogs &dialogs, QWidget *area);

    MessageBar *messageBar() const { return m_bar; }
    QWidget *area() const { return m_area; }
    // "Несохранённые скины", added to the menu.
    QMenu *addMenu(QMenu *skin);
    QMenu *menu() const { return m_menu; }

private:
    void showOffered();
    void fillMenu();

    UnsavedWork &m_unsaved;
    Dialogs &m_dialogs;
    QWidget *m_area;
    MessageBar *m_bar = nullptr;
    QMenu *m_menu = nullptr;
};

} // namespace vsc
