#pragma once

#include <QDialog>

namespace vsc {

// The About box: program name, version, build date, a description and the credits.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);
};

} // namespace vsc
