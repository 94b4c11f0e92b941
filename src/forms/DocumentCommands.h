#pragma once

#include <QObject>

class QMenu;
class QWidget;

namespace vsc {

class Dialogs;
class SkinSession;
struct FileDialogOptions;

// The commands of the skin's file and of its toolbar picture, with their dialogs: New, Open
// (of a skin file, a package folder's View.vrk or a package archive),
// "Недавние", Save, and the picture's "Загрузить...", "Сохранить..." and "Очистить". A failure
// shows in the error box and leaves the session as the command left it.
class DocumentCommands : public QObject
{
    Q_OBJECT

public:
    DocumentCommands(SkinSession &session, Dialogs &dialogs, QWidget *window);

    void newSkin();
    void openSkin();
    // Opens the skin file at path exactly as "Открыть" does after its dialog.
    void openSkinFile(const QString &path);
    void saveSkin();

    // "Недавние", added to the menu: read when shown, since another editor may have opened or
    // saved a skin meanwhile.
    QMenu *addRecentMenu(QMenu *skin);
    QMenu *recentMenu() const { return m_recentMenu; }

    void loadPicture();
    // Loads the picture file at path exactly as "Загрузить..." does after its dialog.
    void openPictureFile(const QString &path);
    void savePicture();
    void clearPicture();

    static FileDialogOptions skinFileOptions();
    // Open's: skin files and package archives.
    static FileDialogOptions openFileOptions();
    static FileDialogOptions pictureFileOptions();

private:
    void fillRecentMenu();
    void openRecentSkin(const QString &path);
    void readPictureFile(const QString &path);

    SkinSession &m_session;
    Dialogs &m_dialogs;
    QWidget *m_window;
    QMenu *m_recentMenu = nullptr;
};

} // namespace vsc
