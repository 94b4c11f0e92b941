/*
 * Implements the Dialogs interface with Qt's dialogs and message boxes. Both file dialogs go
 * through one private helper, and the object keeps each dialog's last choice for the rest of the
 * run.
 */
#pragma once

#include "Dialogs.h"

#include <QHash>

namespace vsc {

// The dialogs the running program shows: Qt's file and colour dialogs and message boxes.
class QtDialogs : public Dialogs
{
public:
    std::optional<QString> openFile(QWidget *parent, const QString &dialogName,
                                    const FileDialogOptions &options) override;
    std::optional<QString> saveFile(QWidget *parent, const QString &dialogName,
                                    const FileDialogOptions &options) override;
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
    void showError(QWidget *parent, const QString &text) override;
    void showMessage(QWidget *parent, const QString &text) override;
    bool askToReplace(QWidget *parent, const QString &path) override;
    bool showMessageOffering(QWidget *parent, const QString &text, const QString &action) override;
    void openFolder(const QString &path) override;
    void execModal(QDialog *dialog) override;

private:
    std::optional<QString> runFileDialog(QWidget *parent, const QString &dialogName,
                                         const FileDialogOptions &options, bool save);

    // Key is the dialogName the caller passes, value the full path last chosen in that dialog;
    // this table is read before the stored choice of earlier runs.
    QHash<QString, QString> m_lastChoice;
};

} // namespace vsc
