/*
 * Builds the "Цвета" group box of the settings: six colour groups with a label and an
 * OfficeColorButton for each colour line, a group of ten FontComboBoxes, and the toolbar picture's
 * group with an ImagePanel and three buttons. Picks go to SkinSession through runHandler, and
 * follow pushes the session's changes back into the pickers. Each colour line also gets a padlock
 * mark beside its label. It is shown while the session locks that line and re-placed by an event
 * filter when the label moves or resizes. The label, the picker and the mark each open a menu that
 * toggles the lock. m_startFaces holds each font picker's face after building and after whole-skin
 * changes, for showFontLines to fall back on.
 */
#include "SettingsArea.h"

#include "DeviceFont.h"
#include "Dialogs.h"
#include "ErrorReport.h"
#include "FontComboBox.h"
#include "ImagePanel.h"
#include "OfficeColorButton.h"
#include "PreviewBinding.h"
#include "SettingMarks.h"
#include "SkinSession.h"
#include "SkinSlots.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <vector>

namespace vsc {

namespace {

// Vertical step between colour rows; a group of n rows is 18 + n*24 + 6 high, so 19 rows give 480.
constexpr int ColourRowPitch = 24;
// Vertical step between font pickers, each a label with its combo box 16 below it.
constexpr int FontRowPitch = 44;
constexpr int GroupTitleSpace = 18;
constexpr int FontPickerCount = 10;

struct GroupPlace
{
    const char *caption;
    const char *objectName;
    QRect rect;                 // inside "Цвета"
    std::vector<int> lines;     // colour lines, in row order
};

std::vector<int> lineRange(int from, int to)
{
    std::vector<int> lines;
    for (int line = from; line <= to; ++line)
        lines.push_back(line);
    return lines;
}

QFont tahoma8()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    return fontForScreen(font);
}

// Space between a label's right edge and its padlock.
constexpr int LockMarkGap = 3;

// A small closed padlock: a grey shackle over a golden body with a dark keyhole.
QPixmap lockPicture()
{
    constexpr int Width = 9;
    constexpr int Height = 11;
    // Drawn at twice the size with pixel ratio 2, so it is 9 by 11 logical pixels and sharp on
    // high-density screens.
    QPixmap pixmap(Width * 2, Height * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x5A, 0x5A, 0x5A), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2.0, 0.8, Width - 4.0, 7.0), 2.4, 2.4);
    p.setPen(QPen(QColor(0x7A, 0x5A, 0x00), 1.0));
    p.setBrush(QColor(0xF2, 0xC1, 0x2E));
    p.drawRoundedRect(QRectF(0.5, 4.5, Width - 1.0, Height - 5.0), 1.0, 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4A, 0x36, 0x00));
    p.drawEllipse(QRectF(Width / 2.0 - 1.0, 6.3, 2.0, 2.0));
    p.drawRect(QRectF(Width / 2.0 - 0.5, 7.5, 1.0, 1.8));
    return pixmap;
}

// Bounds-checked lookup: null for a negative index or one past the array, instead of reading out
// of range.
template<typename T, size_t N>
T *at(const std::array<T *, N> &controls, int index)
{
    return index >= 0 && size_t(index) < N ? controls[size_t(index)] : nullptr;
}

} // namespace

SettingsArea::SettingsArea(SkinSession &session, Dialogs &dialogs, QWidget *parent)
    : QGroupBox(QStringLiteral("Цвета"), parent)
    , m_session(session)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("GroupBox1"));
    setGeometry(8, 8, 769, 689);
    setFont(tahoma8());
    buildColourGroups();
    buildFontGroup();
    buildPictureGroup();
    // Start faces are read from the pickers as just built from the document.
    for (int number = 1; number <= FontPickerCount; ++number)
        m_startFaces[size_t(number - 1)] = m_fontPickers[size_t(number - 1)]->fontName();
    connect(&m_session, &SkinSession::locksChanged, this, &SettingsArea::showLocks);
    // Places the marks once at the start and shows those of lines already locked.
    showLocks();
}

OfficeColorButton *SettingsArea::colorPicker(int line) const
{
    return at(m_colorPickers, line);
}

