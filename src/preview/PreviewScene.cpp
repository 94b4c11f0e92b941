/*
 * Builds the preview's widget tree on a window and keeps track of the fonts its elements show. The
 * constructor builds the popup menu first, because the tool bar's print button and the tool panel
 * attach it. It then builds the group box with its container, tool bar, bottom header, tool panel
 * and bars, then the labels panel, and finally records fontState as m_startFonts. m_follows marks
 * elements that copy their container's font through kFollowing; setOwnFont breaks that link and
 * passOnFrom pushes a container's font to its followers. restoreFonts puts a saved state back, and
 * an event filter follows window and desktop font changes.
 */
#include "PreviewScene.h"

#include "ColorValueQt.h"
#include "NavPaneToolPanel.h"
#include "NavPanelHeader.h"
#include "OfficeToolButton.h"
#include "PreviewImages.h"
#include "PreviewLabel.h"
#include "PreviewStatusBar.h"
#include "PreviewToolBar.h"
#include "XPBar.h"
#include "XPContainer.h"
#include "XPMenuPainter.h"
#include "XPPopupMenu.h"
#include "XPProgressBar.h"
#include "XPToolButton.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include <cmath>
#include <tuple>

namespace vsc {

namespace {

using Target = PreviewScene::FontTarget;

// Windows system colours as the skin's colour values hold them.
const ColorValue SystemHighlight = static_cast<ColorValue>(0xFF00000Du);
const ColorValue SystemHotLight = static_cast<ColorValue>(0xFF00001Au);
const ColorValue SystemButtonText = static_cast<ColorValue>(0xFF000012u);

constexpr ColorValue ScrollBoxColor = 0x00FF8000;

// Tool bar layout: 23 x 22 buttons under the bar's 2 px top edge, 8 px separators.
constexpr int ButtonTop = 2;
constexpr int ButtonWidth = 23;
constexpr int ButtonHeight = 22;
constexpr int SeparatorWidth = 8;
constexpr int ComboLeft = 167;

// Office-style hot and pressed looks for the flat tool bar buttons.

ElementFont elementFontOf(const QFont &font, ColorValue color)
{
    // pointSize is non-positive for a pixel-sized font, so pixels convert to points at 96 dpi: 13
    // px gives lround(9.75) = 10 pt. A font with neither size gives 8 points.
    int points = font.pointSize();
    if (points <= 0 && font.pixelSize() > 0)
        points = int(std::lround(font.pixelSize() * 72.0 / 96.0));
    return ElementFont{font.family(), points > 0 ? points : 8, font.bold(), color};
}

QFont pixelQFont(const ElementFont &font)
{
    return font.toPixelFont();
}

ElementFont desktopStatusFont()
{
    // The application's font for status bars, in the system button-text colour.
    return elementFontOf(QApplication::font("QStatusBar"), SystemButtonText);
}

// Who takes the font of which container while following; a bar's header font goes with its
// item font.
struct Following
{
    Target element;
    Target container;
};
// Each element appears in one row only. ScrollBox and StatusBar2 also start out following, but
// they have no row: they follow the window and the desktop through followWindow and followDesktop.
constexpr Following kFollowing[] = {
    {Target::ToolBar, Target::ScrollBox},
    {Target::Label55, Target::ToolPanel},
    {Target::Label56, Target::ToolPanel},
    {Target::Bar1Item, Target::ToolPanel},
    {Target::Bar2Item, Target::ToolPanel},
};

// Any target other than Bar1Item gives Bar2Header, so only bar item targets are passed.
Target barHeaderOf(Target barItem)
{
    return barItem == Target::Bar1Item ? Target::Bar1Header : Target::Bar2Header;
}

ElementFont barItemFontFrom(const ElementFont &panel)
{
    // A bar takes only the panel's face and weight; size stays 8 and colour BarFollowColor, so a
    // 12 pt bold panel gives 8 pt bold items.
    return ElementFont{panel.face, 8, panel.bold, PreviewScene::BarFollowColor};
}

ElementFont barHeaderFontFrom(const ElementFont &panel)
{
    // Headers are bold whatever the panel's weight.
    return ElementFont{panel.face, 8, true, PreviewScene::BarFollowColor};
}

QVector<XPBar::Item> documentBarItems()
{
    return {
        {QStringLiteral("Создать"), QStringLiteral("New2"), PreviewImages::NewDocument},
        {QStringLiteral("Открыть"), QStringLiteral("open2"), PreviewImages::OpenFolder},
        {QStringLiteral("Сохранить"), QStringLiteral("save2"), PreviewImages::Save},
        {QStringLiteral("Распечатать"), QStringLiteral("print2")},
        {QStringLiteral("Свойства"), QStringLiteral("preferences1")},
    };
}

QVector<XPBar::Item> quickLaunchBarItems()
{
    // The picture numbers stay with the items, but the bar has no pictures to show.
    return {
        {QStringLiteral("Настройка прозрачности"), QStringLiteral("q1"), 92},
        {QStringLiteral("Буфер обмена"), QStringLiteral("q2"), 89},
        {QStringLiteral("Поиск ссылок"), QStringLiteral("q3"), 70},
        {QStringLiteral("Настройки"), QStringLiteral("q4"), 93},
        {QStringLiteral("Настройка отступа"), QStringLiteral("Rect2"), 76},
        {QStringLiteral("Избранное"), QStringLiteral("Favorites2"), 34},
        {QStringLiteral("Мастер Vorim Wizard"), QStringLiteral("q5"), -1, 1, true, true},
        {QStringLiteral("Мастер Vorim Deb"), QStringLiteral("q6"), -1, 1, true, false},
    };
}

// The bars start in the skin's default colours (their own), but for these designed ones.
void setStartColors(XPBar *bar, bool documentBar)
{
    using R = XPBar::ColorRole;
    bar->setColor(R::GradientFrom, 0x00FFFFFF);
    if (documentBar) {
        bar->setColor(R::BodyBorder, 0x00EFBEAB);
        bar->setColor(R::Border, 0x00FFFFFF);
        bar->setColor(R::CheckedFrame, SystemHighlight);
        bar->setColor(R::FocusedFrame, SystemHotLight);
    }
}

} // namespace

PreviewScene::PreviewScene(QWidget *window, int left)
    : QObject(window)
    , m_window(window)
    , m_left(left)
    , m_toolImages(PreviewImages::toolImages())
    , m_rollImages(PreviewImages::rollImages())
    , m_scrollBoxFont{QStringLiteral("MS Sans Serif"), 8, false, 0}
    , m_toolBarFont{QStringLiteral("MS Sans Serif"), 8, false, 0}
{
    // Header targets have no flag of their own; followIndex sends them to their bar item's.
    m_follows.fill(false);
    for (Target t : {Target::ScrollBox, Target::ToolBar, Target::StatusBar2, Target::Label55,
                     Target::Label56, Target::Bar1Item, Target::Bar2Item})
        m_follows[size_t(t)] = true;

    // Order matters: the tool bar and tool panel attach m_popupMenu, so the menu must exist before
    // the group box.
    buildPopupMenu(window);
    buildGroupBox(window);
    buildLabelsPanel(window);

    // Font changes on the window drive followWindow, and those on the status bar drive
    // followDesktop, through eventFilter.
    window->installEventFilter(this);
    m_statusBar->installEventFilter(this);
    // Taken only after every element exists, so restoreStartFonts can return to the scene as
    // built.
    m_startFonts = fontState();
}

PreviewScene::~PreviewScene() = default;

void PreviewScene::buildPopupMenu(QWidget *window)
{
    m_menuPainter = new XPMenuPainter(this);
    m_menuPainter->setObjectName(QStringLiteral("JvXPMenuItemPainter1"));
    // Its colours start as the skin's defaults, like the pickers that set them.

    m_popupMenu = new XPPopupMenu(m_menuPainter, window);
    m_popupMenu->setObjectName(QStringLiteral("JvPopupMenu1"));
    // Icons come from m_toolImages by index; an image of -1 leaves the action without one.
    auto add = [this](const char *name, const QString &text, int image = -1) {
        QAction *a = m_popupMenu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (image >= 0)
            a->setIcon(QIcon(m_toolImages.value(image)));
        return a;
    };
    add("Cut1", QStringLiteral("Вырезать"));
    add("Copy1", QStringLiteral("Копировать"));
    add("Paste1", QStringLiteral("Вставить"));
    m_popupMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    add("Save1", QStringLiteral("Сохранить..."), PreviewImages::Save);
    QAction *readOnly = add("ReadOnly1", QStringLiteral("Только чтение"));
    readOnly->setCheckable(true);
    readOnly->setChecked(true);
    m_popupMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
    add("Undo1", QStringLiteral("Отменить"), PreviewImages::Undo);
}

void PreviewScene::buildGroupBox(QWidget *window)
{
    auto *group = new QGroupBox(QStringLiteral("Предпросмотр"), window);
    group->setObjectName(QStringLiteral("GroupBox2"));
    group->setGeometry(m_left, 8, 233, 545);
    m_groupBox = group;

    m_container = new XPContainer(group);
    m_container->setObjectName(QStringLiteral("cntHeader"));
    m_container->setGeometry(2, 15, 229, 15);
    auto *close = new XPToolButton(XPToolButton::Glyph::Close);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setToolTip(QStringLiteral("Закрыть"));
    m_container->addRightDockedWidget(close);
    auto *minimise = new XPToolButton(XPToolButton::Glyph::Minimise);
    minimise->setObjectName(QStringLiteral("JvXPToolButton1"));
    minimise->setToolTip(QStringLiteral("Свернуть"));
    m_container->addRightDockedWidget(minimise);

    m_scrollBox = new QWidget(group);
    m_scrollBox->setObjectName(QStringLiteral("sbxWinXPBar"));
    m_scrollBox->setGeometry(2, 30, 229, 513);
    // Without this, the palette's Window colour would not paint the scroll box's area under its
    // children.
    m_scrollBox->setAutoFillBackground(true);
    QPalette pal = m_scrollBox->palette();
    pal.setColor(QPalette::Window, toQColor(ScrollBoxColor, Qt::blue));
    m_scrollBox->setPalette(pal);
    m_scrollBox->setFont(pixelQFont(m_scrollBoxFont));

    // The tool bar covers y 0 to 25, the tool panel 25 to 486 and the bottom header 486 to 513,
    // filling the 513-high scroll box.
    buildToolBar(m_scrollBox);
    buildBottomHeader(m_scrollBox);
    buildToolPanel(m_scrollBox);
}

void PreviewScene::buildToolBar(QWidget *parent)
{
    m_toolBar = new PreviewToolBar(parent);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setGeometry(0, 0, 229, 25);
    m_toolBar->setFont(pixelQFont(m_toolBarFont));

    // x advances with each button and separator. number counts both, so separators take ToolButton
    // names too: buttons 1 to 3, separator 4, buttons 5 and 6, separator 7, print 8.
    int x = 0;
    int number = 1;
    auto button = [&](int image, int width = ButtonWidth) {
        auto *b = new OfficeToolButton(m_toolBar);
        b->setObjectName(QStringLiteral("ToolButton%1").arg(number++));
        b->setIcon(QIcon(m_toolImages.value(image)));
        b->setIconSize(QSize(16, 16));
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(x, ButtonTop, width, ButtonHeight);
        x += width;
        return b;
    };
    auto separator = [&] {
        auto *s = new QFrame(m_toolBar);
        s->setObjectName(QStringLiteral("ToolButton%1").arg(number++));
        s->setFrameShape(QFrame::VLine);
        s->setFrameShadow(QFrame::Sunken);
        // The 2 px line sits 3 px into its 8 px slot, 2 px shorter than a button at top and
        // bottom.
        s->setGeometry(x + 3, ButtonTop + 2, 2, ButtonHeight - 4);
        x += SeparatorWidth;
    };
    button(PreviewImages::NewDocument);
    button(PreviewImages::OpenFolder);
    button(PreviewImages::Save);
    separator();
    button(PreviewImages::Undo);
    button(PreviewImages::Redo);
    separator();
    // Print takes what is left up to ComboLeft: 3 × 23 + 8 + 2 × 23 + 8 = 131, so it is 167 - 131
    // = 36 px wide.
    QToolButton *print = button(PreviewImages::Print, ComboLeft - x);
    print->setPopupMode(QToolButton::MenuButtonPopup);
    print->setMenu(m_popupMenu);

    m_comboBox = new QComboBox(m_toolBar);
    m_comboBox->setObjectName(QStringLiteral("ComboBox1"));
    m_comboBox->setEditable(true);
    m_comboBox->addItems({QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200"),
                          QStringLiteral("300")});
    // With no current index the edit text shows "100%", which is none of the items.
    m_comboBox->setCurrentIndex(-1);
    m_comboBox->setEditText(QStringLiteral("100%"));
    m_comboBox->setGeometry(ComboLeft, ButtonTop, 61, 21);
    // The combo takes the bar's font directly; setShownFont keeps the two in step afterwards.
    m_comboBox->setFont(pixelQFont(m_toolBarFont));
}

void PreviewScene::buildToolPanel(QWidget *parent)
{
    m_toolPanel = new NavPaneToolPanel(parent);
    m_toolPanel->setObjectName(QStringLiteral("JvNavPaneToolPanel1"));
    m_toolPanel->setGeometry(0, 25, 229, 461);
    m_toolPanel->setCaption(QStringLiteral("Быстрый доступ"));
    m_toolPanel->setDropDownMenu(m_popupMenu);

    buildBars();

    // Both labels start in the panel's font as it is now, matching their following state.
    const ElementFont panelFont = m_toolPanel->elementFont();
    auto *label56 = new PreviewLabel(QStringLiteral("Открыто за 119 мс"), m_toolPanel);
    label56->setObjectName(QStringLiteral("Label56"));
    label56->setElementFont(panelFont);
    label56->move(112, 416);
    // m_labels is indexed by FontTarget and filled only for label targets; font and setShownFont
    // fall back to it for every target they do not name.
    m_labels[size_t(Target::Label56)] = label56;
    auto *label55 = new PreviewLabel(QStringLiteral("Русский"), m_toolPanel);
    label55->setObjectName(QStringLiteral("Label55"));
    label55->setElementFont(panelFont);
    label55->move(176, 432);
    m_labels[size_t(Target::Label55)] = label55;
}

void PreviewScene::buildBars()
{
    const ElementFont panelFont = m_toolPanel->elementFont();

    // Created without a parent; the bars join the panel through addDockedWidget below.
    m_bar1 = new XPBar;
    m_bar1->setObjectName(QStringLiteral("JvXPBar1"));
    m_bar1->setCaption(QStringLiteral("Документ"));
    m_bar1->setIcon(PreviewImages::documentIcon());
    m_bar1->setItemImages(m_toolImages);
    m_bar1->setItems(documentBarItems());
    setStartColors(m_bar1, true);

    m_bar2 = new XPBar;
    m_bar2->setObjectName(QStringLiteral("JvXPBar2"));
    m_bar2->setCaption(QStringLiteral("Быстрый запуск"));
    m_bar2->setItems(quickLaunchBarItems());
    setStartColors(m_bar2, false);

    for (XPBar *bar : {m_bar1, m_bar2}) {
        bar->setRollImages(m_rollImages);
        bar->setShowItemFrame(false);
        // The same derived fonts that passOnFrom gives a following bar, so the built state and a
        // followed state agree.
        bar->setItemFont(barItemFontFrom(panelFont));
        bar->setHeaderFont(barHeaderFontFrom(panelFont));
        m_toolPanel->addDockedWidget(bar);
    }
}

void PreviewScene::buildBottomHeader(QWidget *parent)
{
    m_bottomHeader = new NavPanelHeader(parent);
    m_bottomHeader->setObjectName(QStringLiteral("JvNavPanelHeader2"));
    // Placed at the scroll box's bottom: y = 513 - 27 = 486.
    m_bottomHeader->setGeometry(0, 513 - 27, 229, 27);

    m_progressBar = new XPProgressBar(m_bottomHeader);
    m_progressBar->setObjectName(QStringLiteral("JvXPProgressBar1"));
    m_progressBar->setGeometry(5, 6, 187, 17);
    m_progressBar->setRange(1, 100);
    m_progressBar->setPosition(50);
    m_progressBar->setToolTip(QStringLiteral("Статус автосохранения"));

    auto picture = [this](const char *name, const QPixmap &pixmap, int left, const QString &hint) {
        auto *image = new QLabel(m_bottomHeader);
        image->setObjectName(QString::fromLatin1(name));
        image->setPixmap(pixmap);
        image->setGeometry(left, 6, 16, 16);
        image->setToolTip(hint);
    };
    picture("Image1", PreviewImages::formattingStatus(), 194, QStringLiteral("Статус форматирования"));
    picture("Image2", PreviewImages::savingStatus(), 212, QStringLiteral("Статус сохранения"));
}

void PreviewScene::buildLabelsPanel(QWidget *window)
{
    auto *panel = new QFrame(window);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(1);
    // Below the group box, which ends at 8 + 545 = 553, leaving a 7 px gap.
    panel->setGeometry(m_left, 560, 233, 137);
    m_labelsPanel = panel;

    auto label = [this, panel](Target target, const char *name, const QString &text,
                               const ElementFont &font) {
        auto *l = new PreviewLabel(text, panel);
        l->setObjectName(QString::fromLatin1(name));
        l->setElementFont(font);
        m_labels[size_t(target)] = l;
        return l;
    };
    const ElementFont title{QStringLiteral("Tahoma"), 10, true, 0};
    const ElementFont plain{QStringLiteral("Tahoma"), 8, false, 0};
    label(Target::Label57, "Label57", QStringLiteral("Создать:"), title)->move(8, 8);
    label(Target::Label58, "Label58", QStringLiteral("Текстовый документ"), plain)->move(16, 24);
    label(Target::Label60, "Label60", QStringLiteral("RTF документ"), plain)->move(16, 40);
    label(Target::Label61, "Label61", QStringLiteral("Веб-страница"), plain)->move(16, 56);
    for (auto [target, name, text, top] :
         {std::tuple{Target::Label59, "Label59", QStringLiteral("Default text"), 80},
          std::tuple{Target::ObicniiText, "ObicniiText", QStringLiteral("Обычный текст"), 96}}) {
        PreviewLabel *l = label(target, name, text, plain);
        l->setAlignment(Qt::AlignRight);
        // Right edge at x 222: the label's width when moved sets its left, so a 70 px label goes
        // to x 152.
        l->move(222 - l->width(), top);
    }

    m_statusBar = new PreviewStatusBar(panel);
    m_statusBar->setObjectName(QStringLiteral("StatusBar2"));
    m_statusBar->setText(QStringLiteral("Строка состояния"));
    m_statusBar->setElementFont(desktopStatusFont());
    // Inside the panel's 1 px border: y = 137 - 1 - 19 = 117, and width 231 = 233 - 2.
    m_statusBar->setGeometry(1, 137 - 1 - 19, 231, 19);
}

QWidget *PreviewScene::widget(const QString &name) const
{
    // Searches the group box tree, then the labels panel, then the popup menu; the first match
    // wins.
    for (QWidget *root : {m_groupBox, m_labelsPanel}) {
        if (root->objectName() == name)
            return root;
        if (auto *w = root->findChild<QWidget *>(name))
            return w;
    }
    if (m_popupMenu->objectName() == name)
        return m_popupMenu;
    return nullptr;
}

QAction *PreviewScene::menuAction(const QString &name) const
{
    // Actions in menu order; the separators are actions here too, named N1 and N2.
    const QList<QAction *> actions = m_popupMenu->actions();
    for (QAction *a : actions) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

PreviewLabel *PreviewScene::label(FontTarget target) const
{
    return m_labels[size_t(target)];
}

const ElementFont &PreviewScene::font(FontTarget target) const
{
    // ScrollBox and ToolBar fonts are kept in the scene; every other font is read back from the
    // element that shows it.
    switch (target) {
    case Target::ScrollBox: return m_scrollBoxFont;
    case Target::ToolBar: return m_toolBarFont;
    case Target::StatusBar2: return m_statusBar->elementFont();
    case Target::ToolPanel: return m_toolPanel->elementFont();
    case Target::Bar1Item: return m_bar1->itemFont();
    case Target::Bar2Item: return m_bar2->itemFont();
    case Target::Bar1Header: return m_bar1->headerFont();
    case Target::Bar2Header: return m_bar2->headerFont();
    default: return label(target)->elementFont();
    }
}

// Headers share their bar item's follow flag, so a header and its items follow together or not at
// all.
int PreviewScene::followIndex(FontTarget target) const
{
    switch (target) {
    case Target::Bar1Header: return int(Target::Bar1Item);
    case Target::Bar2Header: return int(Target::Bar2Item);
    default: return int(target);
    }
}

bool PreviewScene::followsContainer(FontTarget target) const
{
    return m_follows[size_t(followIndex(target))];
}

// ScrollBox and ToolBar return early on an equal font and skip setFont; the other targets pass the
// call straight to their element.
void PreviewScene::setShownFont(FontTarget target, const ElementFont &font)
{
    switch (target) {
    case Target::ScrollBox:
        if (m_scrollBoxFont == font)
            return;
        m_scrollBoxFont = font;
        m_scrollBox->setFont(pixelQFont(font));
        return;
    case Target::ToolBar:
        if (m_toolBarFont == font)
            return;
        m_toolBarFont = font;
        m_toolBar->setFont(pixelQFont(font));
        m_comboBox->setFont(pixelQFont(font));   // the combo box always shows the bar's font
        return;
    case Target::StatusBar2: m_statusBar->setElementFont(font); return;
    case Target::ToolPanel: m_toolPanel->setElementFont(font); return;
    case Target::Bar1Item: m_bar1->setItemFont(font); return;
    case Target::Bar2Item: m_bar2->setItemFont(font); return;
    case Target::Bar1Header: m_bar1->setHeaderFont(font); return;
    case Target::Bar2Header: m_bar2->setHeaderFont(font); return;
    default: label(target)->setElementFont(font); return;
    }
}

// A font of its own stops the element following, its header too through followIndex.
void PreviewScene::setOwnFont(FontTarget target, const ElementFont &font)
{
    setShownFont(target, font);
    // The status bar goes back to the desktop's font whenever that changes, own face or not.
    if (target != Target::StatusBar2)
        m_follows[size_t(followIndex(target))] = false;
    // Runs after the flag is cleared, so the new font reaches this element's own followers, such
    // as the tool panel's labels and bars.
    passOnFrom(target);
}

void PreviewScene::passOnFrom(FontTarget container)
{
    // Each follower still flagged gets the container's font; bars get the item and header forms,
    // so only face and weight carry over.
    const ElementFont &font = this->font(container);
    for (const Following &f : kFollowing) {
        if (f.container != container || !m_follows[size_t(f.element)])
            continue;
        if (f.element == Target::Bar1Item || f.element == Target::Bar2Item) {
            setShownFont(f.element, barItemFontFrom(font));
            setShownFont(barHeaderOf(f.element), barHeaderFontFrom(font));
        } else {
            setShownFont(f.element, font);
        }
    }
}

QVector<PreviewScene::FontTarget> PreviewScene::fontFollowers(FontTarget container,
                                                              FontPart part) const
{
    // Walks the same rules as passOnFrom but only lists them. Bars and their headers are listed
    // for the Face part and left out for any other part.
    QVector<FontTarget> followers;
    for (const Following &f : kFollowing) {
        if (f.container != container || !m_follows[size_t(f.element)])
            continue;
        if (f.element == Target::Bar1Item || f.element == Target::Bar2Item) {
            // The bars take the panel's face, in a colour of their own.
            if (part == FontPart::Face)
                followers << f.element << barHeaderOf(f.element);
        } else {
            followers << f.element;
        }
    }
    return followers;
}

PreviewScene::FontState PreviewScene::fontState() const
{
    FontState state;
    // Snapshots every target's font and follow flag, indexed by target.
    for (int t = 0; t < FontTargetCount; ++t) {
        state.fonts[size_t(t)] = font(FontTarget(t));
        state.follows[size_t(t)] = m_follows[size_t(t)];
    }
    return state;
}

void PreviewScene::restoreFonts(const FontState &state, const QVector<FontTarget> &targets)
{
    // The elements that followed one of them then follow it again, whatever set their own
    // fonts since (a refresh gives them their own again where the skin says so).
    QVector<FontTarget> restored = targets;
    // Adds the elements that followed any restored container in the saved state, each bar's header
    // with its item, skipping those already listed.
    for (const Following &f : kFollowing) {
        if (targets.contains(f.container) && state.follows[size_t(f.element)] && !restored.contains(f.element)) {
            restored << f.element;
            if (f.element == Target::Bar1Item || f.element == Target::Bar2Item)
                restored << barHeaderOf(f.element);
        }
    }
    // The follow flag comes back from the state first. A following target then copies its
    // container's current font, in bar form for items and headers; any other target takes its
    // saved font. passOnFrom then refreshes its own followers.
    for (FontTarget target : restored) {
        const int index = followIndex(target);
        m_follows[size_t(index)] = state.follows[size_t(index)];
        const Following *rule = nullptr;
        // Matched by follow index, so a header finds its bar item's rule.
        for (const Following &f : kFollowing) {
            if (int(f.element) == index)
                rule = &f;
        }
        if (rule && m_follows[size_t(index)]) {
            const ElementFont &from = font(rule->container);
            if (target == Target::Bar1Item || target == Target::Bar2Item)
                setShownFont(target, barItemFontFrom(from));
            else if (target == Target::Bar1Header || target == Target::Bar2Header)
                setShownFont(target, barHeaderFontFrom(from));
            else
                setShownFont(target, from);
        } else {
            // A header whose bar does not follow lands here and takes its saved font.
            setShownFont(target, state.fonts[size_t(target)]);
        }
        passOnFrom(target);
    }
}

void PreviewScene::restoreStartFonts()
{
    QVector<FontTarget> all;
    for (int t = 0; t < FontTargetCount; ++t)
        all << FontTarget(t);
    // Every target is listed, so all fonts and follow flags come back from m_startFonts.
    restoreFonts(m_startFonts, all);
    // The status bar shows the desktop's font as it is now, as a scene built now would.
    followDesktop();
}

void PreviewScene::setFontFace(FontTarget target, QStringView face)
{
    // An empty face is ignored: the shown font stays and the element keeps following.
    if (face.isEmpty())
        return;
    // Faces longer than MaxFaceLength are cut before comparing, so a face equal up to the limit
    // changes nothing.
    face = face.left(MaxFaceLength);
    const ElementFont &shown = font(target);
    // Returning here avoids setOwnFont, which would stop the element following its container for
    // no visible change.
    if (QStringView(shown.face) == face)
        return;
    ElementFont changed = shown;
    changed.face = face.toString();
    setOwnFont(target, changed);
}

void PreviewScene::setFontColor(FontTarget target, ColorValue color)
{
    const ElementFont &shown = font(target);
    // An equal colour returns before setOwnFont, so the element keeps following.
    if (shown.color == color)
        return;
    ElementFont changed = shown;
    changed.color = color;
    setOwnFont(target, changed);
}

void PreviewScene::followWindow()
{
    // Once the scroll box has its own font, window font changes no longer reach it or, through
    // passOnFrom, the tool bar.
    if (!m_follows[size_t(Target::ScrollBox)])
        return;
    // Keeps the scroll box's colour; only face, size and weight come from the window.
    const ElementFont font = elementFontOf(m_window->font(), m_scrollBoxFont.color);
    if (font == m_scrollBoxFont)
        return;
    setShownFont(Target::ScrollBox, font);
    passOnFrom(Target::ScrollBox);
}

void PreviewScene::followDesktop()
{
    // Uses setElementFont directly, not setOwnFont, so no follow flag changes.
    m_statusBar->setElementFont(desktopStatusFont());
}

bool PreviewScene::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // ApplicationFontChange counts as well, so a change of the application font reaches both
    // watched objects.
    if (type == QEvent::FontChange || type == QEvent::ApplicationFontChange) {
        if (watched == m_window)
            followWindow();
        else if (watched == m_statusBar)
            followDesktop();
    }
    // The event is never consumed; the watched widgets still get their font change.
    return QObject::eventFilter(watched, event);
}

} // namespace vsc
