#include "ResultFiles.h"

#include "contest/Vocabulary.h"
#include "text/FileIo.h"
#include "text/Messages.h"
#include "text/Numbers.h"
#include "text/Tasks.h"
#include "text/TextReader.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

// The sorted pupil files great1.dat (by codes) and great2.dat (by scores),
// made from one read of great.dat: the comparators, great.dat read into one
// array (in parts, on threads), the lists' quicksort replayed on the array,
// the formatting of the sorted pupils and the making of the files.

using contest::TUchInfo;
using text::Status;
using text::TextWriter;

namespace resultfiles {

namespace {

// The comparators of the sorted files, written out for the two text forms
// they look at so that the sorts call nothing: each gives what
// CompareUchInfoByCode and CompareUchInfoByScore give (byte order, a prefix
// before the longer text), eight bytes at a time.
template <int N>
Q_ALWAYS_INLINE int compareText(const text::FixedText<N> &a, const text::FixedText<N> &b) {
    const int sa = a.size();
    const int sb = b.size();
    const int n = sa < sb ? sa : sb;
    const char *pa = a.view().data();
    const char *pb = b.view().data();
    for (int at = 0; at < n; at += 8) {
        std::uint64_t wa = 0;
        std::uint64_t wb = 0;
        // Never past the N bytes of the text, whatever lies beyond its size.
        if (at + 8 <= N) {
            std::memcpy(&wa, pa + at, 8);
            std::memcpy(&wb, pb + at, 8);
        } else {
            std::memcpy(&wa, pa + at, N % 8);
            std::memcpy(&wb, pb + at, N % 8);
        }
        // The first byte highest, and only the bytes both texts have.
        wa = qFromBigEndian(wa);
        wb = qFromBigEndian(wb);
        if (const int left = n - at; left < 8) {
            const std::uint64_t keep = ~(~std::uint64_t(0) >> (8 * left));
            wa &= keep;
            wb &= keep;
        }
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return sa == sb ? 0 : (sa < sb ? -1 : 1);
}

struct ByCode {
    Q_ALWAYS_INLINE int operator()(const TUchInfo &a, const TUchInfo &b) const {
        const int c = compareText(a.PlaceCode, b.PlaceCode);
        return c != 0 ? c : compareText(a.PupilCode, b.PupilCode);
    }
};

struct ByScore {
    Q_ALWAYS_INLINE int operator()(const TUchInfo &a, const TUchInfo &b) const {
        if (a.Score > b.Score)
            return -1;
        if (a.Score < b.Score)
            return 1;
        return compareText(a.Surname, b.Surname);
    }
};

// Leaves the memory of the records a vector grows by as it comes: each pupil
// is made where it is read, on the thread that reads it, so that the array is
// not filled once on one thread before it is read.
template <class T> struct ReadIntoAllocator : std::allocator<T> {
    ReadIntoAllocator() = default;
    template <class U> ReadIntoAllocator(const ReadIntoAllocator<U> &) noexcept {}
    template <class U> struct rebind { using other = ReadIntoAllocator<U>; };
    template <class U> void construct(U *) noexcept {}
    template <class U, class... Args> void construct(U *at, Args &&...args) {
        ::new (static_cast<void *>(at)) U(std::forward<Args>(args)...);
    }
};
static_assert(std::is_trivially_destructible_v<TUchInfo>);

// The pupils of great.dat in one array: no record of its own per pupil.
using Pupils = std::vector<TUchInfo, ReadIntoAllocator<TUchInfo>>;

// One stretch of great.dat read into the array: from `start`, where a record
// begins, into the places from `first` on, up to `stop` or `limit` places.
struct GreatPart {
    qsizetype start = 0;
    qsizetype stop = 0;
    size_t first = 0;
    size_t limit = 0;
    // What the read came to: where it stopped, the place after its last
    // record, and the error of a damaged record (at place `count`).
    qsizetype reached = 0;
    size_t count = 0;
    bool failed = false;
    QString error;
    // Every record read is in the form writeGreatRecord gives it.
    bool asWritten = true;
    // Every record read goes strictly before the next by codes.
    bool byCode = true;
};

// True when the bytes of a record are exactly those writeGreatRecord writes
// for what was read from them.
bool writtenAsRead(const char *at, qsizetype size, const TUchInfo &r) {
    const char *const end = at + size;
    const auto line = [&](QByteArrayView text) {
        const qsizetype n = text.size();
        if (end - at < n + 2 || (n > 0 && std::memcmp(at, text.data(), size_t(n)) != 0) ||
            at[n] != '\r' || at[n + 1] != '\n')
            return false;
        at += n + 2;
        return true;
    };
    char score[num::RealWidth];
    num::formatRealTo(r.Score, score);
    return line(r.PlaceCode.view()) && line(r.PupilCode.view()) && line(r.Surname.view()) &&
           line(r.FirstName.view()) && line(r.Klas.view()) &&
           line(QByteArrayView(score, num::RealWidth)) && line({}) && at == end;
}

// One text line of a record as writeGreatRecord writes it: the bytes up to a
// CR LF, none of them a CR or LF, within the field's capacity.
template <int N>
Q_ALWAYS_INLINE bool takeWrittenLine(const char *&at, const char *end, text::FixedText<N> &into) {
    const auto room = static_cast<size_t>(std::min<qsizetype>(N + 2, end - at));
    const auto *cr = static_cast<const char *>(std::memchr(at, '\r', room));
    if (!cr || cr - at > N || cr + 1 >= end || cr[1] != '\n' ||
        std::memchr(at, '\n', static_cast<size_t>(cr - at)))
        return false;
    if (end - at >= N)
        into.assignFrom(at, cr - at);
    else
        into = QByteArrayView(at, cr - at);
    at = cr + 2;
    return true;
}

// Reads one record written as writeGreatRecord writes it straight from its
// bytes: five text lines within their capacities, the class as the rule
// leaves it, a score in the form the files write it, an empty line, every line
// ended by CR LF. Such a record reads exactly as the general reader reads it,
// and it is written back byte for byte. The size of the record, or 0 when the
// bytes are not such a record.
qsizetype readWrittenRecord(const char *begin, const char *end, TUchInfo &rec) {
    const char *at = begin;
    if (!takeWrittenLine(at, end, rec.PlaceCode) || !takeWrittenLine(at, end, rec.PupilCode) ||
        !takeWrittenLine(at, end, rec.Surname) || !takeWrittenLine(at, end, rec.FirstName) ||
        !takeWrittenLine(at, end, rec.Klas))
        return 0;
    for (const char ch : rec.Klas.view())
        if (contest::normalizeClassByte(ch) != ch)
            return 0;
    // A blank, the number the general reader takes as its token, then an
    // empty line; the number written again must give the line back.
    if (end - at < num::RealWidth + 4 || at[num::RealWidth] != '\r' ||
        at[num::RealWidth + 1] != '\n' || at[num::RealWidth + 2] != '\r' ||
        at[num::RealWidth + 3] != '\n')
        return 0;
    const std::optional<double> score =
        num::parseRealToken(QByteArrayView(at + 1, num::RealWidth - 1));
    if (!score)
        return 0;
    char written[num::RealWidth];
    num::formatRealTo(*score, written);
    if (std::memcmp(written, at, num::RealWidth) != 0)
        return 0;
    rec.Score = *score;
    return at + num::RealWidth + 4 - begin;
}

void readGreatPart(const fileio::FileBytes &file, qsizetype end, Pupils &into, GreatPart &part) {
    // Parts are read side by side: each holds at most this much of the file.
    constexpr qsizetype Chunk = qsizetype(1) << 20;
    const char *const bytes = file.bytes().constData() + part.start;
    const qsizetype size = end - part.start;
    const qsizetype stop = part.stop - part.start;
    size_t k = part.first;
    qsizetype at = 0;
    qsizetype released = 0;
    while (at < size && at < stop && k < part.limit) {
        TUchInfo &rec = *::new (static_cast<void *>(&into[k])) TUchInfo();
        qsizetype next = at + readWrittenRecord(bytes + at, bytes + size, rec);
        if (next == at) {
            // Any other record: the general reader, which reads the bytes from
            // here on as one reading the whole file does.
            text::TextReader in =
                text::TextReader::withoutEndMark(QByteArray::fromRawData(bytes + at, size - at));
            if (!readGreatRecord(in, rec)) {
                part.failed = true;
                part.error = in.error();
                break;
            }
            next = at + in.position();
            if (part.asWritten)
                part.asWritten = writtenAsRead(bytes + at, next - at, rec);
        }
        if (part.byCode && k > part.first)
            part.byCode = ByCode()(into[k - 1], rec) < 0;
        ++k;
        at = next;
        if (at - released >= Chunk) {
            file.release(part.start + released, part.start + at);
            released = at;
        }
    }
    part.reached = part.start + at;
    part.count = k;
}

// The LF bytes of a text, eight at a time: a byte is LF when it is 0 after an
// exclusive or with LF, and adding 7F to its low seven bits sets its high bit
// exactly when it is not.
qsizetype countLineEnds(QByteArrayView text) {
    constexpr std::uint64_t Low = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t High = 0x8080808080808080ull;
    constexpr std::uint64_t Lf = 0x0A0A0A0A0A0A0A0Aull;
    const char *at = text.data();
    const char *const end = at + text.size();
    qsizetype count = 0;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        const std::uint64_t x = word ^ Lf;
        count += std::popcount(~(((x & Low) + Low) | x) & High);
    }
    for (; at < end; ++at)
        count += *at == '\n' ? 1 : 0;
    return count;
}

// Reads great.dat from start to end once, giving the memory of the mapped
// pages back as it goes: the pupils are held once, not twice. A large file is
// read in parts on threads of their own, each part starting at a line whose
// number is a multiple of seven, where a record starts as long as every record
// before it has seven lines (as written). Each part is checked to start where
// the one before it ended, at the record it was given; from the first part
// that does not, the rest is read in one go, so the records are always those
// of one read from the start. *byCode tells whether each pupil goes strictly
// before the next by codes (so that the sort leaves them where they are);
// *asWrittenEnd is where the text ends (byte 1A) when it is exactly what
// writeGreatRecord writes for the pupils read, -1 otherwise. `threads` is how
// many threads look through the file and how many parts it is read in at most
// (up to a part a four blocks of 1 MiB): part i starts at the first record of
// block i * blocks / parts.
Status readGreatArray(const fileio::FileBytes &file, int threads, Pupils &into, bool *byCode,
                      qsizetype *asWrittenEnd) {
    *byCode = false;
    *asWrittenEnd = -1;
    constexpr qsizetype Block = qsizetype(1) << 20;
    const QByteArray &bytes = file.bytes();
    const char *data = bytes.constData();
    const size_t cores = static_cast<size_t>(std::max(1, threads));
    // Where the text ends (byte 1A) and how many lines come before each block:
    // a record takes at least seven, which bounds the array without growing it.
    // The blocks are looked through on threads of their own, then added up.
    struct BlockScan {
        qsizetype mark = -1; // the first 1A in the block
        qsizetype lines = 0; // line ends before it
    };
    std::vector<BlockScan> scans(static_cast<size_t>((bytes.size() + Block - 1) / Block));
    {
        std::atomic<size_t> nextBlock = 0;
        const auto scan = [&] {
            for (size_t b = nextBlock++; b < scans.size(); b = nextBlock++) {
                const qsizetype at = static_cast<qsizetype>(b) * Block;
                QByteArrayView part(data + at, std::min(Block, bytes.size() - at));
                const qsizetype size = part.size();
                if (const qsizetype mark = part.indexOf('\x1A'); mark >= 0) {
                    scans[b].mark = mark;
                    part = part.first(mark);
                }
                scans[b].lines = countLineEnds(part);
                file.release(at, at + size);
            }
        };
        tasks::runTasks(std::min(cores, scans.size()), [&](size_t) { scan(); });
    }
    qsizetype end = bytes.size();
    qsizetype lines = 0;
    std::vector<std::pair<qsizetype, qsizetype>> blocks; // start, lines before it
    for (size_t b = 0; b < scans.size(); ++b) {
        const qsizetype at = static_cast<qsizetype>(b) * Block;
        blocks.emplace_back(at, lines);
        lines += scans[b].lines;
        if (scans[b].mark >= 0) {
            end = at + scans[b].mark;
            break;
        }
    }
    into.resize(static_cast<size_t>((lines + 1) / 7 + 1));

    // The parts' starts: the first line at or after a block's start whose
    // number is a multiple of seven.
    const size_t partCount = std::min<size_t>(cores, blocks.size() / 4 + 1);
    std::vector<GreatPart> parts(1);
    for (size_t i = 1; i < partCount; ++i) {
        // `line` counts the line ends before `at`.
        auto [at, line] = blocks[i * blocks.size() / partCount];
        const auto nextLine = [&, &at = at, &line = line] {
            const void *lf = std::memchr(data + at, '\n', static_cast<size_t>(end - at));
            at = lf ? static_cast<const char *>(lf) - data + 1 : end;
            ++line;
        };
        if (data[at - 1] != '\n')
            nextLine();
        while (at < end && line % 7 != 0)
            nextLine();
        if (at >= end || at <= parts.back().start)
            continue;
        GreatPart part;
        part.start = at;
        part.first = static_cast<size_t>(line / 7);
        parts.push_back(part);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        parts[i].stop = i + 1 < parts.size() ? parts[i + 1].start : end;
        parts[i].limit = i + 1 < parts.size() ? parts[i + 1].first : into.size();
    }
    tasks::runTasks(parts.size(), [&](size_t i) { readGreatPart(file, end, into, parts[i]); });

    qsizetype at = 0;
    size_t count = 0;
    bool ordered = true;
    bool written = true;
    // A part read after the first `count` pupils: its own flags, and its
    // first pupil against the last one before it.
    const auto follow = [&](const GreatPart &part) {
        ordered = ordered && part.byCode &&
                  (count == 0 || part.count == count || ByCode()(into[count - 1], into[count]) < 0);
        written = written && part.asWritten;
    };
    for (const GreatPart &part : parts) {
        if (part.start != at || part.first != count)
            break;
        if (part.failed) {
            into.resize(part.count);
            return Status::failure(part.error);
        }
        follow(part);
        at = part.reached;
        count = part.count;
    }
    if (at < end) {
        GreatPart rest;
        rest.start = at;
        rest.stop = end;
        rest.first = count;
        rest.limit = into.size();
        readGreatPart(file, end, into, rest);
        into.resize(rest.count);
        if (rest.failed)
            return Status::failure(rest.error);
        follow(rest);
        at = rest.reached;
        count = rest.count;
    }
    into.resize(count);
    *byCode = ordered;
    if (written && at == end)
        *asWrittenEnd = end;
    return {};
}

// The lists' quicksort (contest/QuickSort.h, which RecordList::sort uses)
// on an array of items, each a record or a record's position (`record` gives
// the record of an item): records that compare equal end in the same order as
// in a sorted RecordList, whatever thread sorts which part.
// Parts smaller than this are sorted whole by the thread that takes them.
constexpr std::ptrdiff_t ParallelRange = 1 << 14;

// The replay on up to eight threads. A thread partitions the part it holds,
// leaves the smaller part on a shared stack for any thread to take and goes on
// with the larger, until its part is small enough to sort whole; then it takes
// the next part from the stack. The sort ends when the stack is empty and no
// thread holds a part.
template <class Item, class RecordOf, class Compare>
void quickSortItems(Item *items, std::ptrdiff_t l, std::ptrdiff_t r, RecordOf record,
                    Compare compare) {
    const int cores = tasks::threadCount(8);
    if (r - l < ParallelRange || cores == 1) {
        contest::quickSortRange(items, l, r, record, compare);
        return;
    }
    struct Shared {
        std::mutex mutex;
        std::condition_variable ready;
        std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> parts;
        int holding = 0;      // threads holding a part
        bool stopped = false; // a thread failed, or the caller leaves
    } shared;
    shared.parts.emplace_back(l, r);
    // A thread that fails leaves its part held: the others stop too.
    tasks::Threads threads([&shared] {
        const std::lock_guard lock(shared.mutex);
        shared.stopped = true;
        shared.ready.notify_all();
    });
    const auto work = [&] {
        std::unique_lock lock(shared.mutex);
        for (;;) {
            shared.ready.wait(lock, [&] {
                return shared.stopped || !shared.parts.empty() || shared.holding == 0;
            });
            if (shared.stopped || shared.parts.empty())
                return; // nothing left anywhere, or a thread failed
            auto [from, to] = shared.parts.back();
            shared.parts.pop_back();
            ++shared.holding;
            lock.unlock();
            while (to - from >= ParallelRange) {
                std::ptrdiff_t i = 0;
                std::ptrdiff_t j = 0;
                contest::quickSortPartition(items, from, to, record, compare, i, j);
                // The smaller part goes to the stack, unless there is nothing to sort.
                std::pair<std::ptrdiff_t, std::ptrdiff_t> smaller{from, j};
                std::pair<std::ptrdiff_t, std::ptrdiff_t> larger{i, to};
                if (j - from >= to - i)
                    std::swap(smaller, larger);
                if (smaller.first < smaller.second) {
                    {
                        const std::lock_guard hold(shared.mutex);
                        shared.parts.push_back(smaller);
                    }
                    shared.ready.notify_one();
                }
                from = larger.first;
                to = larger.second;
            }
            if (from < to)
                contest::quickSortRange(items, from, to, record, compare);
            lock.lock();
            if (--shared.holding == 0 && shared.parts.empty())
                shared.ready.notify_all();
        }
    };
    for (int t = 1; t < cores; ++t)
        if (!threads.start(work))
            break; // fewer threads: the parts wait for those there are
    work();
    threads.join();
}

// Writes the text of a file before `end` as it stands, a part at a time,
// giving back the memory of its mapped pages as it goes.
Status copyGreatText(const QString &path, const fileio::FileBytes &file, qsizetype end) {
    if (path.isEmpty())
        return {}; // nowhere to write it
    return fileio::replaceWith(path, [&](QIODevice &out) {
        constexpr qsizetype Part = qsizetype(1) << 20;
        for (qsizetype at = 0; at < end; at += Part) {
            const qsizetype n = std::min(Part, end - at);
            if (out.write(file.bytes().constData() + at, n) != n) {
                if (!file.intact())
                    errno = EIO; // the text lost to a cut, not the new file, failed
                return false;
            }
            file.release(at, at + n);
        }
        // A file cut meanwhile gave zero bytes in place of its lost text.
        if (!file.intact()) {
            errno = EIO;
            return false;
        }
        return true;
    });
}

Status replaceInFolder(const QString &path, const std::function<void(TextWriter &)> &produce) {
    if (path.isEmpty())
        return {}; // nowhere to write it
    return fileio::replaceWith(path, produce);
}

// Writes `count` pupils, the k-th being record(k). Blocks of them are formatted
// on threads of their own, each thread taking every n-th block into one of
// its two buffers, while the blocks before them are written, in order; on one
// thread, or where a thread could not be started, this thread formats them.
// `formatted` is called once no record is read any more, before the file is
// finished.
template <class RecordAt>
Status formatAndWritePupils(const QString &path, size_t count, RecordAt record,
                            const std::function<void()> &formatted = {}) {
    constexpr size_t Block = 4096;
    struct Worker {
        TextWriter buffers[2];
        size_t formatted = 0; // blocks formatted into its buffers
        size_t written = 0;   // of them written to the file
    };
    const size_t blocks = (count + Block - 1) / Block;
    const int threads = tasks::threadCount(8);
    const size_t workerCount = threads > 1 ? static_cast<size_t>(threads) : 0;
    const auto format = [&](TextWriter &into, size_t block) {
        into.clear();
        for (size_t k = block * Block, to = std::min(count, k + Block); k < to; ++k)
            writeGreatRecord(into, record(k));
    };
    return replaceInFolder(path, [&](TextWriter &out) {
        std::vector<Worker> workers(workerCount);
        std::mutex mutex;
        std::condition_variable changed;
        bool stopped = false; // a worker failed, or the writing stopped
        const auto stop = [&] {
            const std::lock_guard lock(mutex);
            stopped = true;
            changed.notify_all();
        };
        tasks::Threads formatters(stop);
        for (size_t w = 0; w < workerCount && w < blocks; ++w) {
            const bool started = formatters.start([&, w] {
                Worker &worker = workers[w];
                for (size_t b = w, round = 0; b < blocks; b += workerCount, ++round) {
                    {
                        std::unique_lock lock(mutex);
                        changed.wait(lock, [&] { return stopped || round < worker.written + 2; });
                        if (stopped)
                            return;
                    }
                    format(worker.buffers[round % 2], b);
                    const std::lock_guard lock(mutex);
                    ++worker.formatted;
                    changed.notify_all();
                }
            });
            if (!started)
                break; // no thread to be had: the rest is formatted here
        }
        TextWriter own;
        for (size_t b = 0; b < blocks; ++b) {
            const size_t w = workerCount > 0 ? b % workerCount : 0;
            if (w >= formatters.size()) {
                format(own, b);
                out.raw(own.bytes());
                continue;
            }
            Worker &worker = workers[w];
            const size_t round = b / workerCount;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stopped || round < worker.formatted; });
                if (stopped)
                    break; // the failure comes back from join()
            }
            out.raw(worker.buffers[round % 2].bytes());
            const std::lock_guard lock(mutex);
            ++worker.written;
            changed.notify_all();
        }
        formatters.join();
        if (formatted)
            formatted();
    });
}

