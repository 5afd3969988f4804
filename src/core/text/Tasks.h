#pragma once
// The one way the programs start threads. A step that works on several threads
// asks threadCount() how many it may use (its caller included), starts its
// helpers through a Threads object and works on the caller itself. Threads
// catches what each task throws (an exception leaving a thread's function ends
// the process) and gives the first failure back on the caller once every
// thread is joined. It joins on every way out: when the caller leaves by an
// exception while its helpers still run, it first tells them to stop (the
// owner's stop function), then joins them.
//
// When no thread can be started (std::system_error from the platform), start()
// says so and the caller does the work itself; runTasks() then runs the tasks
// on the caller, in order. Tests set the one limit every step takes its count
// from (ThreadLimit): one, two or three threads, a mode in which no thread can
// be started, and a mode in which every task on a helper thread fails with
// std::bad_alloc before it runs.

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace tasks {

// How many threads a step that could use `most` may run on, its caller
// included: at least one, at most the machine's cores (or the limit set).
int threadCount(int most);

// The limit for the whole process while it lives (tests); limits nest.
class ThreadLimit {
public:
    // No thread can be started: steps plan for three threads and every start
    // fails as it does when the platform has none to give.
    static constexpr int NoThreadStarts = 0;
    // Threads start, but every task on a helper thread throws std::bad_alloc
    // before it runs (three threads planned).
    static constexpr int FailingThreads = -1;

    explicit ThreadLimit(int threads);
    ~ThreadLimit();
    ThreadLimit(const ThreadLimit &) = delete;
    ThreadLimit &operator=(const ThreadLimit &) = delete;

private:
    int m_previous;
};

// Helper threads of one step, joined when it goes.
class Threads {
public:
    // `stop` tells running tasks to end early and wakes any thread that waits
    // on them. It is called when a task fails on its thread (from that thread)
    // and when the object goes while threads still run (before they are
    // joined), so it may be called more than once and from several threads.
    explicit Threads(std::function<void()> stop = {});
    ~Threads();
    Threads(const Threads &) = delete;
    Threads &operator=(const Threads &) = delete;

    // Starts `task` on a thread of its own. False when no thread can be
    // started: the caller then does that work itself.
    bool start(std::function<void()> task);
    // Threads started and not yet joined.
    std::size_t size() const { return m_threads.size(); }
    bool empty() const { return m_threads.empty(); }
    // Waits for every task to end (without telling it to stop), then rethrows
    // the first failure, in the order the tasks were started.
    void join();

private:
    void stopAndJoin() noexcept;

    std::function<void()> m_stop;
    std::vector<std::thread> m_threads;
    std::deque<std::exception_ptr> m_failures; // one a thread, filled by it
};

// Runs task(0) ... task(count - 1): task 0 on the caller, each other on a
// thread of its own; when a thread cannot be started, the tasks left run on
// the caller, in order. Rethrows the first failure (by task) after all ended.
void runTasks(std::size_t count, const std::function<void(std::size_t)> &task);

} // namespace tasks
