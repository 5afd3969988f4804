#include "CheckingRun.h"

#include "AnswerFiles.h"
#include "formats/ResultFiles.h"
#include "formats/VidpovidFile.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"
#include "text/Messages.h"
#include "text/Tasks.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <vector>

namespace checking {

namespace {

void removeIfExists(const QString &path) {
    if (QFile::exists(path))
        QFile::remove(path);
}

QString trackerLine(const QString &prefix, const Tracker &tracker) {
    QString line = prefix + QString::number(tracker.maximum);
    if (tracker.maximum > 0) {
        if (tracker.count == 1)
            line += QStringLiteral(" (") + QString::fromLatin1(tracker.codes) + QStringLiteral(")");
        else
            line += QStringLiteral(" (") + QString::number(tracker.count) +
                    cp1251::decode(contest::SchoolCountSuffix(tracker.count)) + QStringLiteral(")");
    }
    return line;
}

} // namespace

QString checkingStatus() {
    return QStringLiteral("Перевірка: ");
}

QString placeStatus(QByteArrayView code) {
    return QStringLiteral("Код місця проведення: ") + QString::fromLatin1(code);
}

namespace {

// A chosen place, where its answer file was found, and what scoring it gave
// (or what the look-up threw).
struct PlaceJob {
    QByteArray code;
    QString path;
    PlaceTally tally;
    std::exception_ptr failure;
    bool missing = false;
    bool done = false;
};

// Looks up and scores the chosen places on worker threads, a few places ahead
// of the place the run adds, so that no more than a few tallies wait in
// memory. A place's tally has one owner, the thread that scores it: its memory
// is taken there, the run's thread reads it between wait() and release() (and
// copies the records it keeps), and the same thread frees it once the run has
// added the place, before it takes its next place or when it ends. Stops and
// joins its threads when it goes, also when the run ends early; when a worker
// fails outside a place, the run's thread gets its failure. A thread is woken
// only when it can go on: a worker when the run adds a place (one more place
// may start), the run's thread when the place it waits for is scored.
class PlacePool {
public:
    PlacePool(const Scorer &scorer, const ReadFileFn &readFile, const AnswerFileFinder &finder,
              std::vector<PlaceJob> &jobs, int threads)
        : m_scorer(scorer), m_readFile(readFile), m_finder(finder), m_jobs(jobs),
          m_ahead(static_cast<size_t>(threads) * AheadPerThread), m_threads([this] { stop(); }) {
        for (int i = 0; i < threads; ++i)
            if (!m_threads.start([this] { work(); }))
                break; // fewer threads, or none: wait() scores what is left itself
    }
    PlacePool(const PlacePool &) = delete;
    PlacePool &operator=(const PlacePool &) = delete;

    // Job i, scored.
    PlaceJob &wait(size_t i) {
        std::unique_lock lock(m_mutex);
        if (m_threads.empty() && m_next <= i) {
            m_next = i + 1;
            lock.unlock();
            score(m_jobs[i]);
            return m_jobs[i];
        }
        m_waitingFor = i;
        m_scored.wait(lock, [&] { return m_jobs[i].done || m_stop; });
        m_waitingFor = NoJob;
        if (!m_jobs[i].done) {
            // A worker failed: its failure ends the run.
            lock.unlock();
            m_threads.join();
        }
        return m_jobs[i];
    }
    // Job i was added to the run: a later place may start, and the thread
    // that scored job i may free its tally (this one, when it scored it).
    void release(size_t i) {
        bool wake = false;
        bool mine = false;
        {
            const std::lock_guard lock(m_mutex);
            m_added = i + 1;
            mine = m_threads.empty();
            wake = m_idle > 0 && m_next < m_jobs.size();
        }
        if (mine)
            forget(m_jobs[i]);
        if (wake)
            m_room.notify_one();
    }

private:
    static constexpr size_t AheadPerThread = 16;
    static constexpr size_t NoJob = static_cast<size_t>(-1);

