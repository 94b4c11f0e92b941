/*
 * A dialog showing each readability pair's contrast under every vision and, below it, the states
 * that are hard to tell apart. fill rebuilds both lists from the document. It also records in
 * m_rowLines and m_stateLines the setting line behind each row, and the click handlers turn those
 * lines into settingChosen. showTable fills the dialog and brings it forward, while follow refills
 * only while it is visible, so edits cost nothing while the dialog is hidden.
 */
#include "ReadabilityTable.h"

#include "ColourVision.h"
#include "Readability.h"
#include "SkinDocument.h"
#include "SkinSlots.h"
#include "VisionReadability.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vsc {

namespace {

constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia,
                               Vision::Achromatopsia};
// The vision columns come after the text and setting columns, in kVisions order.
constexpr int FirstVisionColumn = 2;
// A cell below the limit: pale red, its ratio in bold.
const QColor FailingCell(0xFF, 0xD6, 0xD0);
const QColor NoteCell(0xFF, 0xF2, 0xC0);


} // namespace

ReadabilityTable::ReadabilityTable(const SkinDocument &document, std::function<bool()> labelsFollowPanel,
                                   QWidget *parent)
    : QDialog(parent)
    , m_document(document)
    , m_labelsFollowPanel(std::move(labelsFollowPanel))
{
    setObjectName(QStringLiteral("ReadabilityTableDialog"));
    setWindowTitle(QStringLiteral("Читаемость для всех"));
    auto *layout = new QVBoxLayout(this);

    auto *intro = new QLabel(QStringLiteral("Контраст каждого текста с его фоном, как его видят читатели с разным "
                                            "цветовым зрением; ниже %1 — текст может плохо читаться.")
                                 .arg(contrastText(MinimumReadableContrast)),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("ReadabilityTable"));
    QStringList headers{QStringLiteral("Текст"), QStringLiteral("Настройка")};
    for (Vision vision : kVisions)
        headers << visionCaption(vision);
    // Two fixed headers plus one per vision; with the five visions that makes seven columns.
    m_table->setColumnCount(int(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->verticalHeader()->hide();
    // The table is read-only, and a click selects a single whole row.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setWordWrap(false);
    layout->addWidget(m_table, 1);

    auto *statesCaption = new QLabel(QStringLiteral("Состояния, которые трудно различить (при обычном зрении, "
                                                    "протанопии, дейтеранопии или тританопии):"),
                                     this);
    statesCaption->setWordWrap(true);
    layout->addWidget(statesCaption);
    m_states = new QListWidget(this);
    m_states->setObjectName(QStringLiteral("StatesAlikeList"));
    // Room for four findings; more scroll.
    m_states->setFixedHeight(m_states->fontMetrics().lineSpacing() * 4 + 4 * m_states->frameWidth() + 6);
    layout->addWidget(m_states);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseButton"));
    layout->addWidget(buttons);
    // The button has the reject role, so it and Escape both close the dialog through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int) {
        // The index guard ignores any row without a recorded line.
        if (row >= 0 && row < int(m_rowLines.size()))
            emit settingChosen(m_rowLines[size_t(row)]);
    });
    connect(m_states, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int row = m_states->row(item);
        // The "none" placeholder has no entry in m_stateLines, so this guard keeps it from
        // emitting anything.
        if (row >= 0 && row < int(m_stateLines.size()))
            emit settingChosen(m_stateLines[size_t(row)]);
    });
}

void ReadabilityTable::showTable()
{
    fill();
    show();
    raise();
    activateWindow();
}

void ReadabilityTable::follow()
{
    if (isVisible())
        fill();
}

