#include "MainWindow.h"

#include "DeviceFont.h"
#include "Dialogs.h"
#include "EditorSettings.h"
#include "ErrorReport.h"
#include "FileIo.h"
#include "FontComboBox.h"
#include "GuideWindow.h"
#include "ImagePanel.h"
#include "MessageBar.h"
#include "OfficeColorButton.h"
#include "PlatformError.h"
#include "PreviewBinding.h"
#include "PreviewInteractions.h"
#include "PreviewScene.h"
#include "PreviewToolBar.h"
#include "Readability.h"
#include "ReadabilityWarnings.h"
#include "SavedPreview.h"
#include "SchemeImport.h"
#include "SeedSkinDialog.h"
#include "SettingMarks.h"
#include "SkinSlots.h"
#include "VisionLayer.h"
#include "XPPopupMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QDir>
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
#include <QStringList>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <any>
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

// The last part of a path, whichever separator it uses.
QString fileNamePart(const QString &path)
{
    const qsizetype cut = std::max({path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')),
                                    path.lastIndexOf(QLatin1Char(':'))});
    return path.mid(cut + 1);
}

// The picture's kind as the recovery names it, and the picture read back from its file form.
QByteArray pictureKindName(Picture::Kind kind)
{
    switch (kind) {
    case Picture::Kind::Bitmap: return QByteArrayLiteral("bitmap");
    case Picture::Kind::Icon: return QByteArrayLiteral("icon");
    case Picture::Kind::Metafile: return QByteArrayLiteral("metafile");
    case Picture::Kind::Empty: break;
    }
    return QByteArrayLiteral("empty");
}

Picture pictureFromRecovery(const QByteArray &kind, const QByteArray &bytes)
{
    if (kind == "bitmap")
        return Picture::fromBitmapBytes(bytes);
    if (kind == "icon")
        return Picture::fromIconBytes(bytes);
    if (kind == "metafile")
        return Picture::fromMetafileBytes(bytes);
    return Picture();
}

