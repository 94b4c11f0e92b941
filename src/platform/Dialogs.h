#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace vsc {

inline const QString &applicationTitle()
{
    static const QString title = QStringLiteral("Vorim Skin Creator");
    return title;
}

struct FileDialogOptions
{
    // One entry, written as the entry's text and its pattern: "Скин Vorim" and "*.vrk".
    QString filterText;
    QString filterPattern;
    QString defaultSuffix;                                 // added to a name typed without one
    std::function<QPixmap(const QString &path)> preview;   // a picture preview of the selection
    // The file offered, in its folder; when empty, the dialog offers offeredName in the folder
    // chosen in it last, or without one the name chosen in it last.
    QString offeredPath;
    QString offeredName;
    // Where a dialog with no file chosen in it yet opens: the first of these folders that exists.
    QStringList startFolders;
};

// Everything modal a window shows goes through this seam, so tests can script the answers
// and read the messages without running a nested event loop.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // dialogName identifies a dialog that remembers the name chosen in it last.
    // An empty optional means the user cancelled.
    virtual std::optional<QString> openFile(QWidget *parent, const QString &dialogName,
                                            const FileDialogOptions &options) = 0;
    virtual std::optional<QString> saveFile(QWidget *parent, const QString &dialogName,
                                            const FileDialogOptions &options) = 0;
    // The basic colour dialog, starting at initial.
    virtual std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) = 0;
    // Error box: error icon, one "OK", the application title as caption. text is shown as given.
    virtual void showError(QWidget *parent, const QString &text) = 0;
    // The program's own message: no icon, one "OK", the application title as caption.
    virtual void showMessage(QWidget *parent, const QString &text) = 0;
    // Asks whether the existing file at path may be replaced; true for "Заменить".
    virtual bool askToReplace(QWidget *parent, const QString &path) = 0;
    // The program's own message with a second button, captioned action, beside "OK": true
    // when that one was pressed.
    virtual bool showMessageOffering(QWidget *parent, const QString &text, const QString &action) = 0;
    // Shows the folder in the desktop's file manager.
    virtual void openFolder(const QString &path) = 0;
    // Shows a dialog modally and returns when it is closed.
    virtual void execModal(QDialog *dialog) = 0;
};

} // namespace vsc
