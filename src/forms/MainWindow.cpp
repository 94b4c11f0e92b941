/*
 * Builds the editor's window: the session that holds the skin, the client area with its settings
 * and live preview, the authoring aids and the command objects, then the menus and the signal
 * connections. Every document change from the session reaches follow, which passes it to the
 * settings, the preview, the readability checks and the views in that order. An event filter on
 * the whole application keeps Esc for an open popup. Closing the window first keeps any pending
 * unsaved work. The package dialog, the about box and the guide window are made only when first
 * shown.
 */
#include "MainWindow.h"

#include "ClientArea.h"
#include "CompareCommand.h"
#include "DesignCommands.h"
#include "DeviceFont.h"
#include "Dialogs.h"
#include "DocumentCommands.h"
#include "ErrorReport.h"
#include "FileDrop.h"
#include "FontComboBox.h"
#include "GuideWindow.h"
#include "LivePreview.h"
#include "OfficeColorButton.h"
#include "PreviewInteractions.h"
#include "PreviewViews.h"
#include "ReadabilityTable.h"
#include "ReadabilityWarnings.h"
#include "RecoveryOffer.h"
#include "SettingMarks.h"
#include "SettingsArea.h"
#include "SkinSession.h"
#include "SkinSlots.h"
#include "UnsavedWork.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>

namespace vsc {

namespace {

// How long the status bar says that unsaved work could not be kept.
constexpr int KeepFailedShownMs = 30000;

} // namespace

// A title, system menu, minimize and close button are asked for, with no maximize button; with the
// fixed size constraint set below, the window keeps the size its layout needs.
MainWindow::MainWindow(Dialogs &dialogs, const QString &skinsFolder, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint)
    , m_dialogs(dialogs)
    , m_session(std::make_unique<SkinSession>(skinsFolder))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vorim Skin Creator 1.1.02 beta [For 3.1.10 - 4.0 versions]"));
    // The window's font is set before any child is made, so each child created below inherits the
    // adapted font.
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPointSize(8);
    setFont(fontForScreen(windowFont));

    // The client area comes first because the settings, the preview and the status bar are built
    // inside it.
    m_client = new ClientArea(this);
    setCentralWidget(m_client);
    QWidget *client = m_client;

    // The settings area is built before the preview, whose label callback reaches it through
    // m_settings; the lambda captures this and reads the member only when it is called.
    m_settings = new SettingsArea(*m_session, m_dialogs, m_client->settingsHolder());
    m_preview = new LivePreview(*m_session, m_dialogs, client,
                                [this](int line) { return m_settings->settingLabel(line); });
    m_client->setPreviewParts({m_preview->scene().groupBox(), m_preview->scene().labelsPanel()});

    // The status bar is the client area's, not the one QMainWindow would make.
    m_statusBar = m_client->statusBar();
    // showSkinFileName finds this panel again by its object name, so the name must stay as it is.
    auto *panel0 = new QLabel(m_statusBar);
    panel0->setObjectName(QStringLiteral("StatusPanel0"));
    m_statusBar->addWidget(panel0, 1);

    // Authoring aids: what a setting paints, and text that may be hard to read. The labels
    // under the tool panel show its font colour while they follow its font: the same
    // followers the marks outline for the panel's font colour.
    const PreviewScene &scene = m_preview->scene();
    // The last callback asks the scene each time it is called: labels count as following the tool
    // panel while the panel's font colour has any follower.
    m_readability = new ReadabilityWarnings(
        m_session->document(), [this](int line) { return m_settings->settingLabel(line); },
        [&scene] {
            return !scene.fontFollowers(PreviewScene::FontTarget::ToolPanel, PreviewScene::FontPart::Color).isEmpty();
        },
        m_statusBar, client);
    // The table asks m_readability lazily, so it must be made after the warnings.
    m_readabilityTable = new ReadabilityTable(m_session->document(), [this] { return m_readability->labelsFollowPanel(); },
                                              this);
    m_settingMarks = new SettingMarks(m_preview->scene(), client, this);
    // watchSettings reads the settings area, the readability marks and the setting marks, so it
    // runs once all three exist.
    watchSettings();

    m_views = new PreviewViews(*m_session, *m_preview, *m_settings, *m_settingMarks, *m_client);
    m_documentCommands = new DocumentCommands(*m_session, m_dialogs, this);
    m_designCommands = new DesignCommands(*m_session, *m_preview, *m_readability, m_dialogs, this);
    m_compareCommand = new CompareCommand(*m_session, m_dialogs, this);
    m_unsavedWork = new UnsavedWork(*m_session, this);
    m_recoveryOffer = new RecoveryOffer(*m_unsavedWork, m_dialogs, m_client->messageArea());

