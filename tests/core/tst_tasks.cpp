// The one helper that starts threads: every task runs once whatever the limit,
// a task's failure reaches the caller after every thread is joined, and a
// caller that leaves by an exception stops and joins its helpers.

#include "text/Tasks.h"

#include <QTest>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

class TestTasks : public QObject {
    Q_OBJECT
private slots:
    void everyTaskRunsOnce_data();
    void everyTaskRunsOnce();
    void failureReachesTheCaller_data();
    void failureReachesTheCaller();
    void leavingCallerStopsAndJoins();
};

void TestTasks::everyTaskRunsOnce_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("expected"); // threads a step of five may use
    QTest::newRow("1 thread") << 1 << 1;
    QTest::newRow("2 threads") << 2 << 2;
    QTest::newRow("3 threads") << 3 << 3;
    QTest::newRow("no thread can be started") << int(tasks::ThreadLimit::NoThreadStarts) << 3;
}

void TestTasks::everyTaskRunsOnce() {
    QFETCH(int, limit);
    QFETCH(int, expected);
    // The ThreadLimit lives for the whole test function, so both threadCount and runTasks see the
    // chosen limit.
    const tasks::ThreadLimit threads(limit);
    // A step of five uses at most the limit, and a step of one never more than one thread. Under
    // NoThreadStarts, threadCount still reports 3.
    QCOMPARE(tasks::threadCount(5), expected);
    QCOMPARE(tasks::threadCount(1), 1);
    constexpr std::size_t Count = 7;
    // The counters are atomic because tasks may run on helper threads; the mutex guards onCaller
    // for the same reason.
    std::atomic<int> runs[Count] = {};
    std::vector<std::size_t> onCaller;
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex mutex;
    tasks::runTasks(Count, [&](std::size_t i) {
        ++runs[i];
        if (std::this_thread::get_id() == caller) {
            const std::lock_guard lock(mutex);
            onCaller.push_back(i);
        }
    });
    for (const std::atomic<int> &r : runs)
        QCOMPARE(r.load(), 1);
    if (limit == tasks::ThreadLimit::NoThreadStarts) {
        // The fallback: every task on the caller, in order.
        QCOMPARE(onCaller, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));
        // start reports false when no thread can be started, the same condition that sent every
        // task to the caller.
        tasks::Threads none;
        QVERIFY(!none.start([] {}));
    }
}

void TestTasks::failureReachesTheCaller_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("failing"); // the task that throws, -1 for none
    QTest::addColumn<QByteArray>("expected");
    // Four tasks run and the one at index failing throws; its message must reach the caller. In
    // the FailingThreads row no task throws, yet bad_alloc arrives.
    QTest::newRow("helper thread") << 3 << 2 << QByteArray("task 2");
    QTest::newRow("caller") << 3 << 0 << QByteArray("task 0");
    QTest::newRow("no thread can be started")
        << int(tasks::ThreadLimit::NoThreadStarts) << 2 << QByteArray("task 2");
    QTest::newRow("out of memory on helper threads")
        << int(tasks::ThreadLimit::FailingThreads) << -1 << QByteArray("bad_alloc");
}

void TestTasks::failureReachesTheCaller() {
    QFETCH(int, limit);
    QFETCH(int, failing);
    QFETCH(QByteArray, expected);
    const tasks::ThreadLimit threads(limit);
    std::atomic<int> finished = 0;
    QByteArray caught;
    try {
        tasks::runTasks(4, [&](std::size_t i) {
            if (int(i) == failing)
                throw std::runtime_error("task " + std::to_string(i));
            ++finished;
        });
    } catch (const std::bad_alloc &) {
        caught = "bad_alloc";
    } catch (const std::runtime_error &e) {
        caught = e.what();
    }
    QCOMPARE(caught, expected);
    // When one task throws, the other three still finish before the error reaches the caller. With
    // FailingThreads only one finishes. Under NoThreadStarts the count is not checked.
    if (limit != tasks::ThreadLimit::NoThreadStarts)
        QCOMPARE(finished.load(), limit == tasks::ThreadLimit::FailingThreads ? 1 : 3);
}

void TestTasks::leavingCallerStopsAndJoins() {
    // Workers wait until told to stop; the caller throws while they wait.
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::atomic<int> waited = 0;
    const auto work = [&] {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stop; });
        ++waited;
    };
    const tasks::ThreadLimit limit(3);
    bool thrown = false;
    try {
        // The callback given to Threads sets stop under the mutex and wakes both workers, which
        // otherwise would wait forever. The exception leaves this scope, and waited reads 2 after
        // the catch, so leaving stopped and joined both helpers.
        tasks::Threads threads([&] {
            const std::lock_guard lock(mutex);
            stop = true;
            wake.notify_all();
        });
        QVERIFY(threads.start(work));
        QVERIFY(threads.start(work));
        throw std::runtime_error("caller");
    } catch (const std::runtime_error &) {
        thrown = true;
    }
    QVERIFY(thrown);
    QCOMPARE(waited.load(), 2);
}

QTEST_GUILESS_MAIN(TestTasks)
#include "tst_tasks.moc"
