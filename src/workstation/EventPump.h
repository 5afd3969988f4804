#pragma once
// Lets the window process its pending events while a long job runs on its
// thread, at a human rate: at the first step, then at a step when at least
// IntervalMs have passed since the events last ran (a monotonic clock), and
// once more when the job ends (finish). A full repaint costs milliseconds, so
// a job of thousands of steps that let the events run at every step would
// spend most of its time painting. Used under an InputBlocker, the last call
// (finish, before the blocker goes) also drops the input that came in since
// the one before.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace workstation {

class EventPump {
public:
    static constexpr qint64 IntervalMs = 50; // about 20 times a second

    // Milliseconds of a monotonic clock; the default is QElapsedTimer's.
    using Clock = std::function<qint64()>;

    explicit EventPump(Clock clock = {}) : m_clock(std::move(clock)) {
        if (!m_clock) {
            m_timer.start();
            m_clock = [this] { return m_timer.elapsed(); };
        }
    }
    EventPump(const EventPump &) = delete;
    EventPump &operator=(const EventPump &) = delete;

    // Processes the pending events when they are due; true when it did.
    bool step() {
        if (m_pumped && m_clock() - m_last < IntervalMs)
            return false;
        finish();
        return true;
    }
    // Processes the pending events now.
    void finish() {
        m_pumped = true;
        QCoreApplication::processEvents();
        // The time spent painting does not count against the job.
        m_last = m_clock();
    }

private:
    QElapsedTimer m_timer;
    Clock m_clock;
    bool m_pumped = false;
    qint64 m_last = 0;
};

} // namespace workstation
