#pragma once
// Outcome of an operation that can fail: ok, or the error text to show the user.
// Core never throws across its API and never shows anything itself.

#include <QString>
#include <utility>

namespace text {

class Status {
public:
    Status() = default;
    static Status failure(QString text) {
        Status s;
        s.m_ok = false;
        s.m_error = std::move(text);
        return s;
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const QString &error() const { return m_error; }

private:
    bool m_ok = true;
    QString m_error;
};

} // namespace text
