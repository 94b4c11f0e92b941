// Renders the preview scene in a window-sized host to a PNG, to look at the mock-up.
// Usage: scene_snapshot <out.png> [collapse2] [menu] [hover]
#include "NavPaneToolPanel.h"
#include "PreviewScene.h"
#include "XPBar.h"
#include "XPPopupMenu.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cstdio>

using namespace vsc;

// Exits with 2 when no output path is given and 1 when the PNG cannot be written.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: scene_snapshot <out.png> [collapse2] [menu] [hover]\n");
        return 2;
    }
    // Any words after the output path are options, in any order; words not recognised are ignored.
    const QStringList options = app.arguments().mid(2);

    QWidget host;
    host.resize(1027, 722);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    host.setFont(font);
    PreviewScene scene(&host);
    host.show();
    if (options.contains(QStringLiteral("collapse2")))
        scene.bar2()->setCollapsed(true);
    if (options.contains(QStringLiteral("hover"))) {
        // Pointer over the panel's drop-down button and over the strip's close button.
        NavPaneToolPanel *panel = scene.toolPanel();
        const QPointF at = panel->dropDownButtonRect().center();
        // A move with no button pressed over the drop-down's centre puts the panel in its hover
        // state; the close button gets an enter event instead.
        QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
        QWidget *close = scene.widget(QStringLiteral("btnClose"));
        QEnterEvent enter(QPointF(7, 7), close->mapToGlobal(QPointF(7, 7)),
                          close->mapToGlobal(QPointF(7, 7)));
        QApplication::sendEvent(close, &enter);
    }
    // Clearing focus keeps a focus frame out of the image.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // Lets pending layout and update events run before the host is rendered.
    QApplication::processEvents();

    QImage image(host.size(), QImage::Format_ARGB32_Premultiplied);
    // Filled with the window colour first, so areas no widget paints are not left blank.
    image.fill(host.palette().window().color());
    host.render(&image);

    if (options.contains(QStringLiteral("menu"))) {
        XPPopupMenu *menu = scene.popupMenu();
        // The menu is its own window and not part of host.render, so it is painted into its own
        // image and drawn onto the snapshot at the same offset it popped up at.
        menu->popup(host.mapToGlobal(QPoint(600, 100)));
        QApplication::processEvents();
        QImage menuImage(menu->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&menuImage);
        menu->paintMenu(p, menu->rect(), 4);
        p.end();
        QPainter hp(&image);
        hp.drawImage(600, 100, menuImage);
        menu->hide();
    }
    if (!image.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
