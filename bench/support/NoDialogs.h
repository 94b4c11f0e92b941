#pragma once

// A dialog seam that answers every question with "cancelled", so that no benchmark stops in a
// modal loop.

#include "Dialogs.h"

namespace vsc::bench {

class NoDialogs : public Dialogs
{
public:
    std::optional<QString> openFile(QWidget *, const QString &, const FileDialogOptions &) override { return {}; }
    std::optional<QString> saveFile(QWidget *, const QString &, const FileDialogOptions &) override { return {}; }
    std::optional<QColor> chooseColor(QWidget *, const QColor &) override { return {}; }
    void showError(QWidget *, const QString &) override {}
    void showMessage(QWidget *, const QString &) override {}
    bool askToReplace(QWidget *, const QString &) override { return false; }
    bool showMessageOffering(QWidget *, const QString &, const QString &) override { return false; }
    void openFolder(const QString &) override {}
    void execModal(QDialog *) override {}
};

} // namespace vsc::bench
