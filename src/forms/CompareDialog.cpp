/*
 * Builds the "Сравнить с..." dialog around a private copy of the other skin. The constructor works
 * out the differing settings once, fills one checkable row per difference and binds a preview to
 * the other skin that takes no mouse input. Each row keeps its line number in Qt::UserRole, and
 * setTaken, takeSelected and updateTakeButton all find rows by that number. Ticking a row fires
 * itemChanged, which enables or disables the take button. takeSelected sends the other skin's text
 * for each ticked line to the session in a single writeLines call, then accepts the dialog.
 */
#include "CompareDialog.h"

#include "ColourSwatch.h"
#include "DeviceFont.h"
#include "PreviewBinding.h"
#include "PreviewScene.h"
#include "SkinSession.h"
#include "SkinSlots.h"

#include <algorithm>

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vsc {

namespace {

// Column indices, used both for the header order and for every cell of a row; DistanceColumn must
// stay last, because the resize loop runs from NameColumn up to it.
enum Column { NameColumn, CurrentColumn, OtherColumn, DistanceColumn };

constexpr int SwatchSize = 14;
// The preview's own extent: the group box from y 8 and the labels panel down to y 697.
constexpr QSize PreviewExtent(233 + 8, 697 + 8);

// A value in its column: a colour as its swatch and text, a face drawn in that face.
void showValue(QTreeWidgetItem *item, int column, int line, const QString &text, std::optional<std::uint32_t> rgb)
{
    // An empty value still shows as "(пусто)". The face is only set for non-empty text, so an
    // empty value never becomes a font family.
    item->setText(column, text.isEmpty() ? QStringLiteral("(пусто)") : text);
    if (rgb)
        item->setIcon(column, colourSwatch(*rgb, QSize(SwatchSize, SwatchSize)));
    // Whether a value is a font is decided by its line's slot kind, not by the text.
    if (skinSlot(line).kind == SlotKind::Font && !text.isEmpty()) {
        QFont face = item->font(column);
        face.setFamily(text);
        item->setFont(column, face);
    }
}

} // namespace

// m_other is a const SkinDocument member, so the dialog keeps its own copy, and the preview
// binding built on it stays valid for the dialog's whole life.
CompareDialog::CompareDialog(SkinSession &session, const SkinDocument &other, const QString &name, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_other(other)
    , m_differences(settingDifferences(session.document(), other))
{
    setObjectName(QStringLiteral("CompareDialog"));
    setWindowTitle(QStringLiteral("Сравнение с «%1»").arg(name));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(fontForScreen(font));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("DifferenceList"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("Настройка"), QStringLiteral("Сейчас"), QStringLiteral("В «%1»").arg(name),
                             QStringLiteral("ΔE")});
    for (const SettingDifference &difference : m_differences) {
        auto *item = new QTreeWidgetItem(m_list);
        // The setting's line number is kept in the name column, so rows are found by line rather
        // than by row index.
        item->setData(NameColumn, Qt::UserRole, difference.line);
        item->setText(NameColumn, settingName(difference.line));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Every row starts unchecked, so the take button starts disabled.
        item->setCheckState(NameColumn, Qt::Unchecked);
        showValue(item, CurrentColumn, difference.line, difference.before, difference.beforeRgb);
        showValue(item, OtherColumn, difference.line, difference.after, difference.afterRgb);
        // Only colours carry a ΔE. It is shown with three decimals and a comma as the separator;
        // for example, 2.5 becomes "2,500". Other settings leave the cell empty.
        if (difference.deltaE)
            item->setText(DistanceColumn, QString::number(*difference.deltaE, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')));
        item->setTextAlignment(DistanceColumn, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column = NameColumn; column <= DistanceColumn; ++column)
        m_list->resizeColumnToContents(column);
    // The header's length is the sum of the column widths fitted above, plus a margin, so every
    // column shows without scrolling sideways.
    m_list->setMinimumWidth(m_list->header()->length() + 24);
    // Connected only after the rows are filled, so setting their initial check states triggers
    // nothing; updateTakeButton is then called once by hand before the dialog shows.
    connect(m_list, &QTreeWidget::itemChanged, this, &CompareDialog::updateTakeButton);

    auto *summary = new QLabel(QStringLiteral("Различающихся настроек: %1. Отметьте те, что нужно взять из «%2».")
                                   .arg(m_differences.size()).arg(name), this);
    summary->setObjectName(QStringLiteral("CompareSummary"));
    summary->setWordWrap(true);

    // The other skin as the preview shows it; it only shows.
    auto *holder = new QWidget;
    // A fixed size makes the scroll area scroll the preview instead of squeezing it.
    holder->setFixedSize(PreviewExtent);
    m_scene = std::make_unique<PreviewScene>(holder, 0);
    static_cast<QGroupBox *>(m_scene->groupBox())->setTitle(name);
    m_scene->groupBox()->setObjectName(QStringLiteral("OtherGroupBox"));
    m_scene->labelsPanel()->setObjectName(QStringLiteral("OtherPanel"));
    // The holder and every child ignore the mouse, so the other skin's preview cannot be clicked
    // or edited.
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget *widget : holder->findChildren<QWidget *>())
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_binding = std::make_unique<PreviewBinding>(m_other, *m_scene);
    m_binding->settle();
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("OtherPreview"));
    scroll->setWidget(holder);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumWidth(PreviewExtent.width() + 20);

    m_takeButton = new QPushButton(QStringLiteral("Взять выбранные"), this);
    m_takeButton->setObjectName(QStringLiteral("TakeButton"));
    // The default button, so Enter takes the ticked rows.
    m_takeButton->setDefault(true);
    connect(m_takeButton, &QPushButton::clicked, this, &CompareDialog::takeSelected);
    auto *cancel = new QPushButton(QStringLiteral("Закрыть"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *left = new QVBoxLayout;
    left->addWidget(summary);
    left->addWidget(m_list, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_takeButton);
    buttons->addWidget(cancel);
    left->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(scroll);
    updateTakeButton();
    m_list->setFocus();
    // Tall enough for the whole preview, where the screen has room for it.
    const QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // Width is capped by the screen. Height is the preview's 705 plus 50, but never more than the
    // screen minus 40; for example, on a 768-high screen it is min(755, 728), which is 728.
    resize(std::min(sizeHint().width(), screen.width()), std::min(PreviewExtent.height() + 50, screen.height() - 40));
}

CompareDialog::~CompareDialog() = default;

// Every row with this line is set; a line with no row changes nothing. The change fires
// itemChanged, so the take button follows.
void CompareDialog::setTaken(int line, bool taken)
{
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = m_list->topLevelItem(row);
        if (item->data(NameColumn, Qt::UserRole).toInt() == line)
            item->setCheckState(NameColumn, taken ? Qt::Checked : Qt::Unchecked);
    }
}

void CompareDialog::takeSelected()
{
    std::vector<EditHistory::LineText> texts;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = m_list->topLevelItem(row);
        if (item->checkState(NameColumn) != Qt::Checked)
            continue;
        const int line = item->data(NameColumn, Qt::UserRole).toInt();
        // What is written is the other document's whole text for the line, not the shown value.
        texts.push_back({line, m_other.lineText(line)});
    }
    // With nothing ticked, nothing is written and the dialog stays open.
    if (texts.empty())
        return;
    // A single writeLines call for all ticked lines, then the dialog closes as accepted.
    m_session.writeLines(texts);
    accept();
}

void CompareDialog::updateTakeButton()
{
    bool any = false;
    // Stops at the first ticked row.
    for (int row = 0; row < m_list->topLevelItemCount() && !any; ++row)
        any = m_list->topLevelItem(row)->checkState(NameColumn) == Qt::Checked;
    m_takeButton->setEnabled(any);
}

} // namespace vsc
