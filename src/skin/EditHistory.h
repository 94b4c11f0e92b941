#pragma once

#include "SkinDocument.h"

#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace vsc {

// The undo and redo history of a skin document. Every change goes in through write(), which
// remembers each line's whole text as it was, so undo puts it back exactly (a "$00F7E2CD" comes
// back in that form) and undoing every step gives back the document as it was at the start.
// A write that appends a line (a short document) is taken back with the document's line count
// and final break too.
class EditHistory
{
public:
    static constexpr int DefaultDepth = 1000;

    // depth: how many steps are kept; the oldest step goes when one more is written.
    explicit EditHistory(int depth = DefaultDepth);

    // Writes text into each of the lines, as one step. Returns the lines whose text changed;
    // when none did, nothing is kept and the redo steps stay.
    std::vector<int> write(SkinDocument &document, const std::vector<int> &lines, const QString &text);

    // Writes each line its own text, in the order given, as one step; as above otherwise.
    struct LineText
    {
        int line;
        QString text;
    };
    std::vector<int> write(SkinDocument &document, const std::vector<LineText> &texts);

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    int undoCount() const { return int(m_undo.size()); }
    int redoCount() const { return int(m_redo.size()); }
    int depth() const { return m_depth; }

    // Takes back the last step (or does it again) and returns the lines it wrote; nothing and
    // an empty list when there is no such step.
    std::vector<int> undo(SkinDocument &document);
    std::vector<int> redo(SkinDocument &document);

    // Forgets every step (New and Open start a new history).
    void clear();

private:
    struct LineChange
    {
        int line;
        QString before;   // whole texts
        QString after;
    };
    struct Step
    {
        std::vector<LineChange> changes;
        // The document before the step, kept only when the step changed its line count or
        // final break; its line texts are not used.
        std::optional<SkinDocument> shapeBefore;
    };

    static std::vector<int> linesOf(const Step &step);
    static void writeLine(Step &step, SkinDocument &document, int line, const QString &text);
    std::vector<int> keep(Step step, const SkinDocument &document);

    int m_depth;
    std::deque<Step> m_undo;   // oldest first
    std::vector<Step> m_redo;  // next to redo last
};

} // namespace vsc