FontComboBox *SettingsArea::fontPicker(int number) const
{
    // Pickers are numbered from 1, so number 0 or 11 gives null.
    return at(m_fontPickers, number - 1);
}

QLabel *SettingsArea::settingLabel(int line) const
{
    return at(m_settingLabels, line);
}

QLabel *SettingsArea::lockMark(int line) const
{
    return at(m_lockMarks, line);
}

QMenu *SettingsArea::lockMenu(int line)
{
    OfficeColorButton *picker = colorPicker(line);
    if (!picker)
        return nullptr;
    // Owned by the picker and deleted once closed; every call makes a new menu.
    auto *menu = new QMenu(picker);
    menu->setObjectName(QStringLiteral("LockMenu%1").arg(line));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The state is read when the menu is made, and the action sets the opposite.
    const bool locked = m_session.isLocked(line);
    QAction *action = menu->addAction(locked ? QStringLiteral("Открепить цвет") : QStringLiteral("Закрепить цвет"));
    action->setObjectName(QStringLiteral("LockColour"));
    connect(action, &QAction::triggered, this, [this, line, locked] { m_session.setLocked(line, !locked); });
    return menu;
}

void SettingsArea::addLockMark(int line)
{
    // addLabel must have run for this line, and the picker must be stored, before the mark is
    // added.
    QLabel *label = m_settingLabels[size_t(line)];
    // The mark shares the label's parent, so the label's geometry places it directly.
    auto *mark = new QLabel(label->parentWidget());
    mark->setObjectName(QStringLiteral("ColourLock%1").arg(line));
    const QPixmap picture = lockPicture();
    mark->setPixmap(picture);
    // Fixed to the logical size, 9 by 11, not the pixmap's 18 by 22 pixels.
    mark->setFixedSize(picture.deviceIndependentSize().toSize());
    mark->setToolTip(QStringLiteral("Цвет закреплён: «Создать по цвету...», «Импорт схемы...» и «Исправить весь "
                                    "контраст» его не меняют"));
    mark->hide();
    m_lockMarks[size_t(line)] = mark;
    // The label grows for a moment when a click on the preview shows it in bold.
    label->installEventFilter(this);
    // The label, the picker and the mark all open the same lock menu on right-click.
    for (QWidget *owner : {static_cast<QWidget *>(label), static_cast<QWidget *>(m_colorPickers[size_t(line)]),
                           static_cast<QWidget *>(mark)}) {
        owner->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(owner, &QWidget::customContextMenuRequested, this, [this, line, owner](const QPoint &pos) {
            if (QMenu *menu = lockMenu(line))
                menu->popup(owner->mapToGlobal(pos));
        });
    }
}

bool SettingsArea::eventFilter(QObject *watched, QEvent *event)
{
    // A label has a frame right of QRect::right(); e.g. a label at x 8 and width 100 has right
    // 107, so its mark goes to 111, centred on the label's height.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
        for (int line = FirstColourLine; line <= LastColourLine; ++line) {
            if (m_settingLabels[size_t(line)] != watched)
                continue;
            const QRect beside = m_settingLabels[size_t(line)]->geometry();
            QLabel *mark = m_lockMarks[size_t(line)];
            mark->move(beside.right() + 1 + LockMarkGap, beside.center().y() - mark->height() / 2);
        }
    }
    // The event is passed on; the filter only moves marks and never consumes anything.
    return QGroupBox::eventFilter(watched, event);
}

void SettingsArea::showLocks()
{
    for (int line = FirstColourLine; line <= LastColourLine; ++line) {
        QLabel *mark = m_lockMarks[size_t(line)];
        const QRect beside = m_settingLabels[size_t(line)]->geometry();
        // Re-placed here too, as a label may have changed size since its last Resize.
        mark->move(beside.right() + 1 + LockMarkGap, beside.center().y() - mark->height() / 2);
        mark->setVisible(m_session.isLocked(line));
    }
}

