#pragma once

#include "ColorText.h"
#include "ColourVision.h"
#include "EditHistory.h"
#include "Picture.h"
#include "SkinDocument.h"

#include <QMainWindow>

#include <array>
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

namespace vsc {

class Dialogs;
class FontComboBox;
class ImagePanel;
class OfficeColorButton;
class PreviewBinding;
class PreviewInteractions;
class PreviewScene;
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

    // Menu commands.
    void newSkin();
    void openSkin();
    // Opens the skin file at path exactly as "Открыть..." does after its dialog.
    void openSkinFile(const QString &path);
    void saveSkin();
    void buildPackage();
    void exitProgram();
    void showAbout();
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
    // "Отменить" and "Повторить": the pickers' changes since the last New or Open.
    void undo();
    void redo();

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
    // or nothing (the drop is refused).
    enum class DropAction { Refuse, OpenSkin, LoadPicture };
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

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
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
    void makeFolder(const QString &relative);

    void colorPickerChanged(int line, ColorValue value);
    void fontPickerPicked(int number, const QString &face);
    // New and Open: every colour picker from its line, then the font pickers.
    void setColorPickersFromDocument();
    void setFontPickersFromDocument();
    void setFontPickerFromDocument(int number);
    // After an undo or redo: the pickers of these lines show their text, then the preview.
    void showRestoredLines(const std::vector<int> &lines);
    void startNewHistory();
    void updateEditItems();
    void rethrowPickerFailure();
    void wakeRefresh();

    Dialogs &m_dialogs;
    const QString m_exeFolder;
    SkinDocument m_document = SkinDocument::defaults();
    QString m_skinFileName;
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

    // While New or Open set the pickers, a failure in a picker's change handler ends the
    // command, as if the handler had failed inside it.
    bool m_settingPickers = false;
    std::exception_ptr m_pickerFailure;

    EditHistory m_history;
    // While an undo or redo sets a picker, its change handler writes nothing: the line
    // already holds the text to show, in its own form.
    bool m_restoringLines = false;
    bool m_refreshOn = false;   // from the first Open that read its file

    // The refresh reports a failing line once, and again only when its text has changed.
    int m_reportedLine = -1;
    QString m_reportedText;
};

} // namespace vsc