    // buildMenu uses the views, the recovery offer and the command objects, and connectRooms
    // connects to them, so both run after all of them are made.
    buildMenu();
    connectRooms();
    // Installed on the application rather than the window, so ShortcutOverride events sent to
    // popups and other windows reach eventFilter too.
    qApp->installEventFilter(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Run once at start, so the status panel and the Edit items are right before the session sends
    // its first signal.
    showSkinFileName();
    updateEditItems();
}

MainWindow::~MainWindow()
{
    // A change younger than the recovery's delay is kept as the editor ends.
    delete m_unsavedWork;
    // The marks watch the window's widgets and read the scene: closing the window moves the
    // keyboard focus, which they must not see once the scene is gone.
    delete m_settingMarks;
    // The settings and the preview follow the session: they go before it.
    delete takeCentralWidget();
}

void MainWindow::watchSettings()
{
    // Each colour line has its label, picker and lock mark watched; only some lines have a
    // readability mark, and such a mark also gets the lock mark as its leading mark.
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        m_settingMarks->watch(m_settings->settingLabel(line), line);
        m_settingMarks->watch(m_settings->colorPicker(line), line);
        m_settingMarks->watch(m_settings->lockMark(line), line);
        if (QLabel *warning = m_readability->mark(line)) {
            m_settingMarks->watch(warning, line);
            m_readability->setLeadingMark(line, m_settings->lockMark(line));
        }
    }
    // Font settings are numbered 1 to 10, and each spans several lines; the marks key its label
    // and its picker to the first of them.
    for (int number = 1; number <= 10; ++number) {
        const int line = SkinSession::fontLinesOf(number).front();
        m_settingMarks->watch(m_settings->settingLabel(line), line);
        m_settingMarks->watch(m_settings->fontPicker(number), line);
    }
}