// The time a recovery's work stood so, as the bar shows it.
QString recoveryTime(const QDateTime &written)
{
    return written.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// How long after a change the unsaved work is written: changes closer together are written once.
constexpr int RecoveryDelayMs = 500;

// Whether two recoveries hold the same work, whenever it was written.
bool sameWork(const Recovery &a, const Recovery &b)
{
    return a.document == b.document && a.skinFileName == b.skinFileName && a.pictureKind == b.pictureKind
           && a.picture == b.picture;
}

FileDialogOptions schemeFileOptions()
{
    FileDialogOptions options;
    options.filterText = QStringLiteral("Схемы оформления (*.colors *.css *.theme)");
    options.filterPattern = QStringLiteral("*.colors *.css *.theme");
    return options;
}

// What an import changed beyond the scheme's own colours, for the author to look at; empty
// when it changed nothing else.
QString importReport(const SchemeImport &imported)
{
    QStringList lines;
    const auto label = [](int line) {
        return QStringLiteral("«%1»").arg(QString::fromUtf8(skinSlot(line).label).trimmed());
    };
    if (!imported.adjusted.empty()) {
        lines << QStringLiteral("Исправлен контраст:");
        for (const ContrastAdjustment &a : imported.adjusted) {
            lines << QStringLiteral("%1: %2 → %3 (%4 → %5)")
                         .arg(label(a.line), skinColourText(a.beforeRgb), skinColourText(a.afterRgb),
                              contrastText(a.ratioBefore), contrastText(a.ratioAfter));
        }
    }
    if (!imported.generatedLines.empty()) {
        QStringList labels;
        for (int line : imported.generatedLines)
            labels << label(line);
        lines << QStringLiteral("Нет в схеме, цвет по акценту схемы: %1.").arg(labels.join(QStringLiteral(", ")));
    }
    for (const SchemeNote &note : imported.leftOut)
        lines << QStringLiteral("Строка %1 схемы: %2.").arg(note.line).arg(note.message);
    return lines.join(QLatin1Char('\n'));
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

// The colour line at which a refresh pass over the document stops, or -1.
int passStopLine(const SkinDocument &document)
{
    int count = 0;
    const PreviewBinding::Target *pass = PreviewBinding::passTargets(&count);
    for (const PreviewBinding::Target *target = pass; target != pass + count; ++target) {
        if (target->element != PreviewBinding::Element::FontFace && !tryParseColor(document.line(target->line)))
            return target->line;
    }
    return -1;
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
    return fontForScreen(font);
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
    setFont(fontForScreen(windowFont));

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
    // The labels under the tool panel show its font colour while they follow its font: the
    // same followers the marks outline for the panel's font colour.
    m_readability = new ReadabilityWarnings(
        m_document, [this](int line) { return m_settingLabels[size_t(line)]; },
        [this] {
            return !m_scene->fontFollowers(PreviewScene::FontTarget::ToolPanel, PreviewScene::FontPart::Color)
                        .isEmpty();
        },
        m_statusBar, this);
    connect(m_readability, &ReadabilityWarnings::changeChosen, this, [this](const ColourChange &change) {
        applyColourChanges({{change.line, change.after}});
    });
    connect(m_readability, &ReadabilityWarnings::findingsChanged, this, &MainWindow::updateEditItems);
    updateEditItems();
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
        // Setting the pickers from the document (New, Open) changes line after line: the
        // warnings follow once all are set.
        if (!m_settingPickers)
            m_readability->update();
        noteUnsavedChange();
        showSavedDifferences();
    });

    m_recoveryTimer = new QTimer(this);
    m_recoveryTimer->setObjectName(QStringLiteral("RecoveryTimer"));
    m_recoveryTimer->setSingleShot(true);
    m_recoveryTimer->setInterval(RecoveryDelayMs);
    connect(m_recoveryTimer, &QTimer::timeout, this, &MainWindow::keepUnsavedWork);

    // The bar above the settings that offers back unsaved work; out of the way until then.
    m_messageArea = new QToolBar(this);
    m_messageArea->setObjectName(QStringLiteral("MessageArea"));
    m_messageArea->setMovable(false);
    m_messageArea->setFloatable(false);
    m_messageArea->toggleViewAction()->setVisible(false);
    m_messageBar = new MessageBar(m_messageArea);
    m_messageBar->setObjectName(QStringLiteral("RecoveryBar"));
    m_messageArea->addWidget(m_messageBar);
    addToolBar(Qt::TopToolBarArea, m_messageArea);
    m_messageArea->hide();
    connect(m_messageBar, &MessageBar::buttonPressed, this, [this](const QString &name) {
        if (name == QLatin1String("RestoreRecovery"))
            restoreOfferedRecovery();
        else if (name == QLatin1String("DeleteRecovery"))
            deleteOfferedRecovery();
        else
            offeredRecoveryDone();
    });

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setAcceptDrops(true);

    // Window creation.
    m_skinFileName = kNewSkinFileName;
    showSkinFileName();
    makeFolder(QStringLiteral("Skins"));
    makeFolder(QStringLiteral("Skins/NewSkin"));
    m_savedState = currentRecovery();
    rememberShownFonts();
}

