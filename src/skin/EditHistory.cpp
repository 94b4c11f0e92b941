#include "EditHistory.h"

#include <algorithm>

namespace vsc {

namespace {

bool sameShape(const SkinDocument &a, const SkinDocument &b)
{
    return a.lineCount() == b.lineCount() && a.endsWithBreak() == b.endsWithBreak();
}

} // namespace

EditHistory::EditHistory(int depth)
    : m_depth(std::max(depth, 1))
{
}

void EditHistory::writeLine(Step &step, SkinDocument &document, int line, const QString &text)
{
    // Only a write past the last line can change the document's shape; such a document
    // is short, and a copy shares its text until the write below changes it.
    const bool mayReshape = line >= document.lineCount();
    if (mayReshape && !step.shapeBefore)
        step.shapeBefore = document;
    const int countBefore = document.lineCount();
    QString old = document.wholeLine(line).toString();
    document.setLine(line, text);
    const QStringView now = document.wholeLine(line);
    if (now != old || document.lineCount() != countBefore)
        step.changes.push_back({line, std::move(old), now.toString()});
}

std::vector<int> EditHistory::keep(Step step, const SkinDocument &document)
{
    if (step.shapeBefore && sameShape(*step.shapeBefore, document))
        step.shapeBefore.reset();
    if (step.changes.empty())
        return {};

    std::vector<int> changed = linesOf(step);
    m_redo.clear();
    m_undo.push_back(std::move(step));
    if (int(m_undo.size()) > m_depth)
        m_undo.pop_front();
    return changed;
}

std::vector<int> EditHistory::write(SkinDocument &document, const std::vector<int> &lines, const QString &text)
{
    Step step;
    for (int line : lines)
        writeLine(step, document, line, text);
    return keep(std::move(step), document);
}

std::vector<int> EditHistory::write(SkinDocument &document, const std::vector<LineText> &texts)
{
    Step step;
    for (const LineText &lineText : texts)
        writeLine(step, document, lineText.line, lineText.text);
    return keep(std::move(step), document);
}

std::vector<int> EditHistory::undo(SkinDocument &document)
{
    if (m_undo.empty())
        return {};
    Step step = std::move(m_undo.back());
    m_undo.pop_back();

    if (step.shapeBefore) {
        // Back to the old line count and final break, keeping the texts the lines have now
        // (a line may have been written since without this history, as the skin name is).
        SkinDocument restored = *step.shapeBefore;
        for (int line = 0; line < restored.lineCount(); ++line)
            restored.setLine(line, document.wholeLine(line));
        document = std::move(restored);
    }
    // Lines the step appended are gone again with the old shape.
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
        if (change->line < document.lineCount())
            document.setLine(change->line, change->before);
    }

    std::vector<int> lines = linesOf(step);
    m_redo.push_back(std::move(step));
    return lines;
}

std::vector<int> EditHistory::redo(SkinDocument &document)
{
    if (m_redo.empty())
        return {};
    Step step = std::move(m_redo.back());
    m_redo.pop_back();

    // The document is as the step found it, so writing the same texts again does the same.
    for (const LineChange &change : step.changes)
        document.setLine(change.line, change.after);

    std::vector<int> lines = linesOf(step);
    m_undo.push_back(std::move(step));
    return lines;
}

void EditHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
}

std::vector<int> EditHistory::linesOf(const Step &step)
{
    std::vector<int> lines;
    for (const LineChange &change : step.changes)
        lines.push_back(change.line);
    return lines;
}

} // namespace vsc
