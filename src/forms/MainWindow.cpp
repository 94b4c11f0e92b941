#include "MainWindow.h"

#include "Dialogs.h"
#include "ErrorReport.h"
#include "FileIo.h"
#include "FontComboBox.h"
#include "ImagePanel.h"
#include "OfficeColorButton.h"
#include "PlatformError.h"
#include "PreviewBinding.h"
#include "PreviewInteractions.h"
#include "PreviewScene.h"
#include "PreviewToolBar.h"
#include "ReadabilityWarnings.h"
#include "SavedPreview.h"
#include "SettingMarks.h"
#include "SkinSlots.h"
#include "VisionLayer.h"
#include "XPPopupMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace vsc {

namespace {

constexpr int ClientWidth = 1027;
constexpr int ClientHeight = 722;
constexpr int ColourRowPitch = 24;
constexpr int FontRowPitch = 44;
constexpr int GroupTitleSpace = 18;
// The saved skin's preview takes the current one's place, which moves right by this much.
constexpr int SideBySideShift = PreviewScene::Width + 8;
constexpr int DifferenceDotSize = 5;

const QString kNewSkinFileName = QStringLiteral("NewSkin.vrk");

// Save adds the skin files' extension, and a dropped file with it opens as a skin.
QString skinSuffix()
{
    return QLatin1String(SkinFileSuffix);
}

FileDialogOptions skinFileOptions()
{
    FileDialogOptions options;
    options.filterText = QStringLiteral("Скин Vorim");
    options.filterPattern = QLatin1String("*.") + skinSuffix();
    return options;
}

FileDialogOptions pictureFileOptions()
{
    FileDialogOptions options;
    options.filterText = QStringLiteral("Точечный рисунок (*.bmp)");
    options.filterPattern = QStringLiteral("*.bmp");
    options.preview = [](const QString &path) -> QPixmap {
        try {
            return QPixmap::fromImage(Picture::loadFromFile(path).image());
        } catch (const std::exception &) {
            return QPixmap();
        }
    };
    return options;
}

// The number at the end of a picker's name: 12 for "JvOfficeColorButton12", 1 for "JvFontComboBox1".
int pickerNumber(const SkinSlot &slot)
{
    const QLatin1String name(slot.picker);
    qsizetype digits = name.size();
    while (digits > 0 && name.at(digits - 1).unicode() >= '0' && name.at(digits - 1).unicode() <= '9')
        --digits;
    return name.mid(digits).toInt();
}

// Colour lines in the order of their pickers' numbers: 1 to 30, 32 to 44, then 31.
const std::vector<int> &colourLinesByPicker()
{
    static const std::vector<int> lines = [] {
        std::vector<int> result;
        for (int line = FirstColourLine; line <= LastColourLine; ++line)
            result.push_back(line);
        std::stable_sort(result.begin(), result.end(), [](int a, int b) {
            return pickerNumber(skinSlot(a)) < pickerNumber(skinSlot(b));
        });
        return result;
    }();
    return lines;
}

// A setting's label sized to its one line of text, as adjustSize sizes a plain label, but
// measured without laying the text out as a paragraph (a fifth of the window's making).
void fitToText(QLabel *label)
{
    const QFontMetrics metrics = label->fontMetrics();
    label->resize(metrics.horizontalAdvance(label->text()), metrics.height());
}

// The lines a font picker writes: picker 1 writes 45 to 49, the others one line each.
std::vector<int> fontLinesOf(int number)
{
    const QString name = QStringLiteral("JvFontComboBox%1").arg(number);
    std::vector<int> lines;
    for (int line = FirstFontLine; line < SkinLineCount; ++line) {
        if (QLatin1String(skinSlot(line).picker) == name)
            lines.push_back(line);
    }
    return lines;
}

struct GroupPlace
{
    const char *caption;
    const char *objectName;
    QRect rect;                 // inside "Цвета"
    std::vector<int> lines;     // colour lines, in row order
};

QFont tahoma8()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    return font;
}

} // namespace