MainWindow::~MainWindow()
{
    // A change younger than the timer's delay is kept as the editor ends.
    if (m_recoveryTimer->isActive()) {
        m_recoveryFailureShown = true;   // no box while the window goes
        keepUnsavedWork();
    }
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
    buildRecentMenu(skin);
    addItem(skin, "save1", QStringLiteral("Сохранить..."), QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::saveSkin);
    skin->addSeparator();
    addItem(skin, "fromColour1", QStringLiteral("Создать по цвету..."), {}, &MainWindow::createFromColour);
    addItem(skin, "importScheme1", QStringLiteral("Импорт схемы..."), {}, &MainWindow::importScheme);
    skin->addSeparator();
    addItem(skin, "Build1", QStringLiteral("Создать скин"), QKeySequence(Qt::CTRL | Qt::Key_B), &MainWindow::buildPackage);
    skin->addSeparator();
    addItem(skin, "exit1", QStringLiteral("Выход"), QKeySequence(Qt::Key_Escape), &MainWindow::exitProgram);

    QMenu *edit = bar->addMenu(QStringLiteral("Правка"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    m_undoItem = addItem(edit, "undo1", QStringLiteral("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z), &MainWindow::undo);
    m_redoItem = addItem(edit, "redo1", QStringLiteral("Повторить"), {}, &MainWindow::redo);
    m_redoItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addSeparator();
    m_fixAllItem = addItem(edit, "fixContrast1", QStringLiteral("Исправить весь контраст"), {}, &MainWindow::fixAllContrast);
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
    addItem(help, "guide1", QStringLiteral("Руководство"), QKeySequence(Qt::Key_F1), &MainWindow::showGuide);
    addItem(help, "about1", QStringLiteral("О программе"), {}, &MainWindow::showAbout);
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
        const ReplacementStep step{*this};
        m_skinFileName = kNewSkinFileName;
        m_skinFile.clear();
        showSkinFileName();
        makeFolder(QStringLiteral("Skins/NewSkin"));
        m_pictureLabel->clear();
        m_background = Picture();
        showPicture();
        m_document = SkinDocument::defaults();
        rememberSaved();
        // The new skin counts as saved, whatever the pickers then do with it.
        const MarkSaved saved{*this};
        setColorPickersFromDocument();
        for (FontComboBox *picker : m_fontPickers)
            picker->setFontName(QStringLiteral("Tahoma"));
        // Without the refresh, what the pickers did to the preview stays: it goes back to its start.
        if (!m_refreshOn)
            m_binding->restoreStart();
        rememberShownFonts();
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
    SkinDocument opened;
    try {
        opened.loadFromFile(path);
    } catch (const PlatformError &) {
        m_skinFileName = path;   // an Open that reads nothing still takes the name, as it did
        throw;
    }
    const ReplacementStep step{*this};
    m_skinFileName = path;
    m_document = std::move(opened);
    rememberSaved();
    m_skinFile = m_skinFileName;
    rememberRecentSkin();
    // What was opened counts as saved, whatever the pickers then do with it.
    const MarkSaved saved{*this};
    showSkinFileName();
    m_refreshOn = true;
    wakeRefresh();   // also when the file held what the document had: its fonts come with the pass
    try {
        setColorPickersFromDocument();
    } catch (...) {
        // A colour line that does not convert keeps only its own picker from showing the file.
        setFontPickersFromDocument();
        throw;
    }
    setFontPickersFromDocument();
}

void MainWindow::saveSkin()
{
    runHandler(m_dialogs, this, [this] {
        // Only Save adds the extension: Open takes an existing file without one by its name.
        FileDialogOptions options = skinFileOptions();
        options.defaultSuffix = skinSuffix();
        // The skin's own file, once it has one, rather than another skin's file chosen last.
        options.offeredPath = m_skinFile;
        const std::optional<QString> path = m_dialogs.saveFile(this, QStringLiteral("JvSaveDialog1"), options);
        if (!path)
            return;
        m_skinFileName = *path;
        m_document.saveToFile(m_skinFileName);
        m_skinFile = m_skinFileName;
        markAllSaved();
        rememberRecentSkin();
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
            m_dialogs.showError(this, QStringLiteral("Руководство не найдено. Файл %1 ищется в папках:\n")
                                          .arg(GuideWindow::fileName())
                                      + m_guideFolders.join(QLatin1Char('\n')));
            return;
        }
        m_guideWindow = new GuideWindow(path, this);
    }
    m_guideWindow->show();
    m_guideWindow->raise();
    m_guideWindow->activateWindow();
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
    m_pictureLabel->setText(fileNamePart(path));
    noteUnsavedChange();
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
        // The picture counts as saved; the document may still not be.
        if (!m_background.isEmpty()) {
            m_savedState.pictureKind = pictureKindName(m_background.kind());
            m_savedState.picture = m_background.fileBytes();
            noteUnsavedChange();
        }
    });
}

void MainWindow::clearPicture()
{
    m_background = Picture();
    showPicture();
    noteUnsavedChange();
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
    // sleep until something wakes the refresh again. One that changed it may have given the
    // labels under the tool panel a font of their own.
    if (!changed)
        m_updateTimer->stop();
    else
        m_readability->update();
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
        // A face of their own ends the labels' following of the tool panel's font.
        m_readability->update();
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

    // Every picker shows its line; one whose line does not convert keeps what it showed, and
    // the first failure is reported once all are set.
    std::exception_ptr failure;
    for (int line : colourLinesByPicker()) {
        const QStringView text = m_document.line(line);
        const std::optional<ColorValue> value = tryParseColor(text);
        if (!value) {
            if (!failure) {
                // The refresh meets the same line next; it need not say so a second time.
                m_reportedLine = line;
                m_reportedText = text.toString();
                failure = std::make_exception_ptr(PlatformError::invalidInteger(text));
            }
            continue;
        }
        m_colorPickers[size_t(line)]->setColor(*value);
        if (m_pickerFailure && !failure)
            failure = m_pickerFailure;
        m_pickerFailure = nullptr;
    }
    m_readability->update();
    if (failure) {
        // The pass may stop at another line with the same text (a short file lacks them all):
        // the same message need not come twice either.
        const int stop = passStopLine(m_document);
        if (stop >= 0 && m_document.line(stop) == m_reportedText)
            m_reportedLine = stop;
        std::rethrow_exception(failure);
    }
}

void MainWindow::setFontPickersFromDocument()
{
    for (int number = 1; number <= 10; ++number)
        setFontPickerFromDocument(number);
    rememberShownFonts();
}

void MainWindow::rememberShownFonts()
{
    for (size_t i = 0; i < m_fontPickers.size(); ++i)
        m_startFaces[i] = m_fontPickers[i]->fontName();
    m_startFonts = m_scene->fontState();
}

void MainWindow::setFontPickerFromDocument(int number)
{
    for (int line : fontLinesOf(number))
        m_fontPickers[size_t(number - 1)]->setFontName(m_document.lineText(line));
}

void MainWindow::undo()
{
    runHandler(m_dialogs, this, [this] {
        const std::vector<int> lines = m_history.undo(m_document);
        if (const auto *companion = std::any_cast<DocumentCompanion>(&m_history.beside()))
            setCompanion(*companion);
        showRestoredLines(lines);
    });
}

void MainWindow::redo()
{
    runHandler(m_dialogs, this, [this] {
        const std::vector<int> lines = m_history.redo(m_document);
        if (const auto *companion = std::any_cast<DocumentCompanion>(&m_history.beside()))
            setCompanion(*companion);
        showRestoredLines(lines);
    });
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
                restoreEmptyFontLine(line);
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
    m_readability->update();
}

void MainWindow::importScheme()
{
    runHandler(m_dialogs, this, [this] {
        const std::optional<QString> path = m_dialogs.openFile(this, QStringLiteral("SchemeOpenDialog"),
                                                               schemeFileOptions());
        if (path)
            applySchemeFile(*path);
    });
}

void MainWindow::importSchemeFile(const QString &path)
{
    runHandler(m_dialogs, this, [this, &path] { applySchemeFile(path); });
}

void MainWindow::applySchemeFile(const QString &path)
{
    ColourScheme scheme;
    try {
        scheme = readColourSchemeFile(path);
    } catch (const SchemeError &e) {
        const QString where = e.line() > 0 ? QStringLiteral("%1:%2").arg(schemeFileOf(path)).arg(e.line())
                                           : schemeFileOf(path);
        throw PlatformError(QStringLiteral("Схема оформления не импортирована.\n%1: %2").arg(where, e.message()));
    }
    const SchemeImport imported = importColourScheme(scheme, m_document);
    std::vector<EditHistory::LineText> texts;
    for (int line = 0; line < imported.document.lineCount(); ++line)
        texts.push_back({line, imported.document.wholeLine(line).toString()});
    showRestoredLines(m_history.write(m_document, texts));
    m_refreshOn = true;
    wakeRefresh();
    const QString report = importReport(imported);
    if (!report.isEmpty())
        m_dialogs.showMessage(this, QStringLiteral("Схема «%1» импортирована.\n\n%2").arg(scheme.name, report));
}

void MainWindow::restoreEmptyFontLine(int line)
{
    if (!m_document.line(line).isEmpty())
        return;
    // Setting a picker or the preview from an empty line changes nothing, as at Open: they go
    // back to what they showed once the history began.
    const int number = pickerNumber(skinSlot(line));
    bool pickerEmpty = true;
    for (int pickerLine : fontLinesOf(number))
        pickerEmpty = pickerEmpty && m_document.line(pickerLine).isEmpty();
    FontComboBox *picker = m_fontPickers[size_t(number - 1)];
    if (pickerEmpty && picker->fontName() != m_startFaces[size_t(number - 1)]) {
        if (m_startFaces[size_t(number - 1)].isEmpty())
            picker->setCurrentIndex(-1);
        else
            picker->setFontName(m_startFaces[size_t(number - 1)]);
    }

    QVector<PreviewScene::FontTarget> targets;
    int count = 0;
    const PreviewBinding::Target *pass = PreviewBinding::passTargets(&count);
    for (const PreviewBinding::Target *target = pass; target != pass + count; ++target) {
        if (target->line == line && target->element == PreviewBinding::Element::FontFace)
            targets << PreviewScene::FontTarget(target->role);
    }
    m_scene->restoreFonts(m_startFonts, targets);
}

void MainWindow::updateEditItems()
{
    m_undoItem->setEnabled(m_history.canUndo());
    m_redoItem->setEnabled(m_history.canRedo());
    m_fixAllItem->setEnabled(m_readability && !m_readability->findings().empty());
}

void MainWindow::applyColourChanges(const std::vector<EditHistory::LineText> &texts)
{
    runHandler(m_dialogs, this, [this, &texts] { showRestoredLines(m_history.write(m_document, texts)); });
}

void MainWindow::fixAllContrast()
{
    runHandler(m_dialogs, this, [this] {
        SkinDocument fixed = m_document;
        const ContrastFixResult result =
            vsc::fixAllContrast(fixed, MinimumReadableContrast, m_readability->labelsFollowPanel());
        std::vector<EditHistory::LineText> texts;
        for (const ColourChange &change : result.changes)
            texts.push_back({change.line, change.after});
        showRestoredLines(m_history.write(m_document, texts));
        if (result.unfixable.empty())
            return;
        QStringList lines;
        for (const ContrastProposal &proposal : result.unfixable) {
            QString text = QStringLiteral("«%1»: ни один цвет не читается на всех фонах сразу.")
                               .arg(QString::fromUtf8(skinSlot(proposal.line).label).trimmed());
            if (proposal.counterpartMove)
                text += QStringLiteral(" Меньше всего нужно изменить «%1»: это предложит меню знака предупреждения.")
                            .arg(QString::fromUtf8(skinSlot(proposal.counterpartMove->line).label).trimmed());
            lines << text;
        }
        m_dialogs.showMessage(this, lines.join(QLatin1Char('\n')));
    });
}

void MainWindow::showDocumentLines(const SkinDocument &shown)
{
    m_document = shown;
    for (int line = FirstColourLine; line <= std::min(LastColourLine, m_document.lineCount() - 1); ++line) {
        // A line that does not convert keeps the preview's colour; the refresh says why.
        if (tryParseColor(m_document.line(line)))
            m_binding->applySlot(line);
    }
}

void MainWindow::showSeedPreview(const SkinDocument &before, const SkinSeed &seed)
{
    SkinDocument shown = before;
    applySkinColours(shown, generateSkinColours(seed));
    showDocumentLines(shown);
}

void MainWindow::createFromColour()
{
    runHandler(m_dialogs, this, [this] {
        const SkinDocument before = m_document;
        // The dialog starts at the skin's own main colour, the tool panel's far end.
        const std::optional<ColorValue> own = tryParseColor(m_document.line(16));
        const std::uint32_t start = countedRgb(16, own.value_or(slotDefaultColor(16)));
        SeedSkinDialog dialog(m_dialogs, m_background, start, this);
        connect(&dialog, &SeedSkinDialog::seedChanged, this,
                [this, &before](const SkinSeed &seed) { showSeedPreview(before, seed); });
        showSeedPreview(before, dialog.seed());
        m_dialogs.execModal(&dialog);
        showDocumentLines(before);
        if (dialog.result() != QDialog::Accepted)
            return;
        const std::array<std::uint32_t, 44> colours = generateSkinColours(dialog.seed());
        std::vector<EditHistory::LineText> texts;
        for (int line = FirstColourLine; line <= LastColourLine; ++line)
            texts.push_back({line, colorToHexText(plainColorValue(colours[size_t(line - FirstColourLine)]))});
        showRestoredLines(m_history.write(m_document, texts));
    });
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
    DropAction action = DropAction::Refuse;
    SchemeFormat format;
    if (info.isDir()) {
        // A GTK theme's folder.
        if (QFileInfo(schemeFileOf(file)).isFile())
            action = DropAction::ImportScheme;
    } else if (info.suffix().compare(skinSuffix(), Qt::CaseInsensitive) == 0)
        action = DropAction::OpenSkin;
    else if (schemeFormatOfFile(file, &format))
        action = DropAction::ImportScheme;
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
        else if (action == DropAction::ImportScheme)
            importSchemeFile(path);
        else
            openPictureFile(path);
    }, Qt::QueuedConnection);
}