void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    // Generic over receiver and handler, so one helper takes member-function pointers and lambdas
    // alike; an empty key sequence leaves the action without a shortcut.
    auto addItem = [this](QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut,
                          auto *room, auto handler) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        // room is the connection's context object: once it is destroyed, the item no longer runs
        // the handler.
        connect(action, &QAction::triggered, room, handler);
        return action;
    };
    DocumentCommands *documents = m_documentCommands;
    DesignCommands *design = m_designCommands;

    QMenu *skin = bar->addMenu(QStringLiteral("Скин"));
    skin->setObjectName(QStringLiteral("N1"));
    addItem(skin, "new1", QStringLiteral("Новый"), QKeySequence(Qt::CTRL | Qt::Key_N), documents, &DocumentCommands::newSkin);
    addItem(skin, "open1", QStringLiteral("Открыть"), QKeySequence(Qt::CTRL | Qt::Key_O), documents, &DocumentCommands::openSkin);
    documents->addRecentMenu(skin);
    m_recoveryOffer->addMenu(skin);
    addItem(skin, "save1", QStringLiteral("Сохранить..."), QKeySequence(Qt::CTRL | Qt::Key_S), documents, &DocumentCommands::saveSkin);
    skin->addSeparator();
    addItem(skin, "fromColour1", QStringLiteral("Создать по цвету..."), {}, design, &DesignCommands::createFromColour);
    addItem(skin, "importScheme1", QStringLiteral("Импорт схемы..."), {}, design, &DesignCommands::importScheme);
    addItem(skin, "compare1", QStringLiteral("Сравнить с..."), {}, m_compareCommand, &CompareCommand::compareWith);
    skin->addSeparator();
    addItem(skin, "Build1", QStringLiteral("Создать скин"), QKeySequence(Qt::CTRL | Qt::Key_B), this, &MainWindow::buildPackage);
    skin->addSeparator();
    // Esc closes the window through this shortcut; eventFilter takes the key first while a popup
    // is open.
    addItem(skin, "exit1", QStringLiteral("Выход"), QKeySequence(Qt::Key_Escape), this, &MainWindow::close);

    QMenu *edit = bar->addMenu(QStringLiteral("Правка"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    // Turns a SkinSession member such as undo into a slot that calls it on the session through
    // runHandler, with the dialogs and this window.
    auto inHandler = [this](void (SkinSession::*command)()) {
        return [this, command] { runHandler(m_dialogs, this, [this, command] { (m_session.get()->*command)(); }); };
    };
    m_undoItem = addItem(edit, "undo1", QStringLiteral("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z), this,
                         inHandler(&SkinSession::undo));
    m_redoItem = addItem(edit, "redo1", QStringLiteral("Повторить"), {}, this, inHandler(&SkinSession::redo));
    // Replaces the empty shortcut given above with both Ctrl+Shift+Z and Ctrl+Y.
    m_redoItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addSeparator();
    m_fixAllItem = addItem(edit, "fixContrast1", QStringLiteral("Исправить весь контраст"), {}, design,
                           &DesignCommands::fixAllContrast);

    QMenu *preview = bar->addMenu(QStringLiteral("Предпросмотр"));
    preview->setObjectName(QStringLiteral("N8"));
    PreviewInteractions &interactions = m_preview->interactions();
    // triggered is sent after a checkable item has toggled, so isChecked gives the new state;
    // interactions is the preview's own object, held by reference.
    m_rollImagesItem = addItem(preview, "N10", QStringLiteral("Картинки сворачивания"), {}, this,
                               [this, &interactions] { interactions.setRollImagesShown(m_rollImagesItem->isChecked()); });
    m_rollImagesItem->setCheckable(true);
    // setChecked sends no triggered signal, so the preview is not told of these starting states
    // here.
    m_rollImagesItem->setChecked(true);
    m_itemFrameItem = addItem(preview, "N9", QStringLiteral("Выделение пункта XP панели рамкой"), {}, this,
                              [this, &interactions] { interactions.setItemFrameShown(m_itemFrameItem->isChecked()); });
    m_itemFrameItem->setCheckable(true);
    m_itemFrameItem->setChecked(false);
    // The views add their own items here, between the frame item and the readability table.
    m_views->addTo(preview);
    addItem(preview, "readabilityTable1", QStringLiteral("Читаемость для всех"), {}, m_readabilityTable,
            &ReadabilityTable::showTable);

    QMenu *help = bar->addMenu(QStringLiteral("Помощь"));
    help->setObjectName(QStringLiteral("N5"));
    addItem(help, "guide1", QStringLiteral("Руководство"), QKeySequence(Qt::Key_F1), this, &MainWindow::showGuide);
    addItem(help, "about1", QStringLiteral("О программе"), {}, this, &MainWindow::showAbout);
}

void MainWindow::connectRooms()
{
    SkinSession *session = m_session.get();
    // documentChanged is the only connection from the session to follow.
    connect(session, &SkinSession::documentChanged, this, &MainWindow::follow);
    connect(session, &SkinSession::stepsChanged, this, &MainWindow::updateEditItems);
    connect(session, &SkinSession::fileNameChanged, this, &MainWindow::showSkinFileName);
    connect(session, &SkinSession::pictureChanged, this, &MainWindow::showPicture);
    connect(session, &SkinSession::savedChanged, m_views, &PreviewViews::showSaved);
    connect(m_views, &PreviewViews::visionChanged, m_readability, &ReadabilityWarnings::setVision);
    connect(m_readabilityTable, &ReadabilityTable::settingChosen, &m_preview->interactions(),
            &PreviewInteractions::locateSetting);
    // A refresh can change the preview's fonts and colours without any edit, so readability and
    // its table are judged again.
    connect(m_preview, &LivePreview::refreshed, m_readability, &ReadabilityWarnings::update);
    connect(m_preview, &LivePreview::refreshed, m_readabilityTable, &ReadabilityTable::follow);
    // Findings can change without a new step in the history, so the fix-all item is updated from
    // here as well as from stepsChanged.
    connect(m_readability, &ReadabilityWarnings::findingsChanged, this, &MainWindow::updateEditItems);
    // The chosen colour changes are written as one call to writeLines, each line with its new
    // text.
    connect(m_readability, &ReadabilityWarnings::changesChosen, this, [this](const std::vector<ColourChange> &changes) {
        std::vector<EditHistory::LineText> texts;
        for (const ColourChange &change : changes)
            texts.push_back({change.line, change.after});
        runHandler(m_dialogs, this, [this, &texts] { m_session->writeLines(texts); });
    });
    // Said once in the status bar, not in a box: the editor works on.
    connect(m_unsavedWork, &UnsavedWork::keepFailed, this,
            [this](const QString &message) { m_statusBar->showMessage(errorBoxText(message), KeepFailedShownMs); });

    connect(m_settings, &SettingsArea::loadPictureClicked, m_documentCommands, &DocumentCommands::loadPicture);
    connect(m_settings, &SettingsArea::savePictureClicked, m_documentCommands, &DocumentCommands::savePicture);
    connect(m_settings, &SettingsArea::clearPictureClicked, m_documentCommands, &DocumentCommands::clearPicture);

    // FileDrop's constructor parents it to the window, so it needs no member and goes with the
    // window.
    auto *drop = new FileDrop(this);
    connect(drop, &FileDrop::skinDropped, m_documentCommands, &DocumentCommands::openSkinFile);
    connect(drop, &FileDrop::pictureDropped, m_documentCommands, &DocumentCommands::openPictureFile);
    connect(drop, &FileDrop::schemeDropped, m_designCommands, &DesignCommands::importSchemeFile);
}

// The one road of a change: the pickers, the preview, then what is judged on both.
void MainWindow::follow(const SkinChange &change)
{
    m_settings->follow(change);
    m_preview->follow(change);
    m_readability->update();
    m_readabilityTable->follow();
    // The views come last, after everything else has taken the change.
    m_views->follow(change);
}

void MainWindow::showSkinFileName()
{
    // findChild looks the panel up by the name set in the constructor; renaming the panel would
    // leave it returning null.
    m_statusBar->findChild<QLabel *>(QStringLiteral("StatusPanel0"))->setText(m_session->skinFileName());
}

void MainWindow::showPicture()
{
    m_settings->showPicture();
    m_views->showPicture();
}

void MainWindow::updateEditItems()
{
    // Called from stepsChanged, from findingsChanged and once from the constructor.
    m_undoItem->setEnabled(m_session->history().canUndo());
    m_redoItem->setEnabled(m_session->history().canRedo());
    m_fixAllItem->setEnabled(m_readability->hasFixableFindings());
}

QDialog *MainWindow::LazyDialog::get()
{
    // The maker runs at most once while it succeeds; a maker that returns null is called again on
    // the next get, and without a maker get always returns null.
    if (!dialog && make)
        dialog = make();
    return dialog;
}

void MainWindow::setSkinInfoDialog(DialogMaker make)
{
    // A new maker forgets any dialog already made without deleting it; that dialog stays with the
    // parent its maker gave it.
    m_skinInfo = {std::move(make), nullptr};
}

void MainWindow::setAboutBox(DialogMaker make)
{
    m_about = {std::move(make), nullptr};
}

QDialog *MainWindow::skinInfoDialog()
{
    return m_skinInfo.get();
}

QDialog *MainWindow::aboutBox()
{
    return m_about.get();
}

void MainWindow::buildPackage()
{
    // Without a maker nothing is shown.
    if (QDialog *dialog = skinInfoDialog())
        m_dialogs.execModal(dialog);
}

void MainWindow::showAbout()
{
    if (QDialog *dialog = aboutBox())
        m_dialogs.execModal(dialog);
}

void MainWindow::setGuideFolders(const QStringList &folders)
{
    m_guideFolders = folders;
}

void MainWindow::showGuide()
{
    // Looked for at each F1 until found, so that a guide installed while the program runs is found.
    if (!m_guideWindow) {
        const QString path = GuideWindow::locate(m_guideFolders);
        if (path.isEmpty()) {
            // The message names the guide's file, then lists each searched folder on a line of its
            // own.
            m_dialogs.showError(this, QStringLiteral("Руководство не найдено. Файл %1 ищется в папках:\n")
                                          .arg(GuideWindow::fileName())
                                      + m_guideFolders.join(QLatin1Char('\n')));
            return;
        }
        // Parented to the main window and kept, so later F1 presses only show it again and search
        // no folders.
        m_guideWindow = new GuideWindow(path, this);
    }
    // show, raise and activateWindow together bring a hidden or covered guide window to the front.
    m_guideWindow->show();
    m_guideWindow->raise();
    m_guideWindow->activateWindow();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Esc is the shortcut of "Выход", but while a list is open (a font list, a drop-down or a
    // menu of the preview) it only closes that list. Claiming the key before the shortcut sees
    // it lets it through to the list, wherever the keyboard focus stands (the preview's
    // editable box keeps it in its text).
    if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Accepting ShortcutOverride makes Qt send Esc as an ordinary key press instead of firing
        // the shortcut, and returning true ends the filtering of this event.
        event->accept();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Pending work is kept at each close request, before the base class handles the event.
    m_unsavedWork->keepPending();
    QMainWindow::closeEvent(event);
}

} // namespace vsc
