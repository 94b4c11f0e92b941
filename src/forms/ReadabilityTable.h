#pragma once

#include <QDialog>

#include <functional>

class QListWidget;
class QTableWidget;

namespace vsc {

class SkinDocument;

// "Читаемость для всех": every readability pair of the skin with its contrast under normal
// vision and under each colour-vision deficiency, a cell below the limit marked; under the
// table, the pairs of states that are hard to tell apart. A click on a row finds its setting.
// It follows the document while it is shown.
class ReadabilityTable : public QDialog
{
    Q_OBJECT

public:
    // labelsFollowPanel: whether the pair of the labels under the tool panel counts now.
    ReadabilityTable(const SkinDocument &document, std::function<bool()> labelsFollowPanel,
                     QWidget *parent = nullptr);

    // Fills the table from the document as it is and shows the window.
    void showTable();
    // Fills it again while it is shown (the document changed).
    void follow();

    QTableWidget *table() const { return m_table; }
    QListWidget *statesList() const { return m_states; }
    // The setting line of each row of the table, and of the states list.
    const std::vector<int> &rowLines() const { return m_rowLines; }
    const std::vector<int> &stateLines() const { return m_stateLines; }

signals:
    // A row was clicked: the setting that decides it.
    void settingChosen(int line);

private:
    void fill();

    const SkinDocument &m_document;
    std::function<bool()> m_labelsFollowPanel;
    QTableWidget *m_table = nullptr;
    QListWidget *m_states = nullptr;
    std::vector<int> m_rowLines;
    std::vector<int> m_stateLines;
};

} // namespace vsc