MainWindow::DocumentCompanion MainWindow::companion() const
{
    return {m_skinFileName, m_background, m_pictureLabel->text()};
}

void MainWindow::setCompanion(const DocumentCompanion &companion)
{
    m_skinFileName = companion.skinFileName;
    showSkinFileName();
    m_background = companion.background;
    showPicture();
    m_pictureLabel->setText(companion.pictureName);
    noteUnsavedChange();
}

MainWindow::ReplacementStep::~ReplacementStep()
{
    window.m_history.replaced(before, window.m_document, companionBefore, window.companion());
    window.updateEditItems();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_recoveryTimer->isActive())
        keepUnsavedWork();
    QMainWindow::closeEvent(event);
}

void MainWindow::setRecoveryStore(std::unique_ptr<RecoveryStore> store)
{
    m_recoveryStore = std::move(store);
}

Recovery MainWindow::currentRecovery() const
{
    Recovery recovery;
    recovery.skinFileName = m_skinFileName;
    recovery.document = m_document.toFileBytes();
    recovery.pictureKind = pictureKindName(m_background.kind());
    recovery.picture = m_background.fileBytes();
    recovery.pictureName = m_pictureLabel->text();
    return recovery;
}

void MainWindow::noteUnsavedChange()
{
    if (m_recoveryStore && !m_recoveryTimer->isActive())
        m_recoveryTimer->start();
}

