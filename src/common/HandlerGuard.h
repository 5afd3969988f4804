#pragma once
// An error that leaves an event handler ends that handler only: its message is
// shown in an "Error" box and the program goes on with the next event. Every
// user action is connected through connectGuarded(); code that runs outside a
// signal (start-up, exit, a window event, a deferred call) runs its body
// through guarded(). Code inside may throw HandlerError; an exception never
// leaves a slot.

#include "MessageBoxes.h"

#include <QObject>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

class HandlerError : public std::exception {
public:
    explicit HandlerError(QString message) : m_message(std::move(message)) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "handler error"; }

private:
    QString m_message;
};

template <class F> void guarded(F &&body, QWidget *parent = nullptr) {
    try {
        std::forward<F>(body)();
    } catch (const HandlerError &e) {
        MessageBoxes::error(e.message(), parent);
    } catch (const std::bad_alloc &) {
        MessageBoxes::error(QStringLiteral("Out of memory"), parent);
    } catch (const std::exception &e) {
        MessageBoxes::error(QString::fromLocal8Bit(e.what()), parent);
    }
}

// Connects sender's signal to handler, run guarded over receiver (its boxes are
// shown over receiver when it is a widget). handler is a member function of
// receiver or any callable; it takes the signal's arguments or none of them.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, Receiver *receiver,
                                       Handler handler) {
    return QObject::connect(sender, signal, receiver, [receiver, handler](auto... args) {
        QWidget *parent = nullptr;
        if constexpr (std::is_base_of_v<QWidget, Receiver>)
            parent = receiver;
        guarded(
            [&] {
                if constexpr (std::is_member_function_pointer_v<Handler>) {
                    if constexpr (std::is_invocable_v<Handler, Receiver *, decltype(args)...>)
                        std::invoke(handler, receiver, args...);
                    else
                        std::invoke(handler, receiver);
                } else {
                    if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                        std::invoke(handler, args...);
                    else
                        std::invoke(handler);
                }
            },
            parent);
    });
}
