#pragma once

#include <QObject>

class QWidget;

namespace vsc {

class CompareDialog;
class Dialogs;
class SkinSession;

// "Скин" → "Сравнить с...": asks for another skin (a skin file, a package folder's View.vrk or a
// package archive), then shows what it holds differently in a CompareDialog, from which the
// chosen settings are taken as one undo step. Two equal skins are said so in a message; a skin
// that cannot be read shows in the error box and changes nothing.
class CompareCommand : public QObject
{
    Q_OBJECT

public:
    CompareCommand(SkinSession &session, Dialogs &dialogs, QWidget *window);

    void compareWith();
    // Compares with the skin at path exactly as "Сравнить с..." does after its dialog.
    void compareWithFile(const QString &path);

private:
    SkinSession &m_session;
    Dialogs &m_dialogs;
    QWidget *m_window;
};

} // namespace vsc
