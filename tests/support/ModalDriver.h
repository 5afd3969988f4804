#pragma once
// Answers the real modal windows a window test opens (message boxes, dialogs):
// the test arms the answer, then does what opens the window.

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

// Runs `act` on the next modal window of type T once it is up; gives up after
// about two seconds without one.
template <class T> void whenModal(std::function<void(T *)> act) {
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, tries, poll] {
        if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget())) {
            act(d);
            return;
        }
        if (++*tries < 200)
            QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}
