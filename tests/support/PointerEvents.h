#pragma once

#include <QApplication>
#include <QEnterEvent>
#include <QWidget>

// The pointer coming to rest on a widget and leaving it, as the window system reports them.
inline void pointerEnters(QWidget *w)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &event);
}

inline void pointerLeaves(QWidget *w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}
