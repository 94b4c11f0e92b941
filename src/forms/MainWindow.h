#pragma once

#include "ColorText.h"
#include "ColourVision.h"
#include "EditHistory.h"
#include "EditorSettings.h"
#include "Picture.h"
#include "RecoveryStore.h"
#include "PreviewScene.h"
#include "SkinDocument.h"
#include "SkinGenerator.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;

namespace vsc {

class Dialogs;
class FontComboBox;
class GuideWindow;
class ImagePanel;
class MessageBar;
class OfficeColorButton;
class PreviewBinding;
class PreviewInteractions;
class ReadabilityWarnings;
class SavedPreview;
class SettingMarks;
class VisionLayer;

// The main window: the settings area with every picker and the toolbar background picture,
// the live preview, the status bar with the skin file name, and the document commands.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // exeFolder is the folder treated as the one beside the executable; it ends with "/".
    MainWindow(Dialogs &dialogs, const QString &exeFolder, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The two dialogs shown modally by Build and About. Each is made by its maker when it is
    // first needed and then kept, only hidden between showings, so the skin information
    // dialog keeps what was typed in it. A maker gives the dialog a parent that outlives it.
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

    // Menu commands.
    void newSkin();
    void openSkin();
    // Opens the skin file at path exactly as "Открыть..." does after its dialog.
    void openSkinFile(const QString &path);
    void saveSkin();
    // "Импорт схемы...": a desktop's colour scheme (KDE, GTK 3, Windows) made into the skin's
    // name and colours, as one undo step; the fonts and the skin's file name stay.
    void importScheme();
    // Imports the scheme at path exactly as "Импорт схемы..." does after its dialog.
    void importSchemeFile(const QString &path);
    void buildPackage();
    void exitProgram();
    void showAbout();
    // "Руководство": the user guide in a window of its own, or an error box naming the
    // folders it was looked for in when none holds it.
    void showGuide();
    void toggleRollImages();
    void toggleItemFrame();
    // "Предпросмотр" → "Зрение": the preview, its menu and its marks as a reader with this
    // vision sees them. The document, the hot spots and the readability warnings keep the
    // real colours.
    Vision vision() const { return m_vision; }
    void setVision(Vision vision);
    // "Предпросмотр" → "Рядом с сохранённым": the skin as last opened, saved or made new,
    // in a second preview to the left of the current one ("Сохранённый"), and a dot beside
    // every colour setting that now differs from it. The window grows to fit and shrinks back.
    bool isSideBySide() const { return m_sideBySide; }
    void setSideBySide(bool on);
    // The second preview, made when first shown; null before.
    SavedPreview *savedPreview() const { return m_savedPreview; }
    const SkinDocument &savedDocument() const { return m_savedDocument; }
    QLabel *differenceMark(int line) const { return m_differenceMarks[size_t(line)]; }
    // "Отменить" and "Повторить": the pickers' changes, New, Open and a restored recovery.
    void undo();
    void redo();
    // "Исправить весь контраст": every setting whose pairs read badly takes the nearest colour
    // that reads, as one step; what no colour can fix is said in a message.
    void fixAllContrast();
    // "Создать по цвету...": the seed dialog, its choices shown in the preview while it is
    // open; "OK" writes the 44 colours as one step, "Отмена" leaves the document as it was.
    void createFromColour();
    // Writes the colour changes as one step, and shows them at once.
    void applyColourChanges(const std::vector<EditHistory::LineText> &texts);

    // Toolbar background picture buttons.
    void loadPicture();   // "Загрузить..."
    void savePicture();   // "Сохранить..."
    void clearPicture();   // "Очистить"
    // Loads the picture file at path exactly as "Загрузить..." does after its dialog.
    void openPictureFile(const QString &path);
    // The picture shown again where it shows: its control, and the preview's tool bar while
    // "Показывать фон панели инструментов" is checked.
    void showPicture();

    // One refresh pass, run by UpdateTimer. The timer runs only while the preview may be
    // behind: from a change of the document (or of the desktop's fonts) until a pass finds
    // nothing to change; none before the first Open.
    void refreshPreview();
    // Whether the preview follows the document, as it does from the first Open that read its
    // file on (whether a pass is due just now is the timer's business).
    bool isRefreshOn() const { return m_refreshOn; }

    // What a drop of this file does: open it as a skin, load it as the toolbar background,
    // import it as a colour scheme, or nothing (the drop is refused).
    enum class DropAction { Refuse, OpenSkin, LoadPicture, ImportScheme };
    static DropAction dropActionFor(const QMimeData *data, QString *path = nullptr);

    const QString &skinFileName() const { return m_skinFileName; }
    SkinDocument &document() { return m_document; }
    const SkinDocument &document() const { return m_document; }
    const Picture &background() const { return m_background; }
    const QString &exeFolder() const { return m_exeFolder; }
    Dialogs &dialogs() const { return m_dialogs; }
    QTimer *updateTimer() const { return m_updateTimer; }
    // "Предпросмотр" → "Показывать фон панели инструментов".
    QAction *toolBarPictureItem() const { return m_toolBarPictureItem; }
    PreviewScene &scene() const { return *m_scene; }
    PreviewBinding &binding() const { return *m_binding; }
    PreviewInteractions &interactions() const { return *m_interactions; }
    OfficeColorButton *colorPicker(int line) const { return m_colorPickers[size_t(line)]; }
    FontComboBox *fontPicker(int number) const { return m_fontPickers[size_t(number - 1)]; }
    QLabel *settingLabel(int line) const { return m_settingLabels[size_t(line)]; }
    SettingMarks &settingMarks() const { return *m_settingMarks; }
    ReadabilityWarnings &readability() const { return *m_readability; }
    const EditHistory &history() const { return m_history; }

    // Unsaved work: while the document, its file name or the picture differ from what was
    // last opened, saved or made new, a recovery is kept in store, written by RecoveryTimer
    // shortly after a change and removed once nothing is unsaved. Without a store nothing is kept.
    void setRecoveryStore(std::unique_ptr<RecoveryStore> store);
    RecoveryStore *recoveryStore() const { return m_recoveryStore.get(); }
    QTimer *recoveryTimer() const { return m_recoveryTimer; }
    // What RecoveryTimer does, at once: keeps the unsaved work, or removes it when there is none.
    void keepUnsavedWork();
    // Offers back, one after another in the bar above the settings, the work that editors no
    // longer running left unsaved, the newest first.
    void offerRecoveries();
    MessageBar *messageBar() const { return m_messageBar; }
    // "Восстановить": the offered work in place of the document, as one undo step.
    void restoreOfferedRecovery();
    // "Удалить": the offered work is deleted.
    void deleteOfferedRecovery();

    // "Недавние": the skins opened or saved last, kept in list from now on (the window owns
    // it). Without one the menu stays empty.
    void setRecentSkins(std::unique_ptr<RecentSkins> list);
    QMenu *recentMenu() const { return m_recentMenu; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // What New, Open and a restored recovery replace beside the document, and what an undo of
    // them puts back.
    struct DocumentCompanion
    {
        QString skinFileName;
        Picture background;
        QString pictureName;
    };
    DocumentCompanion companion() const;
    void setCompanion(const DocumentCompanion &companion);
    // Ends New, Open or a restore, also when a picker failed in it: the document as the
    // command left it is one undo step.
    struct ReplacementStep
    {
        MainWindow &window;
        const SkinDocument before = window.m_document;
        const DocumentCompanion companionBefore = window.companion();
        ~ReplacementStep();
    };
    // Ends New or Open, also when a picker failed in it: what it left counts as saved.
    struct MarkSaved
    {
        MainWindow &window;
        ~MarkSaved() { window.markAllSaved(); }
    };

    Recovery currentRecovery() const;
    void noteUnsavedChange();
    void markAllSaved();
    void showOfferedRecovery();
    void offeredRecoveryDone();

    void buildRecentMenu(QMenu *skin);
    void fillRecentMenu();
    void openRecentSkin(const QString &path);
    void rememberRecentSkin();

    void buildMenu();
    void buildPreviewViews(QMenu *preview);
    void buildVisionMenu(QMenu *preview);
    void addVisionLayers();
    void buildSavedPreview();
    // New, Open and Save: the document as it is now becomes the saved one.
    void rememberSaved();
    void showSavedDifferences();
    void buildSettings(QWidget *client);
    void buildPictureGroup(QGroupBox *colours);
    void showSkinFileName();
    void loadSkinFile(const QString &path);
    void loadPictureFile(const QString &path);
    void applySchemeFile(const QString &path);
    void makeFolder(const QString &relative);

    void colorPickerChanged(int line, ColorValue value);
    void fontPickerPicked(int number, const QString &face);
    // New and Open: every colour picker from its line, then the font pickers.
    void setColorPickersFromDocument();
    void setFontPickersFromDocument();
    void setFontPickerFromDocument(int number);
    // After an undo or redo: the pickers of these lines show their text, then the preview.
    void showRestoredLines(const std::vector<int> &lines);
    // While the seed dialog is open: the document as it was, with the seed's colours.
    void showSeedPreview(const SkinDocument &before, const SkinSeed &seed);
    void showDocumentLines(const SkinDocument &before);
    // An undo or redo that leaves a font line empty or missing: its picker and its preview
    // elements show what they showed when the history began.
    void restoreEmptyFontLine(int line);
    void rememberShownFonts();
    void updateEditItems();
    void wakeRefresh();

    Dialogs &m_dialogs;
    const QString m_exeFolder;
    SkinDocument m_document = SkinDocument::defaults();
    QString m_skinFileName;
    // The file the skin was last read from or written to; empty for a new skin.
    QString m_skinFile;
    Picture m_background = Picture::startingGradient();

    QTimer *m_updateTimer = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QAction *m_rollImagesItem = nullptr;      // N10
    QAction *m_itemFrameItem = nullptr;       // N9
    QAction *m_toolBarPictureItem = nullptr;
    std::array<QAction *, VisionCount> m_visionItems {};   // by vision
    std::vector<VisionLayer *> m_visionLayers;
    Vision m_vision = Vision::Normal;
    QAction *m_sideBySideItem = nullptr;
    bool m_sideBySide = false;
    SkinDocument m_savedDocument = SkinDocument::defaults();
    SavedPreview *m_savedPreview = nullptr;
    std::array<QLabel *, 45> m_differenceMarks {};   // by colour line, made with the preview
    QAction *m_undoItem = nullptr;
    QAction *m_redoItem = nullptr;
    QAction *m_fixAllItem = nullptr;
    ImagePanel *m_imagePanel = nullptr;
    QLabel *m_pictureLabel = nullptr;

    std::array<OfficeColorButton *, 45> m_colorPickers {};   // by line, 1 to 44
    std::array<QLabel *, 59> m_settingLabels {};              // by line
    std::array<FontComboBox *, 10> m_fontPickers {};

    std::unique_ptr<PreviewScene> m_scene;
    std::unique_ptr<PreviewBinding> m_binding;
    std::unique_ptr<PreviewInteractions> m_interactions;
    SettingMarks *m_settingMarks = nullptr;
    ReadabilityWarnings *m_readability = nullptr;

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

    // While New or Open set the pickers, a failure in a picker's change handler is kept and
    // reported once every picker is set, as if the handler had failed inside the command.
    bool m_settingPickers = false;
    std::exception_ptr m_pickerFailure;

    EditHistory m_history;
    // The font pickers' faces and the preview's fonts once New or Open had set the pickers.
    std::array<QString, 10> m_startFaces;
    PreviewScene::FontState m_startFonts;
    // While an undo or redo sets a picker, its change handler writes nothing: the line
    // already holds the text to show, in its own form.
    bool m_restoringLines = false;
    bool m_refreshOn = false;   // from the first Open that read its file

    // Unsaved work, and what counts as saved: the recovery form of the last opened, saved or
    // new state (its time left out).
    std::unique_ptr<RecoveryStore> m_recoveryStore;
    QTimer *m_recoveryTimer = nullptr;
    Recovery m_savedState;
    bool m_recoveryFailureShown = false;
    QToolBar *m_messageArea = nullptr;
    MessageBar *m_messageBar = nullptr;
    std::deque<RecoveryStore::Left> m_offered;   // the one shown first

    QMenu *m_recentMenu = nullptr;
    std::unique_ptr<RecentSkins> m_recentSkins;

    // The refresh reports a failing line once, and again only when its text has changed.
    int m_reportedLine = -1;
    QString m_reportedText;
};

} // namespace vsc
