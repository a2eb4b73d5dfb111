// The layer's tests of Qt's own delivery: events sent straight to a widget.

#include "WindowTestSupport.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

// The press and release are both delivered synchronously through sendEvent rather than the event
// queue, so the widget has handled both before this returns; both carry the same key, modifiers
// and text.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

void Click(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers) {
    const QPointF local(point);
    // The global position is mapped from the same widget point, so handlers reading either
    // coordinate see one consistent click.
    const QPointF global(widget->mapToGlobal(point));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      modifiers);
    QCoreApplication::sendEvent(widget, &press);
    // After the release no button is held, so the buttons state is NoButton while the changed
    // button stays LeftButton.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        modifiers);
    QCoreApplication::sendEvent(widget, &release);
}