void SettingsArea::addLabel(int line, QWidget *group, QPoint at)
{
    const SkinSlot &slot = skinSlot(line);
    auto *label = new QLabel(QString::fromUtf8(slot.label), group);
    label->setObjectName(QLatin1String(slot.labelName));
    // Sized to its one line of text, as adjustSize sizes a plain label, but measured without
    // laying the text out as a paragraph (a fifth of the window's making).
    const QFontMetrics metrics = label->fontMetrics();
    // Width is the text's advance and height one line, so the mark placed after it lands right
    // after the text.
    label->resize(metrics.horizontalAdvance(label->text()), metrics.height());
    label->move(at);
    // Lines the preview does not show get a tooltip saying so.
    if (!PreviewBinding::showsLine(line))
        label->setToolTip(SettingMarks::unshownNote());
    m_settingLabels[size_t(line)] = label;
}

void SettingsArea::buildColourGroups()
{
    std::vector<int> mainPanel = lineRange(1, 18);
    mainPanel.push_back(31);
    std::vector<int> xpBars = lineRange(19, 28);
    xpBars.insert(xpBars.end(), {32, 33, 41});

    auto height = [](size_t rows) { return GroupTitleSpace + int(rows) * ColourRowPitch + 6; };
    // Each group sits 8 below the one above it: the main panel ends at 16 + 480 = 496, so the
    // lower groups start at 504.
    const std::vector<GroupPlace> groups = {
        {"Основная панель", "GroupBox3", QRect(8, 16, 280, height(19)), mainPanel},
        {"Нижняя панель", "GroupBox4", QRect(8, 504, 136, height(2)), {29, 30}},
        {"Шкала прогресса", "GroupBox5", QRect(152, 504, 136, height(2)), {42, 43}},
        {"Прочее", "GroupBox6", QRect(8, 584, 280, height(1)), {44}},
        {"XP панели", "GroupBox7", QRect(296, 16, 233, height(13)), xpBars},
        {"Всплывающее меню", "GroupBox8", QRect(296, 360, 233, height(7)), lineRange(34, 40)},
    };

    for (const GroupPlace &place : groups) {
        auto *group = new QGroupBox(QString::fromUtf8(place.caption), this);
        group->setObjectName(QLatin1String(place.objectName));
        group->setGeometry(place.rect);
        int y = GroupTitleSpace;
        for (int line : place.lines) {
            const SkinSlot &slot = skinSlot(line);
            // The label sits 4 below the row's top to line up with the picker; the picker is
            // right-aligned 8 from the group's edge.
            addLabel(line, group, QPoint(8, y + 4));
            auto *picker = new OfficeColorButton(group);
            picker->setObjectName(QLatin1String(slot.picker));
            picker->move(place.rect.width() - 8 - picker->width(), y);
            // Pickers start from what the session shows for each line.
            picker->setColor(m_session.shownColour(line));
            picker->setColorChooser([this](QWidget *parent, const QColor &initial) {
                return m_dialogs.chooseColor(parent, initial);
            });
            // Following the session sets the picker to what the session shows, which it
            // takes as no choice.
            connect(picker, &OfficeColorButton::colorChanged, this, [this, line](ColorValue value) {
                runHandler(m_dialogs, window(), [this, line, value] { m_session.pickColour(line, value); });
            });
            m_colorPickers[size_t(line)] = picker;
            // Added after the picker is stored, since the lock menu's handlers use
            // m_colorPickers[line].
            addLockMark(line);
            y += ColourRowPitch;
        }
    }
}

void SettingsArea::buildFontGroup()
{
    auto *fonts = new QGroupBox(QStringLiteral("Шрифты"), this);
    fonts->setObjectName(QStringLiteral("GroupBox10"));
    // 18 + 10*44 + 4 = 462 high for the ten pickers.
    fonts->setGeometry(537, 16, 224, GroupTitleSpace + FontPickerCount * FontRowPitch + 4);
    for (int number = 1; number <= FontPickerCount; ++number) {
        // Each picker's label and name come from the first of the lines it sets.
        const int line = SkinSession::fontLinesOf(number).front();
        const int y = GroupTitleSpace + (number - 1) * FontRowPitch;
        addLabel(line, fonts, QPoint(16, y + 2));
        auto *picker = new FontComboBox(fonts);
        picker->setObjectName(QLatin1String(skinSlot(line).picker));
        picker->move(16, y + 18);
        picker->setFontName(m_session.document().lineText(line));
        connect(picker, &FontComboBox::fontPicked, this, [this, number](const QString &face) {
            runHandler(m_dialogs, window(), [this, number, &face] { m_session.pickFont(number, face); });
        });
        m_fontPickers[size_t(number - 1)] = picker;
    }
}

