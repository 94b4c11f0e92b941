#pragma once

#include "ColorText.h"
#include "ElementFont.h"

#include <QObject>
#include <QPixmap>
#include <QStringView>
#include <QVector>

#include <array>

class QAction;
class QComboBox;
class QWidget;

namespace vsc {

class NavPaneToolPanel;
class NavPanelHeader;
class PreviewLabel;
class PreviewStatusBar;
class PreviewToolBar;
class XPBar;
class XPContainer;
class XPMenuPainter;
class XPPopupMenu;
class XPProgressBar;

// The mock-up of Vorim's side panel on the right of the main window: builds the element tree
// with its fixed places, texts, items and starting looks, and keeps the rule by which
// elements take their fonts from their containers.
class PreviewScene : public QObject
{
    Q_OBJECT

public:
    // The fonts the skin can reach.
    enum class FontTarget {
        ScrollBox, ToolBar, StatusBar2, ToolPanel, Bar1Item, Bar2Item, Bar1Header, Bar2Header,
        Label55, Label56, Label57, Label58, Label59, Label60, Label61, ObicniiText
    };
    static constexpr int FontTargetCount = 16;

    // The bars' fonts while they follow the tool panel: its face, 8 pt, this colour.
    static constexpr ColorValue BarFollowColor = 0x00E75100;

    // The scene's left edge in the main window's client area, and its width.
    static constexpr int DefaultLeft = 784;
    static constexpr int Width = 233;

    // Builds the scene as children of `window` (the main window's client area), its left
    // edge at `left`.
    explicit PreviewScene(QWidget *window, int left = DefaultLeft);
    ~PreviewScene() override;

    PreviewToolBar *toolBar() const { return m_toolBar; }
    NavPaneToolPanel *toolPanel() const { return m_toolPanel; }
    XPBar *bar1() const { return m_bar1; }
    XPBar *bar2() const { return m_bar2; }
    NavPanelHeader *bottomHeader() const { return m_bottomHeader; }
    XPProgressBar *progressBar() const { return m_progressBar; }
    XPContainer *container() const { return m_container; }
    XPMenuPainter *menuPainter() const { return m_menuPainter; }
    XPPopupMenu *popupMenu() const { return m_popupMenu; }
    QWidget *groupBox() const { return m_groupBox; }
    QWidget *labelsPanel() const { return m_labelsPanel; }

    // An element of the scene by its object name ("Label55", "ToolBar1", ...), or null.
    QWidget *widget(const QString &name) const;
    // The label that shows a font target; null for the targets that are not labels.
    PreviewLabel *label(FontTarget target) const;
    // A popup menu item by its object name, or null.
    QAction *menuAction(const QString &name) const;

    // `ImageList1` and `ilMSN2`.
    const QVector<QPixmap> &toolImages() const { return m_toolImages; }
    const QVector<QPixmap> &rollImages() const { return m_rollImages; }

    // The font an element shows.
    const ElementFont &font(FontTarget target) const;
    QString fontFace(FontTarget target) const { return font(target).face; }
    ColorValue fontColor(FontTarget target) const { return font(target).color; }
    // Whether the element still takes its font from its container.
    bool followsContainer(FontTarget target) const;
    // The elements that show the face, or the colour, of `container`'s font because they
    // still follow it (directly).
    enum class FontPart { Face, Color };
    QVector<FontTarget> fontFollowers(FontTarget container, FontPart part) const;

    // The elements' fonts and which of them follow their containers: enough to put them back.
    struct FontState
    {
        std::array<ElementFont, FontTargetCount> fonts;     // by FontTarget
        std::array<bool, FontTargetCount> follows {};       // by FontTarget; a bar's header goes with its item
    };
    FontState fontState() const;
    // Every font as the scene was built, but the status bar's: the desktop's as it is now.
    void restoreStartFonts();
    // Gives these elements their fonts of `state` back, and the elements that followed one of
    // them in `state` too: an element that then followed its container follows it again and
    // shows the container's font as it is now.
    void restoreFonts(const FontState &state, const QVector<FontTarget> &targets);

    // An empty face changes nothing; a longer face than MaxFaceLength is cut. A value equal
    // to the one shown changes nothing; another value becomes the element's own font and,
    // for an element that followed its container, ends the following.
    void setFontFace(FontTarget target, QStringView face);
    void setFontColor(FontTarget target, ColorValue color);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildGroupBox(QWidget *window);
    void buildToolBar(QWidget *parent);
    void buildToolPanel(QWidget *parent);
    void buildBars();
    void buildBottomHeader(QWidget *parent);
    void buildLabelsPanel(QWidget *window);
    void buildPopupMenu(QWidget *window);

    int followIndex(FontTarget target) const;
    void setShownFont(FontTarget target, const ElementFont &font);
    void setOwnFont(FontTarget target, const ElementFont &font);
    void passOnFrom(FontTarget container);
    void followWindow();
    void followDesktop();

    QWidget *m_window = nullptr;
    int m_left = DefaultLeft;
    QWidget *m_groupBox = nullptr;
    XPContainer *m_container = nullptr;
    QWidget *m_scrollBox = nullptr;
    PreviewToolBar *m_toolBar = nullptr;
    QComboBox *m_comboBox = nullptr;
    NavPaneToolPanel *m_toolPanel = nullptr;
    XPBar *m_bar1 = nullptr;
    XPBar *m_bar2 = nullptr;
    NavPanelHeader *m_bottomHeader = nullptr;
    XPProgressBar *m_progressBar = nullptr;
    QWidget *m_labelsPanel = nullptr;
    PreviewStatusBar *m_statusBar = nullptr;
    std::array<PreviewLabel *, FontTargetCount> m_labels{};   // by FontTarget; null if none
    XPMenuPainter *m_menuPainter = nullptr;
    XPPopupMenu *m_popupMenu = nullptr;

    QVector<QPixmap> m_toolImages;
    QVector<QPixmap> m_rollImages;

    ElementFont m_scrollBoxFont;
    ElementFont m_toolBarFont;
    // Following flags by target; a bar's two fonts share their item font's flag.
    std::array<bool, FontTargetCount> m_follows{};
    FontState m_startFonts;
};

} // namespace vsc
