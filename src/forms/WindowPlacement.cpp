/*
 * Centres a window's frame on a screen's available geometry, doing nothing without a screen.
 */
#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>

namespace vsc {

void centreOnScreen(QWidget &window, const QScreen *screen)
{
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace vsc
