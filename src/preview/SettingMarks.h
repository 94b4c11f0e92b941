#pragma once

#include "ColourVision.h"
#include "SettingParts.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QRegion>
#include <QVector>

#include <optional>

class QLabel;
class QWidget;

namespace vsc {

class PreviewScene;

// Shows what a setting paints: while the pointer rests on a setting's label or picker, or a
// picker has the keyboard focus, a dashed outline over the preview around every part the
// binding sends that setting's line to. For the popup menu's colours the menu itself, in the
// current colours, shows beside the preview. A setting the preview paints nothing with shows a
// note over the preview saying so instead. The marks only look: they change neither the
// document nor the preview.
class SettingMarks : public QObject
{
    Q_OBJECT

public:
    struct Mark
    {
        QRect rect;     // the part, in window coordinates; the outline lies just outside it
        QColor color;
    };

    static constexpr int OutlineWidth = 2;
    // A mark keeps its colour while the part it outlines changes, as long as the two differ
    // at least this much; otherwise the colour is chosen again.
    static constexpr double MinimumMarkContrast = 3.0;

    // window: the main window's client area, which holds the preview; the marks lie over it.
    SettingMarks(PreviewScene &scene, QWidget *window, QObject *parent = nullptr);
    ~SettingMarks() override;

    // Marks `line` while the pointer rests on `widget` or it has the keyboard focus.
    void watch(QWidget *widget, int line);

    // The line marked now: the one under the pointer, else the one with the focus; -1: none.
    int markedLine() const;
    const QVector<Mark> &marks() const { return m_marks; }
    QWidget *overlay() const { return m_overlay; }
    QWidget *menuPicture() const { return m_menuPicture; }
    // The note shown, in place of outlines, while the marked line is one the preview does not
    // paint (PreviewBinding::showsLine); the same text is the tooltip of such a setting's label.
    QLabel *note() const { return m_note; }
    static QString unshownNote();

    // Where the parts that `line` drives lie now, in window coordinates, from the binding
    // table: for the menu colours, in the menu picture beside the preview.
    QVector<QRect> partRects(int line) const;

    // Reads the parts and their colours again (the preview or the skin changed).
    void refresh();

    // The outlines are drawn as a reader with this vision sees them; marks() keeps the
    // colours chosen.
    Vision vision() const { return m_vision; }
    void setVision(Vision vision);

    // Of a few vivid colours, the one whose worst contrast with the given colours is best.
    static QColor standOutColor(const QVector<QRgb> &around);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Part = SettingParts::Part;
    void sampleAround(const QVector<Part> &found);
    void setHoverLine(int line);
    void setFocusLine(int line);
    void scheduleRefresh();
    void showMarks();
    void showMenuPicture(int line);
    void showNote(int line);
    static bool showsMenu(int line);
    QColor colorAround(const QRect &rect) const;

    PreviewScene &m_scene;
    QWidget *m_window;
    SettingParts m_parts;
    QWidget *m_overlay = nullptr;
    QWidget *m_menuPicture = nullptr;
    QLabel *m_note = nullptr;
    QHash<QObject *, int> m_watched;
    int m_hoverLine = -1;
    int m_focusLine = -1;
    int m_shownLine = -1;
    bool m_refreshScheduled = false;
    bool m_resample = false;   // the parts moved: read what lies around them again
    QVector<Mark> m_marks;
    Vision m_vision = Vision::Normal;
    // What lies under the marks, drawn without them: the preview, its labels panel, the menu.
    struct Source
    {
        QWidget *widget;
        QImage image;
    };
    QVector<Source> m_sources;
    QHash<QWidget *, QImage> m_renders;   // kept to be drawn into again
};

} // namespace vsc