void SettingsArea::buildPictureGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Фон панелей инструментов"), this);
    group->setObjectName(QStringLiteral("GroupBox9"));
    group->setGeometry(296, 592, 233, 81);

    m_imagePanel = new ImagePanel(m_session.background(), group);
    m_imagePanel->setObjectName(QStringLiteral("ImagePanel"));
    m_imagePanel->setGeometry(16, 20, 201, 22);

    // Each button's click handler is a member function pointer, connected in the loop below.
    struct ButtonPlace { const char *name; const char *caption; QRect rect; void (SettingsArea::*clicked)(); };
    const ButtonPlace buttons[] = {
        {"Button1", "Загрузить...", QRect(8, 48, 73, 25), &SettingsArea::loadPictureClicked},
        {"Button3", "Сохранить...", QRect(83, 48, 75, 25), &SettingsArea::savePictureClicked},
        {"Button2", "Очистить", QRect(160, 48, 67, 25), &SettingsArea::clearPictureClicked},
    };
    for (const ButtonPlace &place : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(place.caption), group);
        button->setObjectName(QLatin1String(place.name));
        button->setGeometry(place.rect);
        connect(button, &QPushButton::clicked, this, place.clicked);
    }

    // The loaded file's name, just below the picture's group.
    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setObjectName(QStringLiteral("PictureLabel"));
    // Placed in SettingsArea itself: the picture group ends at 592 + 81 = 673, so the label starts
    // at 674.
    m_pictureLabel->setGeometry(304, 674, 225, 14);
}

void SettingsArea::follow(const SkinChange &change)
{
    // One flag per picker number, 1 to 10; slot 0 is never read below.
    std::array<bool, FontPickerCount + 1> fontPickers {};
    for (int line : change.lines) {
        if (OfficeColorButton *picker = colorPicker(line))
            picker->setColor(m_session.shownColour(line));
        // Several changed lines of one picker mark it once, so it is refreshed once.
        fontPickers[size_t(SkinSession::fontPickerOf(line))] = true;
    }
    for (int number = 1; number <= FontPickerCount; ++number) {
        if (fontPickers[size_t(number)])
            showFontLines(number, change.wholeSkin);
    }
    // After a whole-skin change the faces now shown become the new starting faces.
    if (change.wholeSkin) {
        for (int number = 1; number <= FontPickerCount; ++number)
            m_startFaces[size_t(number - 1)] = m_fontPickers[size_t(number - 1)]->fontName();
    }
}

void SettingsArea::showFontLines(int number, bool wholeSkin)
{
    FontComboBox *picker = m_fontPickers[size_t(number - 1)];
    // Stays true only if every line of this picker is empty.
    bool allEmpty = true;
    // Picker 1 ends showing the last of its lines; an empty line changes nothing.
    for (int line : SkinSession::fontLinesOf(number)) {
        const QString face = m_session.document().lineText(line);
        picker->setFontName(face);
        allEmpty = allEmpty && face.isEmpty();
    }
    // An edit that empties the lines takes the picker back to what it showed after the last
    // New or Open; New and Open themselves leave it as it is.
    const QString &start = m_startFaces[size_t(number - 1)];
    // Only an edit restores the start face; an empty start face clears the picker with index -1.
    if (allEmpty && !wholeSkin && picker->fontName() != start) {
        if (start.isEmpty())
            picker->setCurrentIndex(-1);
        else
            picker->setFontName(start);
    }
}

void SettingsArea::showPicture()
{
    // Repaints the panel from the session's background, and the label shows the picture's name.
    m_imagePanel->update();
    m_pictureLabel->setText(m_session.pictureName());
}

} // namespace vsc
