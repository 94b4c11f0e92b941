#pragma once

#include "ColourVision.h"
#include "Readability.h"
#include "SkinContrast.h"

#include <QObject>
#include <QPixmap>

#include <functional>
#include <map>
#include <vector>

class QLabel;
class QMenu;
class QStatusBar;

namespace vsc {

class SkinDocument;

// The readability warnings of the settings area: a small mark beside the label of each setting
// that decides a pair hard to read, its tooltip naming the ratio and the pair's other side,
// and a status-bar panel counting such pairs. A click on a mark, or its context menu, offers
// "Исправить контраст": the nearest colour that reads, as a swatch with its ratio; or, where
// no colour of the setting can read against all it meets, the move of the other setting that
// needs the smallest change. While a vision is chosen, the marks and the count show the pairs
// as that reader sees them.
class ReadabilityWarnings : public QObject
{
    Q_OBJECT

public:
    // labelForLine gives the settings label of a colour line; the panel goes into statusBar.
    // labelsFollowPanel tells whether the preview's labels under the tool panel still show its
    // font colour (the pairs judged on them count only then).
    ReadabilityWarnings(const SkinDocument &document, std::function<QLabel *(int line)> labelForLine,
                        std::function<bool()> labelsFollowPanel, QStatusBar *statusBar,
                        QObject *parent = nullptr);

    // Checks the document again; called after every change of it or of the preview's fonts.
    void update();
    // The findings shown are those of this vision (each tooltip line names it).
    Vision vision() const { return m_vision; }
    void setVision(Vision vision);

    const std::vector<ReadabilityFinding> &findings() const { return m_findings; }
    // The pairs shown only under the pointer that read badly: in their mark's tooltip (the
    // mark a blue note where no warning is), and in no count.
    const std::vector<ReadabilityFinding> &notes() const { return m_notes; }
    // Whether "Исправить весь контраст" has work: a pair below the limit under normal vision,
    // or two states alike.
    bool hasFixableFindings() const { return m_fixable; }
    // The warning mark of a line that decides a pair (hidden while its pairs read well); null
    // for a line that decides none.
    QLabel *mark(int line) const;
    QLabel *countPanel() const { return m_countPanel; }

    // "Пар с низким контрастом: 3"; empty for none.
    static QString countText(int count);

    // The menu of a line's mark, made now from the document as it is (the caller owns it;
    // it deletes itself once closed); null when the line's pairs read well.
    QMenu *markMenu(int line);
    // A mark that sits right after the line's label while it is shown (the lock): the warning
    // then sits after it.
    void setLeadingMark(int line, QWidget *leading);
    // Whether the pairs judged on the labels under the tool panel count now.
    bool labelsFollowPanel() const { return m_labelsFollowPanel(); }

signals:
    // A fix was chosen from a mark's menu (with the lines it moves to keep states apart): the
    // document is the caller's to change, as one step.
    void changesChosen(const std::vector<vsc::ColourChange> &changes);
    // The findings shown changed.
    void findingsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeBeside(const QLabel *label, QLabel *mark) const;
    void popUpMenu(int line, const QPoint &globalPos);

    const SkinDocument &m_document;
    std::function<bool()> m_labelsFollowPanel;
    std::map<int, QLabel *> m_marks;
    std::map<const QObject *, QLabel *> m_besideLabels;   // settings label -> its mark
    std::map<const QObject *, int> m_markLines;           // mark -> its line
    std::map<const QObject *, QWidget *> m_leading;        // settings label -> the mark before its warning
    std::map<const QObject *, const QLabel *> m_leadingLabels;   // that mark -> its label
    QLabel *m_countPanel = nullptr;
    std::vector<ReadabilityFinding> m_findings;
    std::vector<ReadabilityFinding> m_shown;
    std::vector<ReadabilityFinding> m_notes;
    std::vector<ReadabilityFinding> m_shownNotes;
    QPixmap m_warningPicture;
    QPixmap m_notePicture;
    Vision m_vision = Vision::Normal;
    Vision m_shownVision = Vision::Normal;
    bool m_fixable = false;
};

} // namespace vsc