void MainWindow::markAllSaved()
{
    m_savedState = currentRecovery();
    m_recoveryTimer->stop();
    if (m_recoveryStore)
        m_recoveryStore->discard();
}

void MainWindow::keepUnsavedWork()
{
    m_recoveryTimer->stop();
    if (!m_recoveryStore)
        return;
    Recovery now = currentRecovery();
    if (sameWork(now, m_savedState)) {
        m_recoveryStore->discard();
        return;
    }
    now.written = QDateTime::currentDateTimeUtc();
    try {
        m_recoveryStore->save(now);
        m_recoveryFailureShown = false;
    } catch (const PlatformError &error) {
        // Said once, not after every change; the editor works on.
        if (!m_recoveryFailureShown) {
            m_recoveryFailureShown = true;
            m_dialogs.showError(this, errorBoxText(error.message()));
        }
    }
}

void MainWindow::offerRecoveries()
{
    if (!m_recoveryStore)
        return;
    for (RecoveryStore::Left &left : m_recoveryStore->takeLeftBehind())
        m_offered.push_back(std::move(left));
    showOfferedRecovery();
}

void MainWindow::showOfferedRecovery()
{
    if (m_offered.empty()) {
        m_messageArea->hide();
        return;
    }
    const RecoveryStore::Left &left = m_offered.front();
    if (left.recovery) {
        m_messageBar->showMessage(
            MessageBar::Kind::Information,
            QStringLiteral("Несохранённый скин «%1» от %2 можно восстановить")
                .arg(fileNamePart(left.recovery->skinFileName), recoveryTime(left.recovery->written)),
            {{QStringLiteral("Восстановить"), QStringLiteral("RestoreRecovery")},
             {QStringLiteral("Удалить"), QStringLiteral("DeleteRecovery")}});
    } else {
        // Kept aside for whoever wants to look at it, and out of the way of the next starts.
        const QString aside = m_recoveryStore->setAside(left);
        m_messageBar->showMessage(
            MessageBar::Kind::Warning,
            QStringLiteral("Несохранённый скин от %1 не читается; файл отложен: %2")
                .arg(recoveryTime(left.modified), QDir::toNativeSeparators(aside.isEmpty() ? left.file : aside)),
            {{QStringLiteral("Закрыть"), QStringLiteral("DismissRecovery")}});
    }
    m_messageArea->show();
}