void ReadabilityTable::fill()
{
    // Asked on every fill, since whether the labels follow the panel can change between fills.
    const bool labelsFollow = m_labelsFollowPanel();
    m_rowLines.clear();
    std::vector<const ReadabilityPair *> shown;
    for (const ReadabilityPair &pair : readabilityPairs()) {
        // Pairs that count only while the labels follow the panel are left out otherwise, so rows
        // and m_rowLines stay aligned with the pairs shown.
        if (!pair.whileLabelsFollowPanel || labelsFollow)
            shown.push_back(&pair);
    }
    m_table->setRowCount(int(shown.size()));
    for (int row = 0; row < int(shown.size()); ++row) {
        const ReadabilityPair &pair = *shown[size_t(row)];
        m_rowLines.push_back(pair.decidingLine);
        auto *where = new QTableWidgetItem(QString::fromUtf8(pair.where));
        // A background that runs between two colours is named by both ends joined with a dash; a
        // single colour is named once.
        const QString background = pair.backgroundFrom == pair.backgroundTo
            ? sideName(pair.backgroundFrom)
            : sideName(pair.backgroundFrom) + QStringLiteral(" – ") + sideName(pair.backgroundTo);
        where->setToolTip(QStringLiteral("Текст: %1\nФон: %2").arg(sideName(pair.text), background));
        m_table->setItem(row, 0, where);
        m_table->setItem(row, 1, new QTableWidgetItem(sideName(PairColour::ofLine(pair.decidingLine))));
        for (int v = 0; v < int(std::size(kVisions)); ++v) {
            const std::optional<PairContrast> contrast = pairContrast(m_document, pair, seenBy(kVisions[v]));
            // A cell shows a dash where pairContrast gives no value, and such a cell is never
            // marked.
            auto *cell = new QTableWidgetItem(contrast ? contrastText(contrast->ratio) : QStringLiteral("—"));
            cell->setTextAlignment(Qt::AlignCenter);
            if (contrast && contrast->ratio < MinimumReadableContrast) {
                // A text on this background only under the pointer: a note, pale yellow.
                cell->setBackground(pair.whileHovered ? NoteCell : FailingCell);
                QFont bold = cell->font();
                bold.setBold(true);
                cell->setFont(bold);
                cell->setToolTip(QStringLiteral("Ниже %1: текст может плохо читаться%2")
                                     .arg(contrastText(MinimumReadableContrast),
                                          pair.whileHovered ? QStringLiteral(" при наведении") : QString()));
            }
            // UserRole holds whether the cell is below the limit, so this can be read without
            // parsing the text or the colour.
            cell->setData(Qt::UserRole, contrast && contrast->ratio < MinimumReadableContrast);
            m_table->setItem(row, FirstVisionColumn + v, cell);
        }
    }
    m_table->resizeColumnsToContents();

    m_states->clear();
    m_stateLines.clear();
    // The list row and the m_stateLines index stay equal for each finding, which the click handler
    // relies on.
    for (const StateFinding &finding : statesAlikeFindings(m_document)) {
        m_states->addItem(QStringLiteral("%1: %2").arg(lookName(finding.pair.second), statesAlikeWarning(finding)));
        m_stateLines.push_back(finding.line());
    }
    // The placeholder is added only when there are no findings. NoItemFlags makes it neither
    // selectable nor enabled.
    if (m_stateLines.empty()) {
        auto *none = new QListWidgetItem(QStringLiteral("Нет: все состояния различимы"), m_states);
        none->setFlags(Qt::NoItemFlags);
    }

    // Wide enough for the whole table.
    int width = m_table->verticalHeader()->width() + 2 * m_table->frameWidth();
    for (int column = 0; column < m_table->columnCount(); ++column)
        width += m_table->columnWidth(column);
    // The height assumes every row has the default section size.
    const int height = m_table->horizontalHeader()->height() + 2 * m_table->frameWidth()
        + m_table->rowCount() * m_table->verticalHeader()->defaultSectionSize();
    // The minimum size makes the layout, and with it the dialog, grow to the whole table instead
    // of scrolling it.
    m_table->setMinimumSize(width, height);
}

} // namespace vsc