MainWindow::MainWindow(Dialogs &dialogs, const QString &exeFolder, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint)
    , m_dialogs(dialogs)
    , m_exeFolder(exeFolder)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vorim Skin Creator 1.1.02 beta [For 3.1.10 - 4.0 versions]"));
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPointSize(8);
    setFont(windowFont);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);
    qApp->installEventFilter(this);

    buildMenu();
    buildSettings(client);

    m_scene = std::make_unique<PreviewScene>(client);
    m_binding = std::make_unique<PreviewBinding>(m_document, *m_scene);
    m_interactions = std::make_unique<PreviewInteractions>(
        *m_scene, [this](int line) { return m_settingLabels[size_t(line)]; });

    m_statusBar = new QStatusBar(client);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_statusBar->setGeometry(0, ClientHeight - 19, ClientWidth, 19);
    auto *panel0 = new QLabel(m_statusBar);
    panel0->setObjectName(QStringLiteral("StatusPanel0"));
    m_statusBar->addWidget(panel0, 1);

    // Authoring aids: what a setting paints, and text that may be hard to read.
    m_readability = new ReadabilityWarnings(
        m_document, [this](int line) { return m_settingLabels[size_t(line)]; }, m_statusBar, this);
    m_settingMarks = new SettingMarks(*m_scene, client, this);
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        m_settingMarks->watch(m_settingLabels[size_t(line)], line);
        m_settingMarks->watch(m_colorPickers[size_t(line)], line);
        if (QLabel *warning = m_readability->mark(line))
            m_settingMarks->watch(warning, line);
    }
    for (int number = 1; number <= 10; ++number) {
        const int line = fontLinesOf(number).front();
        m_settingMarks->watch(m_settingLabels[size_t(line)], line);
        m_settingMarks->watch(m_fontPickers[size_t(number - 1)], line);
    }

    addVisionLayers();

    m_updateTimer = new QTimer(this);
    m_updateTimer->setObjectName(QStringLiteral("UpdateTimer"));
    m_updateTimer->setInterval(10);
    connect(m_updateTimer, &QTimer::timeout, this, &MainWindow::refreshPreview);
    // Every writer of the document (pickers, New, Open, undo, the package build) wakes the
    // refresh and has the readability warnings follow at once.
    m_document.setChangeListener([this](int) {
        wakeRefresh();
        m_readability->update();
        showSavedDifferences();
    });

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setAcceptDrops(true);

    // Window creation.
    m_skinFileName = kNewSkinFileName;
    showSkinFileName();
    makeFolder(QStringLiteral("Skins"));
    makeFolder(QStringLiteral("Skins/NewSkin"));
}

MainWindow::~MainWindow()
{
    // The marks watch the window's widgets and read the scene: closing the window moves the
    // keyboard focus, which they must not see once the scene is gone.
    delete m_settingMarks;
    m_settingMarks = nullptr;
}

