#pragma once

#include "Readability.h"

#include <QObject>

#include <functional>
#include <map>
#include <vector>

class QLabel;
class QStatusBar;

namespace vsc {

class SkinDocument;

// The readability warnings of the settings area: a small mark beside the label of each text
// colour that is hard to read on a background it is drawn on, its tooltip naming the ratio
// and the background's setting, and a status-bar panel counting such pairs.
class ReadabilityWarnings : public QObject
{
    Q_OBJECT

public:
    // labelForLine gives the settings label of a colour line; the panel goes into statusBar.
    ReadabilityWarnings(const SkinDocument &document, std::function<QLabel *(int line)> labelForLine,
                        QStatusBar *statusBar, QObject *parent = nullptr);

    // Checks the document again; called after every change of it.
    void update();

    const std::vector<ReadabilityFinding> &findings() const { return m_findings; }
    // The warning mark of a text colour line (hidden while its pairs read well); null for a
    // line that is no text colour.
    QLabel *mark(int line) const;
    QLabel *countPanel() const { return m_countPanel; }

    // "Пар с низким контрастом: 3"; empty for none.
    static QString countText(int count);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void placeBeside(const QLabel *label, QLabel *mark);

    const SkinDocument &m_document;
    std::map<int, QLabel *> m_marks;
    std::map<const QObject *, QLabel *> m_besideLabels;   // settings label -> its mark
    QLabel *m_countPanel = nullptr;
    std::vector<ReadabilityFinding> m_findings;
    std::vector<ReadabilityFinding> m_shown;
};

} // namespace vsc