void MainWindow::restoreOfferedRecovery()
{
    if (m_offered.empty() || !m_offered.front().recovery)
        return;
    runHandler(m_dialogs, this, [this] {
        RecoveryStore::Left &left = m_offered.front();
        const Recovery &recovery = *left.recovery;
        Picture picture;
        try {
            picture = pictureFromRecovery(recovery.pictureKind, recovery.picture);
        } catch (const PlatformError &) {
            // A picture that does not read back is damage like any other.
            left.recovery.reset();
            showOfferedRecovery();
            return;
        }
        std::vector<int> lines;
        {
            const ReplacementStep step{*this};
            setCompanion({recovery.skinFileName, picture, recovery.pictureName});
            m_document = SkinDocument::fromFileBytes(recovery.document);
            for (int line = 0; line < std::max(step.before.lineCount(), m_document.lineCount()); ++line)
                lines.push_back(line);
        }
        m_refreshOn = true;
        wakeRefresh();
        showRestoredLines(lines);
        // The work is this editor's own recovery before the left one goes.
        keepUnsavedWork();
        const QString own = m_recoveryStore->ownFile();
        if (own.isEmpty() ? sameWork(currentRecovery(), m_savedState) : QFileInfo::exists(own))
            m_recoveryStore->remove(left);
        offeredRecoveryDone();
    });
}