void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    auto addItem = [this](QMenu *menu, const char *name, const QString &caption,
                          const QKeySequence &shortcut, void (MainWindow::*handler)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu *skin = bar->addMenu(QStringLiteral("Скин"));
    skin->setObjectName(QStringLiteral("N1"));
    addItem(skin, "new1", QStringLiteral("Новый"), QKeySequence(Qt::CTRL | Qt::Key_N), &MainWindow::newSkin);
    addItem(skin, "open1", QStringLiteral("Открыть"), QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::openSkin);
    addItem(skin, "save1", QStringLiteral("Сохранить..."), QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::saveSkin);
    skin->addSeparator();
    addItem(skin, "Build1", QStringLiteral("Создать скин"), QKeySequence(Qt::CTRL | Qt::Key_B), &MainWindow::buildPackage);
    skin->addSeparator();
    addItem(skin, "exit1", QStringLiteral("Выход"), QKeySequence(Qt::Key_Escape), &MainWindow::exitProgram);

    QMenu *edit = bar->addMenu(QStringLiteral("Правка"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    m_undoItem = addItem(edit, "undo1", QStringLiteral("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z), &MainWindow::undo);
    m_redoItem = addItem(edit, "redo1", QStringLiteral("Повторить"), {}, &MainWindow::redo);
    m_redoItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    updateEditItems();

    QMenu *preview = bar->addMenu(QStringLiteral("Предпросмотр"));
    preview->setObjectName(QStringLiteral("N8"));
    m_rollImagesItem = addItem(preview, "N10", QStringLiteral("Картинки сворачивания"), {}, &MainWindow::toggleRollImages);
    m_rollImagesItem->setCheckable(true);
    m_rollImagesItem->setChecked(true);
    m_itemFrameItem = addItem(preview, "N9", QStringLiteral("Выделение пункта XP панели рамкой"), {}, &MainWindow::toggleItemFrame);
    m_itemFrameItem->setCheckable(true);
    m_itemFrameItem->setChecked(false);
    buildPreviewViews(preview);

    QMenu *help = bar->addMenu(QStringLiteral("Помощь"));
    help->setObjectName(QStringLiteral("N5"));
    addItem(help, "about1", QStringLiteral("О программе"), QKeySequence(Qt::Key_F1), &MainWindow::showAbout);
}

void MainWindow::buildPreviewViews(QMenu *preview)
{
    buildVisionMenu(preview);
    m_toolBarPictureItem = preview->addAction(QStringLiteral("Показывать фон панели инструментов"));
    m_toolBarPictureItem->setObjectName(QStringLiteral("ToolBarPictureItem"));
    m_toolBarPictureItem->setCheckable(true);
    m_toolBarPictureItem->setChecked(false);
    connect(m_toolBarPictureItem, &QAction::toggled, this, &MainWindow::showPicture);

    m_sideBySideItem = preview->addAction(QStringLiteral("Рядом с сохранённым"));
    m_sideBySideItem->setObjectName(QStringLiteral("SideBySideItem"));
    m_sideBySideItem->setCheckable(true);
    m_sideBySideItem->setChecked(false);
    connect(m_sideBySideItem, &QAction::toggled, this, &MainWindow::setSideBySide);
}

// Made when first shown, so that the window's start does not pay for it.
void MainWindow::buildSavedPreview()
{
    QWidget *client = centralWidget();
    m_savedPreview = new SavedPreview(client, PreviewScene::DefaultLeft);
    for (QWidget *part : {m_savedPreview->scene().groupBox(), m_savedPreview->scene().labelsPanel()}) {
        auto *layer = new VisionLayer(part);
        layer->setVision(m_vision);
        m_visionLayers.push_back(layer);
    }

    QPixmap dot(DifferenceDotSize * 4, DifferenceDotSize * 4);
    dot.fill(Qt::transparent);
    {
        QPainter p(&dot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x00, 0x5A, 0xC8));
        p.drawEllipse(dot.rect());
    }
    dot.setDevicePixelRatio(4);
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        QLabel *label = m_settingLabels[size_t(line)];
        auto *mark = new QLabel(label->parentWidget());
        mark->setObjectName(QStringLiteral("SavedDifference%1").arg(line));
        mark->setPixmap(dot);
        mark->setGeometry(label->x() - DifferenceDotSize - 1, label->geometry().center().y() - DifferenceDotSize / 2,
                          DifferenceDotSize, DifferenceDotSize);
        mark->hide();
        m_differenceMarks[size_t(line)] = mark;
    }
}

void MainWindow::setSideBySide(bool on)
{
    if (m_sideBySide == on)
        return;
    m_sideBySide = on;
    m_sideBySideItem->setChecked(on);
    if (on && !m_savedPreview)
        buildSavedPreview();
    const int shift = on ? SideBySideShift : 0;
    centralWidget()->setFixedSize(ClientWidth + shift, ClientHeight);
    m_statusBar->setGeometry(0, ClientHeight - 19, ClientWidth + shift, 19);
    for (QWidget *part : {m_scene->groupBox(), m_scene->labelsPanel()})
        part->move(PreviewScene::DefaultLeft + shift, part->y());
    if (on)
        m_savedPreview->setDocument(m_savedDocument);
    m_savedPreview->setVisible(on);
    showSavedDifferences();
}

void MainWindow::rememberSaved()
{
    m_savedDocument = m_document;
    if (m_sideBySide)
        m_savedPreview->setDocument(m_savedDocument);
    showSavedDifferences();
}

void MainWindow::showSavedDifferences()
{
    if (!m_savedPreview)
        return;
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        bool differs = false;
        if (m_sideBySide) {
            const QStringView now = m_document.line(line);
            const QStringView saved = m_savedDocument.line(line);
            const std::optional<ColorValue> a = tryParseColor(now);
            const std::optional<ColorValue> b = tryParseColor(saved);
            differs = a && b ? *a != *b : now != saved;
        }
        m_differenceMarks[size_t(line)]->setVisible(differs);
    }
}

void MainWindow::buildVisionMenu(QMenu *preview)
{
    QMenu *menu = preview->addMenu(QStringLiteral("Зрение"));
    menu->setObjectName(QStringLiteral("VisionMenu"));
    auto *group = new QActionGroup(menu);
    const std::pair<Vision, const char *> items[] = {
        {Vision::Normal, "Обычное"},
        {Vision::Protanopia, "Протанопия"},
        {Vision::Deuteranopia, "Дейтеранопия"},
        {Vision::Tritanopia, "Тританопия"},
        {Vision::Achromatopsia, "Ахроматопсия"},
    };
    for (const auto &[vision, caption] : items) {
        QAction *item = menu->addAction(QString::fromUtf8(caption));
        QString name = visionName(vision);
        name[0] = name[0].toUpper();
        item->setObjectName(QStringLiteral("Vision") + name);
        item->setCheckable(true);
        item->setChecked(vision == m_vision);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, vision = vision] { setVision(vision); });
        m_visionItems[size_t(vision)] = item;
    }
}