    // What scoring a place took, freed by the thread that scored it, so that
    // nothing it took outlives the place on the run's thread.
    static void forget(PlaceJob &job) {
        job.tally = PlaceTally();
        job.path = QString();
    }
    void score(PlaceJob &job) {
        try {
            job.path = m_finder.find(job.code);
            scorePlaceFile(m_scorer, m_readFile, job.code, job.path, job.tally, &job.missing);
        } catch (...) {
            job.failure = std::current_exception(); // the place fails with it
        }
    }
    void stop() {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_room.notify_all();
        m_scored.notify_all();
    }
    // Frees the tallies of the places this thread scored that the run has
    // added (the oldest of `scored`; the run adds in order). Called locked.
    void freeAdded(std::vector<size_t> &scored, std::unique_lock<std::mutex> &lock,
                   bool all = false) {
        size_t count = 0;
        while (count < scored.size() && (all || scored[count] < m_added))
            ++count;
        if (count == 0)
            return;
        lock.unlock();
        for (size_t k = 0; k < count; ++k)
            forget(m_jobs[scored[k]]);
        lock.lock();
        scored.erase(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(count));
    }
    void work() {
        // The places this thread scored whose tallies it has not freed yet:
        // never more than the places that may be scored ahead.
        std::vector<size_t> scored;
        scored.reserve(m_ahead);
        std::unique_lock lock(m_mutex);
        for (;;) {
            freeAdded(scored, lock);
            while (!m_stop && !(m_next < m_jobs.size() && m_next < m_added + m_ahead)) {
                ++m_idle;
                m_room.wait(lock);
                --m_idle;
                freeAdded(scored, lock);
            }
            if (m_stop) {
                // The run added every place it reads, or it stopped early.
                freeAdded(scored, lock, true);
                return;
            }
            const size_t index = m_next++;
            PlaceJob &job = m_jobs[index];
            lock.unlock();
            score(job);
            lock.lock();
            scored.push_back(index);
            job.done = true;
            if (m_waitingFor == index)
                m_scored.notify_one();
        }
    }