void MainWindow::deleteOfferedRecovery()
{
    if (m_offered.empty())
        return;
    m_recoveryStore->remove(m_offered.front());
    offeredRecoveryDone();
}

void MainWindow::offeredRecoveryDone()
{
    m_offered.pop_front();
    showOfferedRecovery();
}

void MainWindow::buildRecentMenu(QMenu *skin)
{
    m_recentMenu = skin->addMenu(QStringLiteral("Недавние"));
    m_recentMenu->setObjectName(QStringLiteral("RecentMenu"));
    // Read when shown: another editor may have opened or saved a skin meanwhile.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    QAction *clear = m_recentMenu->addAction(QStringLiteral("Очистить список"));
    clear->setObjectName(QStringLiteral("clearRecent1"));
}

void MainWindow::fillRecentMenu()
{
    m_recentMenu->clear();
    const QStringList files = m_recentSkins ? m_recentSkins->files() : QStringList();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString file = files.at(i);
        QString caption = QDir::toNativeSeparators(file);
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *action = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        action->setObjectName(QStringLiteral("RecentSkin%1").arg(i + 1));
        action->setData(file);
        connect(action, &QAction::triggered, this, [this, file] { openRecentSkin(file); });
    }
    if (!files.isEmpty())
        m_recentMenu->addSeparator();
    QAction *clear = m_recentMenu->addAction(QStringLiteral("Очистить список"));
    clear->setObjectName(QStringLiteral("clearRecent1"));
    clear->setEnabled(!files.isEmpty());
    connect(clear, &QAction::triggered, this, [this] { m_recentSkins->clear(); });
}

void MainWindow::openRecentSkin(const QString &path)
{
    runHandler(m_dialogs, this, [this, &path] {
        try {
            loadSkinFile(path);
        } catch (const PlatformError &) {
            if (!QFileInfo::exists(path) && m_recentSkins)
                m_recentSkins->remove(path);
            throw;
        }
    });
}

void MainWindow::setRecentSkins(std::unique_ptr<RecentSkins> list)
{
    m_recentSkins = std::move(list);
}

void MainWindow::rememberRecentSkin()
{
    if (m_recentSkins)
        m_recentSkins->add(m_skinFileName);
}

} // namespace vsc
