#pragma once

#include <QDialog>

namespace vsc {

// The About box: program name, version, build date, a description and the credits.
class TAboutF : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutF(QWidget *parent = nullptr);

    void Button1Click();
};

} // namespace vsc
