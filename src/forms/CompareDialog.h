#pragma once

#include "SkinComparison.h"
#include "SkinDocument.h"

#include <QDialog>

#include <memory>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace vsc {

class PreviewBinding;
class PreviewScene;
class SkinSession;

// "Сравнить с...": the settings another skin holds differently from the one being edited, a
// row each with both values (swatches or faces) and for colours their distance ΔE in Oklab,
// beside a preview of the other skin. "Взять выбранные" writes the ticked rows' values into the
// session as one undo step and closes; nothing else of the skin changes.
class CompareDialog : public QDialog
{
    Q_OBJECT

public:
    // name: how the other skin is named in the title (its file's name).
    CompareDialog(SkinSession &session, const SkinDocument &other, const QString &name, QWidget *parent = nullptr);
    ~CompareDialog() override;

    const std::vector<SettingDifference> &differences() const { return m_differences; }
    QTreeWidget *list() const { return m_list; }
    PreviewScene &preview() const { return *m_scene; }

    // Ticks the row of this line (a line that differs).
    void setTaken(int line, bool taken);
    // Writes the ticked rows' values, as one undo step.
    void takeSelected();

private:
    void updateTakeButton();

    SkinSession &m_session;
    const SkinDocument m_other;
    std::vector<SettingDifference> m_differences;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_takeButton = nullptr;
    std::unique_ptr<PreviewScene> m_scene;
    std::unique_ptr<PreviewBinding> m_binding;
};

} // namespace vsc
