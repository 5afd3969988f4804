#pragma once
// Drops the user's input to every window for the lifetime of the object:
// clicks, keys, the wheel, touch and shortcuts reach no widget and are not
// kept for later. Painting, timers and the mouse's entering and leaving still
// go through, so a window that lets its events run while it works keeps
// painting without taking input.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace workstation {

class InputBlocker : public QObject {
public:
    InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputBlocker(const InputBlocker &) = delete;
    InputBlocker &operator=(const InputBlocker &) = delete;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
            return false;
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return event->isInputEvent();
        }
    }
};

} // namespace workstation
