#pragma once

#include <QDialog>

namespace vsc {

// The About box: program name, version, build date, a description and the credits.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);

protected:
    // Shown centred on the screen, wherever the main window stands.
    void showEvent(QShowEvent *event) override;
};

} // namespace vsc
