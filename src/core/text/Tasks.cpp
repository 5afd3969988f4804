/*
 * Runs parallel work. A process-wide limit, set and restored by ThreadLimit, feeds threadCount()
 * and decides whether Threads::start() starts a thread, starts one whose task throws, or refuses.
 * Each started thread stores its exception in its own slot, and join() rethrows the first.
 * runTasks() spreads tasks over helper threads and the caller.
 */
#include "Tasks.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <new>
#include <system_error>
#include <utility>

namespace tasks {

namespace {

// Marks that no limit is set; INT_MIN cannot clash with the test modes 0 and -1.
constexpr int NoLimit = INT_MIN;
// The threads a step plans for when a test makes starting them fail.
constexpr int PlannedWhenFailing = 3;

std::atomic<int> g_limit{NoLimit};

} // namespace

int threadCount(int most) {
    int limit = g_limit.load();
    if (limit == ThreadLimit::NoThreadStarts || limit == ThreadLimit::FailingThreads)
        limit = PlannedWhenFailing;
    else if (limit == NoLimit)
        limit = static_cast<int>(std::thread::hardware_concurrency());
    // Clamped to [1, most], so a hardware_concurrency() of 0 becomes 1; a limit of 8 with most 3
    // gives 3.
    return std::max(1, std::min(limit, most));
}

// Stores the new limit and keeps the old one, so nested limits unwind in reverse order.
ThreadLimit::ThreadLimit(int threads) : m_previous(g_limit.exchange(threads)) {}

ThreadLimit::~ThreadLimit() {
    g_limit.store(m_previous);
}

Threads::Threads(std::function<void()> stop) : m_stop(std::move(stop)) {}

Threads::~Threads() {
    stopAndJoin();
}

bool Threads::start(std::function<void()> task) {
    const int limit = g_limit.load();
    if (limit == ThreadLimit::NoThreadStarts)
        return false;
    const bool failing = limit == ThreadLimit::FailingThreads;
    // A deque keeps earlier slots in place when one is added, so the reference each running thread
    // writes through stays valid.
    m_failures.emplace_back();
    std::exception_ptr &failure = m_failures.back();
    try {
        m_threads.emplace_back([this, &failure, failing, task = std::move(task)] {
            try {
                if (failing)
                    throw std::bad_alloc();
                task();
            } catch (...) {
                failure = std::current_exception();
                if (m_stop) {
                    try {
                        m_stop();
                    } catch (...) {
                        // The failure above is the one to report.
                    }
                }
            }
        });
    } catch (const std::system_error &) {
        m_failures.pop_back();
        return false;
    } catch (...) {
        m_failures.pop_back(); // the task could not be copied: no memory
        throw;
    }
    return true;
}

void Threads::join() {
    for (std::thread &t : m_threads)
        t.join();
    m_threads.clear();
    std::exception_ptr first;
    for (const std::exception_ptr &f : m_failures)
        if (f && !first)
            first = f;
    m_failures.clear();
    if (first)
        std::rethrow_exception(first);
}

void Threads::stopAndJoin() noexcept {
    if (m_threads.empty())
        return;
    if (m_stop) {
        try {
            m_stop();
        } catch (...) {
            // Joining is all that is left to do.
        }
    }
    for (std::thread &t : m_threads)
        t.join();
    m_threads.clear();
}

void runTasks(std::size_t count, const std::function<void(std::size_t)> &task) {
    if (count == 0)
        return;
    Threads threads;
    std::size_t started = 1;
    for (; started < count; ++started)
        if (!threads.start([&task, started] { task(started); }))
            break; // the rest run here
    std::exception_ptr own;
    bool ownFirst = false;
    try {
        task(0);
    } catch (...) {
        own = std::current_exception();
        ownFirst = true;
    }
    // Stops at the caller's first failure; helper threads keep running until joined.
    for (std::size_t i = started; i < count && !own; ++i) {
        try {
            task(i);
        } catch (...) {
            own = std::current_exception();
        }
    }
    try {
        threads.join();
    } catch (...) {
        // A failure of task 0 outranks any helper's; otherwise a helper's failure wins, since
        // helpers hold lower task numbers than the caller's later tasks.
        if (!ownFirst)
            throw;
    }
    if (own)
        std::rethrow_exception(own);
}

} // namespace tasks