// The preview, the popup menu and its picture beside the preview are drawn through the
// vision; the settings area is not.
void MainWindow::addVisionLayers()
{
    for (QWidget *widget : {m_scene->groupBox(), m_scene->labelsPanel(),
                            static_cast<QWidget *>(m_scene->popupMenu()), m_settingMarks->menuPicture()}) {
        m_visionLayers.push_back(new VisionLayer(widget));
    }
}

void MainWindow::setVision(Vision vision)
{
    if (m_vision == vision)
        return;
    m_vision = vision;
    m_visionItems[size_t(vision)]->setChecked(true);
    for (VisionLayer *layer : m_visionLayers)
        layer->setVision(vision);
    m_settingMarks->setVision(vision);
}

void MainWindow::buildSettings(QWidget *client)
{
    auto *colours = new QGroupBox(QStringLiteral("Цвета"), client);
    colours->setObjectName(QStringLiteral("GroupBox1"));
    colours->setGeometry(8, 8, 769, 689);
    colours->setFont(tahoma8());

    auto range = [](int from, int to) {
        std::vector<int> lines;
        for (int line = from; line <= to; ++line)
            lines.push_back(line);
        return lines;
    };
    std::vector<int> mainPanel = range(1, 18);
    mainPanel.push_back(31);
    std::vector<int> xpBars = range(19, 28);
    xpBars.insert(xpBars.end(), {32, 33, 41});

    auto height = [](size_t rows) { return GroupTitleSpace + int(rows) * ColourRowPitch + 6; };
    const std::vector<GroupPlace> groups = {
        {"Основная панель", "GroupBox3", QRect(8, 16, 280, height(19)), mainPanel},
        {"Нижняя панель", "GroupBox4", QRect(8, 504, 136, height(2)), {29, 30}},
        {"Шкала прогресса", "GroupBox5", QRect(152, 504, 136, height(2)), {42, 43}},
        {"Прочее", "GroupBox6", QRect(8, 584, 280, height(1)), {44}},
        {"XP панели", "GroupBox7", QRect(296, 16, 233, height(13)), xpBars},
        {"Всплывающее меню", "GroupBox8", QRect(296, 360, 233, height(7)), range(34, 40)},
    };

    for (const GroupPlace &place : groups) {
        auto *group = new QGroupBox(QString::fromUtf8(place.caption), colours);
        group->setObjectName(QLatin1String(place.objectName));
        group->setGeometry(place.rect);
        int y = GroupTitleSpace;
        for (int line : place.lines) {
            const SkinSlot &slot = skinSlot(line);
            auto *label = new QLabel(QString::fromUtf8(slot.label), group);
            label->setObjectName(QLatin1String(slot.labelName));
            fitToText(label);
            label->move(8, y + 4);
            m_settingLabels[size_t(line)] = label;

            auto *picker = new OfficeColorButton(group);
            picker->setObjectName(QLatin1String(slot.picker));
            picker->move(place.rect.width() - 8 - picker->width(), y);
            picker->setColor(parseColor(m_document.line(line)));
            picker->setColorChooser([this](QWidget *parent, const QColor &initial) {
                return m_dialogs.chooseColor(parent, initial);
            });
            connect(picker, &OfficeColorButton::colorChanged, this,
                    [this, line](ColorValue value) { colorPickerChanged(line, value); });
            m_colorPickers[size_t(line)] = picker;
            y += ColourRowPitch;
        }
    }

    auto *fonts = new QGroupBox(QStringLiteral("Шрифты"), colours);
    fonts->setObjectName(QStringLiteral("GroupBox10"));
    fonts->setGeometry(537, 16, 224, GroupTitleSpace + 10 * FontRowPitch + 4);
    for (int number = 1; number <= 10; ++number) {
        const int line = fontLinesOf(number).front();
        const SkinSlot &slot = skinSlot(line);
        const int y = GroupTitleSpace + (number - 1) * FontRowPitch;
        auto *label = new QLabel(QString::fromUtf8(slot.label), fonts);
        label->setObjectName(QLatin1String(slot.labelName));
        fitToText(label);
        label->move(16, y + 2);
        m_settingLabels[size_t(line)] = label;

        auto *picker = new FontComboBox(fonts);
        picker->setObjectName(QLatin1String(slot.picker));
        picker->move(16, y + 18);
        picker->setFontName(m_document.lineText(line));
        connect(picker, &FontComboBox::fontPicked, this,
                [this, number](const QString &face) { fontPickerPicked(number, face); });
        m_fontPickers[size_t(number - 1)] = picker;
    }

    buildPictureGroup(colours);
}

