#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vsc {

class Dialogs;
class Picture;
class SkinDocument;

// The skin information dialog: the skin's name, author, version, e-mail and description, and
// the "Создать" button that writes the skin package into exeFolder + "Skins/" + name, or with
// "Одним файлом (.zip)" ticked the one file exeFolder + "Skins/" + name + ".zip". It is
// created once and only hidden between showings, so it keeps what was typed.
class SkinInfoDialog : public QDialog
{
    Q_OBJECT

public:
    // exeFolder ends with "/". The document and the picture are the main window's, read at
    // each build; the build also writes the skin's name into line 0 of the document.
    SkinInfoDialog(Dialogs &dialogs, SkinDocument &document, const Picture &background,
               const QString &exeFolder, QWidget *parent = nullptr);

    // Builds the package: folder (or archive), Info.ini, line 0, View.vrk, PanBg.bmp, the
    // success message naming the package's folder or file (with "Открыть папку", the folder it
    // is in), then closes the dialog. A failure is
    // shown and ends the build where it happened. "Отмена" and Esc close it, building nothing.
    void createPackage();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString descriptionText() const;

    Dialogs &m_dialogs;
    SkinDocument &m_document;
    const Picture &m_background;
    QString m_exeFolder;

    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_authorEdit = nullptr;
    QLineEdit *m_versionEdit = nullptr;
    QLineEdit *m_emailEdit = nullptr;
    QPlainTextEdit *m_descriptionEdit = nullptr;
    QCheckBox *m_zipBox = nullptr;
    QPushButton *m_createButton = nullptr;
};

} // namespace vsc
