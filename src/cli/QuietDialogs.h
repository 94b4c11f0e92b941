#pragma once

#include "Dialogs.h"

#include <QStringList>

namespace vsc {

// The windows' dialogs for a program without a screen: every question is answered with
// Cancel, and the messages the windows would show are kept for the caller to print.
class QuietDialogs : public Dialogs
{
public:
    QStringList errors;
    QStringList messages;

    std::optional<QString> openFile(QWidget *, const QString &, const FileDialogOptions &) override { return {}; }
    std::optional<QString> saveFile(QWidget *, const QString &, const FileDialogOptions &) override { return {}; }
    std::optional<QColor> chooseColor(QWidget *, const QColor &) override { return {}; }
    void showError(QWidget *, const QString &text) override { errors << text; }
    void showMessage(QWidget *, const QString &text) override { messages << text; }
    bool askToReplace(QWidget *, const QString &) override { return false; }
    bool showMessageOffering(QWidget *, const QString &text, const QString &) override { messages << text; return false; }
    void openFolder(const QString &) override {}
    void execModal(QDialog *) override {}
};

} // namespace vsc