void MainWindow::buildPictureGroup(QGroupBox *colours)
{
    auto *group = new QGroupBox(QStringLiteral("Фон панелей инструментов"), colours);
    group->setObjectName(QStringLiteral("GroupBox9"));
    group->setGeometry(296, 592, 233, 81);

    m_imagePanel = new ImagePanel(m_background, group);
    m_imagePanel->setObjectName(QStringLiteral("ImagePanel"));
    m_imagePanel->setGeometry(16, 20, 201, 22);

    struct ButtonPlace { const char *name; const char *caption; QRect rect; void (MainWindow::*handler)(); };
    const ButtonPlace buttons[] = {
        {"Button1", "Загрузить...", QRect(8, 48, 73, 25), &MainWindow::loadPicture},
        {"Button3", "Сохранить...", QRect(83, 48, 75, 25), &MainWindow::savePicture},
        {"Button2", "Очистить", QRect(160, 48, 67, 25), &MainWindow::clearPicture},
    };
    for (const ButtonPlace &place : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(place.caption), group);
        button->setObjectName(QLatin1String(place.name));
        button->setGeometry(place.rect);
        connect(button, &QPushButton::clicked, this, place.handler);
    }

    // The loaded file's name, just below the picture's group.
    m_pictureLabel = new QLabel(colours);
    m_pictureLabel->setObjectName(QStringLiteral("PictureLabel"));
    m_pictureLabel->setGeometry(304, 674, 225, 14);
}