// Sorts the pupils themselves, each partition reading memory in order, and
// writes them; `sorted` is called between the two.
template <class Compare>
Status sortArrayAndWrite(Pupils &pupils, const QString &path, Compare compare,
                         const std::function<void()> &sorted = {}) {
    if (pupils.size() > 1)
        quickSortItems(
            pupils.data(), 0, static_cast<std::ptrdiff_t>(pupils.size()) - 1,
            [](const TUchInfo &r) -> const TUchInfo & { return r; }, compare);
    if (sorted)
        sorted();
    return formatAndWritePupils(path, pupils.size(),
                                [&pupils](size_t k) -> const TUchInfo & { return pupils[k]; });
}

// Sorts the pupils' positions and writes the pupils in that order, leaving
// the array as it is. Positions take four bytes a pupil wherever they fit.
template <class Index, class Compare>
Status sortPositionsAndWrite(const Pupils &pupils, const QString &path, Compare compare,
                             const std::function<void()> &formatted) {
    std::vector<Index> order(pupils.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<Index>(k);
    const TUchInfo *records = pupils.data();
    if (order.size() > 1)
        quickSortItems(
            order.data(), 0, static_cast<std::ptrdiff_t>(order.size()) - 1,
            [records](Index k) -> const TUchInfo & { return records[k]; }, compare);
    return formatAndWritePupils(
        path, order.size(), [&](size_t k) -> const TUchInfo & { return pupils[order[k]]; },
        formatted);
}

// The same, except that pupils each strictly before the next (`ordered`) are
// written as they stand: no two compare equal, so the sort would leave them
// where they are.
template <class Compare>
Status writeAsTheyStandOrSortPositions(const Pupils &pupils, bool ordered, const QString &path,
                                       Compare compare, const std::function<void()> &formatted) {
    if (ordered)
        return formatAndWritePupils(
            path, pupils.size(), [&pupils](size_t k) -> const TUchInfo & { return pupils[k]; },
            formatted);
    if (pupils.size() <= std::numeric_limits<std::uint32_t>::max())
        return sortPositionsAndWrite<std::uint32_t>(pupils, path, compare, formatted);
    return sortPositionsAndWrite<size_t>(pupils, path, compare, formatted);
}

// Makes great1.dat (byCode), great2.dat (byScore) or both from one read of
// great.dat.
Report makeSortedGreat(const QString &folder, bool byCode, bool byScore, const StatusFn &status) {
    Report report;
    Pupils pupils;
    const QString source = resultFilePath(folder, GreatFile);
    std::unique_ptr<fileio::FileBytes> file;
    bool byCodeOrder = true; // no pupils at all are in order
    qsizetype asWrittenEnd = -1;
    if (QFileInfo::exists(source)) {
        QString error;
        file = fileio::FileBytes::open(source, &error);
        if (!file) {
            report.fail(error);
            return report;
        }
        Status st =
            readGreatArray(*file, tasks::threadCount(8), pupils, &byCodeOrder, &asWrittenEnd);
        // Cut by another program while it was read: what was read is no list.
        if (!file->intact())
            st = Status::failure(fileio::FileBytes::cutError());
        if (!st) {
            report.fail(st.error());
            return report;
        }
    } else {
        report.errors << missingFileMessage(QString::fromLatin1(GreatFile));
    }
    // great.dat is written place by place in code order, and its text is
    // often great1.dat's already.
    const bool byCodeAsGreat = byCodeOrder && asWrittenEnd >= 0;
    // One file: its text shows while it is sorted, not while it is written.
    if (byCode != byScore) {
        if (status)
            status(byCode ? sortingByCodeStatus() : sortingByScoreStatus());
        const auto sorted = [&status] {
            if (status)
                status(QString());
        };
        const QString path = resultFilePath(folder, byCode ? Great1File : Great2File);
        Status st;
        if (byCode && byCodeAsGreat) {
            sorted();
            st = copyGreatText(path, *file, asWrittenEnd);
        } else {
            st = byCode ? sortArrayAndWrite(pupils, path, ByCode(), sorted)
                        : sortArrayAndWrite(pupils, path, ByScore(), sorted);
        }
        if (!st)
            report.fail(st.error());
        return report;
    }
    // Both: the file by codes from great.dat's text or the pupils' positions,
    // which leaves the pupils in the order of great.dat for the sort by scores
    // that follows. That sort starts once no record by codes is left to be
    // formatted, while great1.dat is finished and synced to disk on a thread
    // of its own.
    if (status) {
        status(sortingByCodeStatus());
        status(sortingByScoreStatus());
    }
    Status byCodeResult;
    // Set once the pupils are free for the sort by scores: every record by
    // codes is formatted, or the writer failed.
    std::mutex mutex;
    std::condition_variable freed;
    bool pupilsFree = false;
    const auto freePupils = [&] {
        const std::lock_guard lock(mutex);
        pupilsFree = true;
        freed.notify_all();
    };
    const auto writeByCode = [&] {
        if (byCodeAsGreat) {
            freePupils();
            byCodeResult = copyGreatText(resultFilePath(folder, Great1File), *file, asWrittenEnd);
            return;
        }
        byCodeResult = writeAsTheyStandOrSortPositions(
            pupils, byCodeOrder, resultFilePath(folder, Great1File), ByCode(), freePupils);
        freePupils(); // nothing was formatted: no folder, or the file did not open
    };
    tasks::Threads byCodeWriter(freePupils);
    if (!byCodeWriter.start(writeByCode))
        writeByCode(); // no thread to be had
    {
        std::unique_lock lock(mutex);
        freed.wait(lock, [&] { return pupilsFree; });
    }
    const Status byScoreResult =
        sortArrayAndWrite(pupils, resultFilePath(folder, Great2File), ByScore());
    byCodeWriter.join();
    if (status)
        status(QString());
    if (!byCodeResult)
        report.fail(byCodeResult.error());
    if (!byScoreResult)
        report.fail(byScoreResult.error());
    return report;
}

// Memory running out on any thread ends the files' making with its text; a
// file not finished keeps its old contents.
Report makeSortedGreatGuarded(const QString &folder, bool byCode, bool byScore,
                              const StatusFn &status) {
    try {
        return makeSortedGreat(folder, byCode, byScore, status);
    } catch (const std::bad_alloc &) {
        if (status)
            status(QString());
        Report report;
        report.fail(msg::outOfMemory());
        return report;
    }
}

} // namespace

Report makeGreatByCodeFile(const QString &folder, const StatusFn &status) {
    return makeSortedGreatGuarded(folder, true, false, status);
}

Report makeGreatByScoreFile(const QString &folder, const StatusFn &status) {
    return makeSortedGreatGuarded(folder, false, true, status);
}

Report makeGreatSortedFiles(const QString &folder, const StatusFn &status) {
    return makeSortedGreatGuarded(folder, true, true, status);
}

} // namespace resultfiles
