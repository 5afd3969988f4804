#pragma once
// An error that leaves an event handler ends that handler only: its message is
// shown in an "Error" box and the program goes on with the next event. Handlers
// run their bodies through guarded(); code inside may throw HandlerError.

#include "MessageBoxes.h"

#include <QString>
#include <exception>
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
