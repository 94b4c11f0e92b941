#pragma once

#include <QObject>

class QMainWindow;
class QToolBar;

namespace vsc {

class Dialogs;
class MessageBar;
class UnsavedWork;

// The bar above the settings that offers back, one after another, the work that editors no
// longer running left unsaved ("Восстановить" / "Удалить"), or says that one cannot be read
// and where it was set aside. Out of the way while nothing is offered.
class RecoveryBar : public QObject
{
    Q_OBJECT

public:
    RecoveryBar(UnsavedWork &unsaved, Dialogs &dialogs, QMainWindow *window);

    MessageBar *messageBar() const { return m_bar; }

private:
    void showOffered();

    UnsavedWork &m_unsaved;
    Dialogs &m_dialogs;
    QMainWindow *m_window;
    QToolBar *m_area = nullptr;
    MessageBar *m_bar = nullptr;
};

} // namespace vsc
