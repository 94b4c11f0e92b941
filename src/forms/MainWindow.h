#pragma once

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QDialog;
class QStatusBar;

namespace vsc {

class ClientArea;
class CompareCommand;
class DesignCommands;
class Dialogs;
class DocumentCommands;
class GuideWindow;
class LivePreview;
class PreviewViews;
class ReadabilityTable;
class ReadabilityWarnings;
class RecoveryOffer;
class SettingMarks;
class SettingsArea;
class SkinSession;
class UnsavedWork;
struct SkinChange;

// The main window: it builds the menus and the status bar and connects the rooms that do the
// work. The session holds the skin; the settings area, the live preview, the readability
// warnings and the preview views follow it; the document and design commands change it.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // skinsFolder holds "Skins" (the folder beside the executable, or the user's); it ends with "/".
    MainWindow(Dialogs &dialogs, const QString &skinsFolder, QWidget *parent = nullptr);
    ~MainWindow() override;

    SkinSession &session() const { return *m_session; }
    UnsavedWork &unsavedWork() const { return *m_unsavedWork; }
    SettingsArea &settings() const { return *m_settings; }
    LivePreview &preview() const { return *m_preview; }
    ReadabilityWarnings &readability() const { return *m_readability; }
    // "Читаемость для всех".
    ReadabilityTable &readabilityTable() const { return *m_readabilityTable; }
    SettingMarks &settingMarks() const { return *m_settingMarks; }
    PreviewViews &views() const { return *m_views; }
    DocumentCommands &documentCommands() const { return *m_documentCommands; }
    DesignCommands &designCommands() const { return *m_designCommands; }
    CompareCommand &compareCommand() const { return *m_compareCommand; }
    RecoveryOffer &recoveryOffer() const { return *m_recoveryOffer; }
    ClientArea &clientArea() const { return *m_client; }
    Dialogs &dialogs() const { return m_dialogs; }

    // The two dialogs shown modally by "Создать скин" and "О программе". Each is made by its
    // maker when it is first needed and then kept, only hidden between showings, so the skin
    // information dialog keeps what was typed in it. A maker gives the dialog a parent that
    // outlives it.
    using DialogMaker = std::function<QDialog *()>;
    void setSkinInfoDialog(DialogMaker make);
    void setAboutBox(DialogMaker make);
    // The dialog, made now if it was not yet; null without a maker.
    QDialog *skinInfoDialog();
    QDialog *aboutBox();
    // The folders "Руководство" looks for the guide in, in order (GuideWindow::guideFolders).
    void setGuideFolders(const QStringList &folders);
    // The guide's window once "Руководство" has shown it; null before.
    GuideWindow *guideWindow() const { return m_guideWindow; }

    void buildPackage();
    void showAbout();
    // "Руководство": the user guide in a window of its own, or an error box naming the
    // folders it was looked for in when none holds it.
    void showGuide();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void connectRooms();
    void watchSettings();
    void follow(const SkinChange &change);
    void showSkinFileName();
    void showPicture();
    void updateEditItems();

    Dialogs &m_dialogs;
    std::unique_ptr<SkinSession> m_session;
    ClientArea *m_client = nullptr;
    UnsavedWork *m_unsavedWork = nullptr;
    SettingsArea *m_settings = nullptr;
    LivePreview *m_preview = nullptr;
    QStatusBar *m_statusBar = nullptr;
    ReadabilityWarnings *m_readability = nullptr;
    ReadabilityTable *m_readabilityTable = nullptr;
    SettingMarks *m_settingMarks = nullptr;
    PreviewViews *m_views = nullptr;
    DocumentCommands *m_documentCommands = nullptr;
    DesignCommands *m_designCommands = nullptr;
    CompareCommand *m_compareCommand = nullptr;
    RecoveryOffer *m_recoveryOffer = nullptr;

    QAction *m_undoItem = nullptr;
    QAction *m_redoItem = nullptr;
    QAction *m_fixAllItem = nullptr;
    QAction *m_rollImagesItem = nullptr;   // N10
    QAction *m_itemFrameItem = nullptr;    // N9

    // A dialog made on first use.
    struct LazyDialog
    {
        DialogMaker make;
        QDialog *dialog = nullptr;
        QDialog *get();
    };
    LazyDialog m_skinInfo;
    LazyDialog m_about;
    QStringList m_guideFolders;
    GuideWindow *m_guideWindow = nullptr;
};

} // namespace vsc
