#pragma once

class QScreen;
class QWidget;

namespace vsc {

// Moves the window, frame and all, to the middle of the screen's free area (without task
// bars and panels). No screen: it stays where it is.
void centreOnScreen(QWidget &window, const QScreen *screen);

} // namespace vsc