void MainWindow::showSkinFileName()
{
    auto *panel0 = m_statusBar->findChild<QLabel *>(QStringLiteral("StatusPanel0"));
    panel0->setText(m_skinFileName);
}

void MainWindow::makeFolder(const QString &relative)
{
    createFolder(m_exeFolder + relative);
}

void MainWindow::newSkin()
{
    runHandler(m_dialogs, this, [this] {
        m_skinFileName = kNewSkinFileName;
        showSkinFileName();
        makeFolder(QStringLiteral("Skins/NewSkin"));
        m_pictureLabel->clear();
        m_background = Picture();
        showPicture();
        m_document = SkinDocument::defaults();
        rememberSaved();
        startNewHistory();
        setColorPickersFromDocument();
        for (FontComboBox *picker : m_fontPickers)
            picker->setFontName(QStringLiteral("Tahoma"));
    });
}

void MainWindow::openSkin()
{
    runHandler(m_dialogs, this, [this] {
        const std::optional<QString> path = m_dialogs.openFile(this, QStringLiteral("JvOpenDialog1"),
                                                               skinFileOptions());
        if (path)
            loadSkinFile(*path);
    });
}

void MainWindow::openSkinFile(const QString &path)
{
    runHandler(m_dialogs, this, [this, &path] { loadSkinFile(path); });
}

void MainWindow::loadSkinFile(const QString &path)
{
    m_skinFileName = path;
    m_document.loadFromFile(m_skinFileName);
    rememberSaved();
    startNewHistory();
    showSkinFileName();
    m_refreshOn = true;
    wakeRefresh();   // also when the file held what the document had: its fonts come with the pass
    setColorPickersFromDocument();
    setFontPickersFromDocument();
}

void MainWindow::saveSkin()
{
    runHandler(m_dialogs, this, [this] {
        // Only Save adds the extension: Open takes an existing file without one by its name.
        FileDialogOptions options = skinFileOptions();
        options.defaultSuffix = skinSuffix();
        const std::optional<QString> path = m_dialogs.saveFile(this, QStringLiteral("JvSaveDialog1"), options);
        if (!path)
            return;
        m_skinFileName = *path;
        m_document.saveToFile(m_skinFileName);
        rememberSaved();
        showSkinFileName();
        makeFolder(QStringLiteral("Skins/") + QFileInfo(m_skinFileName).fileName());
    });
}

QDialog *MainWindow::LazyDialog::get()
{
    if (!dialog && make)
        dialog = make();
    return dialog;
}

void MainWindow::setSkinInfoDialog(DialogMaker make)
{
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
    if (QDialog *dialog = skinInfoDialog())
        m_dialogs.execModal(dialog);
}

void MainWindow::exitProgram()
{
    close();
}

void MainWindow::showAbout()
{
    if (QDialog *dialog = aboutBox())
        m_dialogs.execModal(dialog);
}

void MainWindow::toggleRollImages()
{
    m_interactions->setRollImagesShown(m_rollImagesItem->isChecked());
}

void MainWindow::toggleItemFrame()
{
    m_interactions->setItemFrameShown(m_itemFrameItem->isChecked());
}

void MainWindow::loadPicture()
{
    runHandler(m_dialogs, this, [this] {
        const std::optional<QString> path = m_dialogs.openFile(this, QStringLiteral("OpenPictureDialog1"),
                                                               pictureFileOptions());
        if (path)
            loadPictureFile(*path);
    });
}

void MainWindow::openPictureFile(const QString &path)
{
    runHandler(m_dialogs, this, [this, &path] { loadPictureFile(path); });
}

