#pragma once

#include <QGroupBox>

#include <array>

class QLabel;
class QMenu;
class QPushButton;

namespace vsc {

class Dialogs;
class FontComboBox;
class ImagePanel;
class OfficeColorButton;
class SkinSession;
struct SkinChange;

// The settings area ("Цвета"): a label and a picker for every setting of the slot table, in
// their groups, and the toolbar background picture with its three buttons. A picker's choice
// goes to the session as an undo step; the pickers and the picture follow the session. The
// context menu of a colour picker or its label locks or unlocks the colour in the session
// ("Закрепить цвет" / "Открепить цвет"); a small lock beside the label shows it locked.
// The label of a setting the preview does not paint says so in its tooltip.
class SettingsArea : public QGroupBox
{
    Q_OBJECT

public:
    SettingsArea(SkinSession &session, Dialogs &dialogs, QWidget *parent);

    // Null for a line that has no such control.
    OfficeColorButton *colorPicker(int line) const;
    FontComboBox *fontPicker(int number) const;   // 1 to 10
    QLabel *settingLabel(int line) const;
    // The lock beside a colour line's label, shown while the line is locked.
    QLabel *lockMark(int line) const;
    // The context menu of a colour line's picker, made now (the caller owns it; it deletes
    // itself once closed); null for a line without a colour picker.
    QMenu *lockMenu(int line);
    QLabel *pictureLabel() const { return m_pictureLabel; }

    // The pickers show what the changed lines now hold. A font picker whose lines were all
    // emptied by an edit goes back to what it showed after the last New or Open.
    void follow(const SkinChange &change);
    void showPicture();

signals:
    void loadPictureClicked();    // "Загрузить..."
    void savePictureClicked();    // "Сохранить..."
    void clearPictureClicked();   // "Очистить"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addLabel(int line, QWidget *group, QPoint at);
    void addLockMark(int line);
    void showLocks();
    void buildColourGroups();
    void buildFontGroup();
    void buildPictureGroup();
    void showFontLines(int number, bool wholeSkin);

    SkinSession &m_session;
    Dialogs &m_dialogs;
    std::array<OfficeColorButton *, 45> m_colorPickers {};   // by line, 1 to 44
    std::array<QLabel *, 59> m_settingLabels {};              // by line
    std::array<QLabel *, 45> m_lockMarks {};                  // by colour line
    std::array<FontComboBox *, 10> m_fontPickers {};
    std::array<QString, 10> m_startFaces;   // what the font pickers showed after New or Open
    ImagePanel *m_imagePanel = nullptr;
    QLabel *m_pictureLabel = nullptr;
};

} // namespace vsc