    const Scorer &m_scorer;
    const ReadFileFn &m_readFile;
    const AnswerFileFinder &m_finder;
    std::vector<PlaceJob> &m_jobs;
    const size_t m_ahead;
    std::mutex m_mutex;
    std::condition_variable m_room;   // a worker may take the next job
    std::condition_variable m_scored; // the job the run waits for is scored
    size_t m_next = 0;                // the next job to score
    size_t m_added = 0;               // jobs added to the run
    size_t m_waitingFor = NoJob;      // the job the run waits for
    int m_idle = 0;                   // workers waiting for room
    bool m_stop = false;              // the pool goes, or a worker failed
    tasks::Threads m_threads;         // last: stopped and joined first
};

// One result file of the run: how its bytes are made and how they replace
// the old file, the bytes, and what stopped them being made.
struct ResultFile {
    ResultFile(std::function<QByteArray()> make,
               std::function<text::Status(const QByteArray &)> save)
        : make(std::move(make)), save(std::move(save)) {}
    std::function<QByteArray()> make;
    std::function<text::Status(const QByteArray &)> save;
    QByteArray bytes;
    std::exception_ptr failure;
};

// Makes every file's bytes on the threads there are; then writes each file
// beside its old one, syncs it and puts it in place, one after another, so
// that a file needs room only for itself: the old file it replaces gives its
// room back before the next is written. The first failure stops the rest:
// the files before it are new, the others keep their old files. Memory that
// runs out while a file's bytes are made is thrown when that file's turn
// comes.
text::Status writeResultFiles(std::array<ResultFile, 4> &files) {
    const size_t count = files.size();
    const size_t threads = static_cast<size_t>(tasks::threadCount(static_cast<int>(count)));
    tasks::runTasks(threads, [&](size_t first) {
        for (size_t i = first; i < count; i += threads) {
            try {
                files[i].bytes = files[i].make();
            } catch (...) {
                files[i].failure = std::current_exception();
            }
        }
    });
    for (ResultFile &file : files) {
        if (file.failure)
            std::rethrow_exception(file.failure);
        const text::Status status = file.save(file.bytes);
        file.bytes = QByteArray();
        if (!status)
            return status;
    }
    return {};
}

RunResult runUnguarded(const QString &folder, const QList<QByteArray> &places, const AnswerKey &key,
                       const contest::Limits &limits, const RunHooks &hooks) {
    RunResult result;
    result.placesChosen = static_cast<int>(places.size());
    if (folder.isEmpty()) {
        result.stopped = true;
        return result;
    }

    QFile great(resultfiles::resultFilePath(folder, resultfiles::GreatFile));
    fileio::OldContents oldGreat;
    errno = 0;
    // Each place's records go in one write, straight to the file, at its end:
    // a file another program cut meanwhile then ends short of what was written.
    if (!fileio::openEmptied(great, &oldGreat, QIODevice::Unbuffered | QIODevice::Append)) {
        result.stopped = true;
        result.stopError = msg::openFailed(errno);
        return result;
    }

    result.started = true;
    RunState state(key, limits);
    DataLists &lists = state.lists;
    if (hooks.readFile)
        state.readFile = hooks.readFile;

    // The places are looked up and scored ahead on the pool and added here in
    // the chosen order; a place without a file is passed over.
    const AnswerFileFinder answerFiles(folder);
    std::vector<PlaceJob> jobs(static_cast<size_t>(places.size()));
    for (size_t j = 0; j < jobs.size(); ++j)
        jobs[j].code = places[static_cast<qsizetype>(j)];
    const int threads = tasks::threadCount(static_cast<int>(jobs.size()));
    std::optional<PlacePool> pool;
    pool.emplace(state.scorer, state.readFile, answerFiles, jobs, threads > 1 ? threads : 0);

    // The old great.dat's blocks are freed and the sorted files of the last
    // run go before any place's records are written, so that the places have
    // their room; the pool scores the first places meanwhile.
    oldGreat.free();
    removeIfExists(resultfiles::resultFilePath(folder, resultfiles::Great1File));
    removeIfExists(resultfiles::resultFilePath(folder, resultfiles::Great2File));

    for (int position = 0; position < places.size(); ++position) {
        if (hooks.beforePlace)
            hooks.beforePlace(position);
        const size_t j = static_cast<size_t>(position);
        PlaceJob &job = pool->wait(j);
        if (job.missing) {
            pool->release(j);
            continue;
        }
        const QByteArray &code = places[position];
        if (hooks.placeFound)
            hooks.placeFound(code);
        QString error;
        bool added = false;
        try {
            if (job.failure)
                std::rethrow_exception(job.failure);
            added = addPlace(
                state, code, job.tally, great,
                [&] { return readPlaceBytes(state.readFile, job.path); }, &error);
        } catch (const std::bad_alloc &) {
            error = msg::outOfMemory();
        } catch (const std::exception &e) {
            error = QString::fromLocal8Bit(e.what());
        }
        if (!added) {
            result.failedPlaces.append(code);
            result.failureTexts.append(error);
        }
        pool->release(j);
        if (!state.stopError.isEmpty())
            break; // great.dat holds part of a record that could not be cut away
    }
    // Every tally is freed by the thread that scored it.
    pool.reset();
    // Another program that cut great.dat while the places were written to it
    // left no list of the pupils counted.
    if (state.stopError.isEmpty() && !fileio::holdsWhatWasWritten(great, great.pos()))
        state.stopError = msg::ioError(EIO);
    great.close();
    if (!state.stopError.isEmpty()) {
        result.stopped = true;
        result.stopError = state.stopError;
        result.errors = std::move(state.errors);
        result.lists = std::move(state.lists);
        return result;
    }

    const contest::TShkola &total = *state.regionShkola[RunState::ContestSlot];
    result.pupils = total.PupilsTotal;
    result.excellent = total.ExcellentTotal;
    result.good = total.GoodTotal;
    for (int slot = 1; slot <= RunState::ContestSlot; ++slot) {
        if (state.regionShkola[slot]->PupilsTotal <= 0)
            continue;
        if (slot != RunState::ContestSlot)
            ++result.regions;
        lists.ShkolaList.add(std::move(state.regionShkola[slot]));
        lists.ZadachiList.add(std::move(state.regionZadacha[slot]));
        lists.BalyList.add(std::move(state.regionBaly[slot]));
        lists.VidpovidList.add(std::move(state.regionVidpovid[slot]));
    }
    result.maxResultCount = state.maxResultCount;
    result.minResultCount = state.minResultCount;
    result.mostPupils = state.mostPupils;
    result.mostMaxResults = state.mostMaxResults;
    result.mostExcellent = state.mostExcellent;
    result.mostGood = state.mostGood;
    result.errors = std::move(state.errors);
    result.lists = std::move(state.lists);

    if (hooks.beforeWriting)
        hooks.beforeWriting();

    // The four files, made at once and put in place one after another.
    const DataLists &written = result.lists;
    const auto replacing = [&](const char *name) {
        return [path = resultfiles::resultFilePath(folder, name)](const QByteArray &bytes) {
            return fileio::replace(path, bytes);
        };
    };
    std::array<ResultFile, 4> files{
        ResultFile([&] { return resultfiles::shkolaBytes(written.ShkolaList); },
                   replacing(resultfiles::ShkolaFile)),
        ResultFile([&] { return resultfiles::zadachiBytes(written.ZadachiList); },
                   replacing(resultfiles::ZadachiFile)),
        ResultFile([&] { return resultfiles::balyBytes(written.BalyList); },
                   replacing(resultfiles::BalyFile)),
        ResultFile([&] { return resultfiles::vidpovidBytes(written.VidpovidList); },
                   [&](const QByteArray &bytes) {
                       return resultfiles::saveVidpovidBytes(folder, bytes);
                   })};
    if (const text::Status status = writeResultFiles(files); !status) {
        result.stopped = true;
        result.stopError = status.error();
    }
    return result;
}

} // namespace

RunResult runCheck(const QString &folder, const QList<QByteArray> &places, const AnswerKey &key,
                   const contest::Limits &limits, const RunHooks &hooks) {
    // A place that fails is caught by its own check; what is left stops the run.
    try {
        return runUnguarded(folder, places, key, limits, hooks);
    } catch (const std::bad_alloc &) {
        RunResult result;
        result.placesChosen = static_cast<int>(places.size());
        result.stopped = true;
        result.stopError = msg::outOfMemory();
        return result;
    }
}

QStringList summaryLines(const RunResult &r) {
    return {
        QStringLiteral("Місць проведення: ") + QString::number(r.placesChosen),
        QStringLiteral("Учасників конкурсу: ") + QString::number(r.pupils),
        QStringLiteral("Областей: ") + QString::number(r.regions),
        QStringLiteral("Максимальних результатів: ") + QString::number(r.maxResultCount),
        QStringLiteral("Відмінних результатів: ") + QString::number(r.excellent),
        QStringLiteral("Добрих результатів: ") + QString::number(r.good),
        QStringLiteral("Мінімальних результатів: ") + QString::number(r.minResultCount),
        trackerLine(QStringLiteral("Найбільше учасників: "), r.mostPupils),
        trackerLine(QStringLiteral("Найбільше макс. рез.: "), r.mostMaxResults),
        trackerLine(QStringLiteral("Найбільше відм. рез.: "), r.mostExcellent),
        trackerLine(QStringLiteral("Найбільше добрих рез.: "), r.mostGood),
    };
}

QString failedPlacesLine(const RunResult &r) {
    if (r.failedPlaces.isEmpty())
        return {};
    QStringList codes;
    for (const QByteArray &code : r.failedPlaces)
        codes.append(QString::fromLatin1(code));
    return QStringLiteral("Не вдалося перевірити: ") + codes.join(QStringLiteral(", "));
}

QString memoText(const RunResult &r) {
    QStringList lines;
    for (const QString &line : summaryLines(r)) {
        lines.append(line);
        lines.append(QString());
    }
    if (!r.failedPlaces.isEmpty())
        lines.append(failedPlacesLine(r));
    return lines.join(QLatin1Char('\n'));
}

FinalMessage finalMessageOf(const RunResult &r) {
    FinalMessage m;
    if (r.errorsFound()) {
        m.isError = true;
        m.text = QStringLiteral("При перевірці виявлено помилки!\n\rКількість помилок: ") +
                 QString::number(r.errors.size()) + QStringLiteral(".");
    }
    if (!r.failedPlaces.isEmpty()) {
        m.isError = true;
        m.text += QStringLiteral("\n\r") + failedPlacesLine(r);
    }
    if (!m.isError)
        m.text = QStringLiteral("\n\rПеревірка проведена успішно!");
    return m;
}

} // namespace checking