void MainWindow::loadPictureFile(const QString &path)
{
    m_background = Picture::loadFromFile(path);
    showPicture();
    const qsizetype cut = std::max({path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')),
                                    path.lastIndexOf(QLatin1Char(':'))});
    m_pictureLabel->setText(path.mid(cut + 1));
}

void MainWindow::showPicture()
{
    m_imagePanel->update();
    m_scene->toolBar()->setBackground(m_toolBarPictureItem->isChecked() ? m_background.image() : QImage());
}

void MainWindow::savePicture()
{
    runHandler(m_dialogs, this, [this] {
        const std::optional<QString> path = m_dialogs.saveFile(this, QStringLiteral("SavePictureDialog1"),
                                                               pictureFileOptions());
        if (!path)
            return;
        m_background.saveToFile(*path);
    });
}

void MainWindow::clearPicture()
{
    m_background = Picture();
    showPicture();
}

void MainWindow::wakeRefresh()
{
    if (m_refreshOn && !m_updateTimer->isActive())
        m_updateTimer->start();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Esc is the shortcut of "Выход", but while a list is open (a font list, a drop-down or a
    // menu of the preview) it only closes that list. Claiming the key before the shortcut sees
    // it lets it through to the list, wherever the keyboard focus stands (the preview's
    // editable box keeps it in its text).
    if (type == QEvent::ShortcutOverride && QApplication::activePopupWidget()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    // On these events, which reach the client area as they reach the preview, its status bar
    // takes the desktop's font again and its scroll box the window's: the refresh puts the
    // skin's faces back, as it does after an edit.
    if (watched == centralWidget() && (type == QEvent::FontChange || type == QEvent::ApplicationFontChange))
        wakeRefresh();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::refreshPreview()
{
    bool changed = false;
    const int failed = m_binding->applyDocument(&changed);
    // A pass that changed nothing leaves the preview as it was, so the next would do the same:
    // sleep until something wakes the refresh again.
    if (!changed)
        m_updateTimer->stop();
    if (failed < 0) {
        m_reportedLine = -1;
        return;
    }
    const QStringView text = m_document.line(failed);
    if (failed == m_reportedLine && text == m_reportedText)
        return;
    m_reportedLine = failed;
    m_reportedText = text.toString();
    m_dialogs.showError(this, errorBoxText(PlatformError::invalidInteger(text).message()));
}

void MainWindow::colorPickerChanged(int line, ColorValue value)
{
    if (m_restoringLines)
        return;
    auto body = [this, line, value] {
        const QString text = colorToText(value);
        if (m_settingPickers) {
            // Part of New or Open, which start a new history.
            m_document.setLine(line, text);
        } else {
            m_history.write(m_document, {line}, text);
            updateEditItems();
        }
        m_binding->applySlot(line);
    };
    if (!m_settingPickers) {
        runHandler(m_dialogs, this, body);
        return;
    }
    try {
        body();
    } catch (...) {
        m_pickerFailure = std::current_exception();
    }
}

void MainWindow::fontPickerPicked(int number, const QString &face)
{
    runHandler(m_dialogs, this, [this, number, &face] {
        const std::vector<int> lines = fontLinesOf(number);
        m_history.write(m_document, lines, face);
        updateEditItems();
        m_binding->applySlot(lines.front());
    });
}

void MainWindow::setColorPickersFromDocument()
{
    m_settingPickers = true;
    m_pickerFailure = nullptr;
    struct Reset
    {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_settingPickers};

    for (int line : colourLinesByPicker()) {
        const QStringView text = m_document.line(line);
        const std::optional<ColorValue> value = tryParseColor(text);
        if (!value) {
            // The refresh meets the same line next; it need not say so a second time.
            m_reportedLine = line;
            m_reportedText = text.toString();
            throw PlatformError::invalidInteger(text);
        }
        m_colorPickers[size_t(line)]->setColor(*value);
        rethrowPickerFailure();
    }
}

void MainWindow::rethrowPickerFailure()
{
    if (m_pickerFailure) {
        std::exception_ptr failure = m_pickerFailure;
        m_pickerFailure = nullptr;
        std::rethrow_exception(failure);
    }
}

void MainWindow::setFontPickersFromDocument()
{
    for (int number = 1; number <= 10; ++number)
        setFontPickerFromDocument(number);
}

void MainWindow::setFontPickerFromDocument(int number)
{
    for (int line : fontLinesOf(number))
        m_fontPickers[size_t(number - 1)]->setFontName(m_document.lineText(line));
}

void MainWindow::undo()
{
    runHandler(m_dialogs, this, [this] { showRestoredLines(m_history.undo(m_document)); });
}

void MainWindow::redo()
{
    runHandler(m_dialogs, this, [this] { showRestoredLines(m_history.redo(m_document)); });
}

void MainWindow::showRestoredLines(const std::vector<int> &lines)
{
    updateEditItems();
    {
        const QScopedValueRollback<bool> restoring(m_restoringLines, true);
        for (int line : lines) {
            const SkinSlot &slot = skinSlot(line);
            if (slot.kind == SlotKind::Colour) {
                // A text that does not convert leaves the picker as it is; the preview says why.
                if (const std::optional<ColorValue> value = tryParseColor(m_document.line(line)))
                    m_colorPickers[size_t(line)]->setColor(*value);
            } else if (slot.kind == SlotKind::Font) {
                setFontPickerFromDocument(pickerNumber(slot));
            }
        }
    }
    for (int line : lines) {
        if (skinSlot(line).kind == SlotKind::Colour && !tryParseColor(m_document.line(line))) {
            // Reported here; the refresh need not say so a second time.
            m_reportedLine = line;
            m_reportedText = m_document.lineText(line);
        }
        m_binding->applySlot(line);
    }
}

void MainWindow::startNewHistory()
{
    m_history.clear();
    updateEditItems();
}

void MainWindow::updateEditItems()
{
    m_undoItem->setEnabled(m_history.canUndo());
    m_redoItem->setEnabled(m_history.canRedo());
}

MainWindow::DropAction MainWindow::dropActionFor(const QMimeData *data, QString *path)
{
    if (!data || !data->hasUrls())
        return DropAction::Refuse;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return DropAction::Refuse;
    const QString file = urls.front().toLocalFile();
    const QFileInfo info(file);
    if (info.isDir())
        return DropAction::Refuse;

    DropAction action = DropAction::Refuse;
    if (info.suffix().compare(skinSuffix(), Qt::CaseInsensitive) == 0)
        action = DropAction::OpenSkin;
    else if (Picture::kindOfFile(file) != Picture::Kind::Empty)
        action = DropAction::LoadPicture;
    if (action != DropAction::Refuse && path)
        *path = file;
    return action;
}

namespace {

// The file is only read, so a drop is taken as a copy; a source that offers no copy is refused.
void acceptAsCopy(QDropEvent *event, MainWindow::DropAction action)
{
    if (action == MainWindow::DropAction::Refuse || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    acceptAsCopy(event, dropActionFor(event->mimeData()));
}

void MainWindow::dragMoveEvent(QDragMoveEvent *event)
{
    acceptAsCopy(event, dropActionFor(event->mimeData()));
}

void MainWindow::dropEvent(QDropEvent *event)
{
    QString path;
    const DropAction action = dropActionFor(event->mimeData(), &path);
    acceptAsCopy(event, action);
    if (!event->isAccepted())
        return;
    // Done once the drop is over, so that an error box does not keep the program the file
    // came from waiting for the drop to end.
    QMetaObject::invokeMethod(this, [this, action, path] {
        if (action == DropAction::OpenSkin)
            openSkinFile(path);
        else
            openPictureFile(path);
    }, Qt::QueuedConnection);
}

} // namespace vsc
