#include "FileIo.h"

#include "Messages.h"
#include "TextWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using text::Status;

namespace fileio {

namespace {

#ifdef Q_OS_UNIX
// What is at `fd` is a regular file; anything else leaves errno EACCES.
bool isRegular(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
        return false;
    }
    return true;
}

// Opens `path` with `flags` without waiting (a pipe with no one at its other
// end would hold the open, and every read or write after it), keeps it only
// when it is a regular file, and hands it to `file` in `mode`. errno tells
// why it failed: EACCES for a pipe, a device or a socket.
bool openRegularFile(QFile &file, int flags, QIODevice::OpenMode mode) {
    const QByteArray path = QFile::encodeName(file.fileName());
    if (path.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    const int fd = ::open(path.constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == ENXIO) // a pipe that no one reads
            errno = EACCES;
        return false;
    }
    if (!isRegular(fd) || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return false;
    }
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        const int err = errno;
        ::close(fd);
        errno = err ? err : EACCES;
        return false;
    }
    return true;
}
#endif

} // namespace

bool openForReading(QFile &file) {
    errno = 0;
#ifdef Q_OS_UNIX
    return openRegularFile(file, O_RDONLY, QIODevice::ReadOnly);
#else
    if (QFileInfo(file.fileName()).isDir()) {
        errno = EISDIR;
        return false;
    }
    return file.open(QIODevice::ReadOnly);
#endif
}

void ignoreFileSizeSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool holdsWhatWasWritten(QFileDevice &file, qint64 size) {
#ifdef Q_OS_UNIX
    struct stat st {};
    return file.handle() >= 0 && ::fstat(file.handle(), &st) == 0 && st.st_size == size;
#else
    return file.size() == size;
#endif
}

QString join(const QString &folder, const QString &name) {
    return QDir(folder).filePath(name);
}

std::optional<QByteArray> readAll(const QString &path, QString *error) {
    QFile f(path);
    if (!openForReading(f)) {
        const int err = errno;
        if (error)
            *error = msg::openFailed(path, err);
        return std::nullopt;
    }
    errno = 0;
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = msg::fromErrno(errno ? errno : EIO);
        return std::nullopt;
    }
    return bytes;
}

namespace {

Status replaceFile(const QString &path, const std::function<bool(QIODevice &)> &write,
                   const ReplaceTexts *texts) {
    const auto writeFailed = [texts](int err) {
        return Status::failure(texts ? texts->writeFailed : msg::fromErrno(err ? err : EIO));
    };
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        const int err = errno;
        if (texts)
            return Status::failure(texts->cannotCreate(f.errorString()));
        return Status::failure(msg::openFailed(err));
    }
    errno = 0;
    if (!write(f)) {
        const int err = errno;
        f.cancelWriting();
        return writeFailed(err);
    }
    // QSaveFile::commit() ignores a failed flush of its buffer (a full disk
    // then leaves a cut file in place of the old one), and a failed sync of
    // the file to disk: flush and sync here, and check both.
    errno = 0;
    if (!f.flush()) {
        const int err = errno;
        f.cancelWriting();
        return writeFailed(err);
    }
#ifdef Q_OS_LINUX
    errno = 0;
    if (::fdatasync(f.handle()) != 0 && errno != EINVAL) {
        const int err = errno;
        f.cancelWriting();
        return writeFailed(err);
    }
#endif
    errno = 0;
    if (!f.commit())
        return writeFailed(errno);
    return {};
}

bool writeBytes(QIODevice &f, const QByteArray &bytes) {
    return f.write(bytes) == bytes.size();
}

} // namespace

Status replaceWith(const QString &path, const std::function<bool(QIODevice &)> &write) {
    return replaceFile(path, write, nullptr);
}

Status replace(const QString &path, const QByteArray &bytes) {
    return replaceFile(
        path, [&bytes](QIODevice &f) { return writeBytes(f, bytes); }, nullptr);
}

Status replace(const QString &path, const QByteArray &bytes, const ReplaceTexts &texts) {
    return replaceFile(
        path, [&bytes](QIODevice &f) { return writeBytes(f, bytes); }, &texts);
}

Status replaceWith(const QString &path, const std::function<void(text::TextWriter &)> &produce) {
    return replaceWith(path, [&produce](QIODevice &f) {
        text::TextWriter out(&f);
        produce(out);
        return out.finish();
    });
}

void OldContents::free() {
#ifdef Q_OS_LINUX
    if (m_handle >= 0)
        ::close(m_handle);
#endif
    m_handle = -1;
}

bool openEmptied(QFile &file, OldContents *old, QIODevice::OpenMode extra) {
#ifdef Q_OS_UNIX
    // A handle handed to QFile keeps the flags it was opened with.
    const int append = extra.testFlag(QIODevice::Append) ? O_APPEND : 0;
#endif
#ifdef Q_OS_LINUX
    old->free();
    const QByteArray path = QFile::encodeName(file.fileName());
    struct stat named {};
    if (!path.isEmpty() && ::lstat(path.constData(), &named) == 0 && S_ISREG(named.st_mode) &&
        named.st_nlink == 1 && named.st_uid == ::geteuid()) {
        const int handle = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
        struct stat opened {};
        if (handle >= 0 && ::fstat(handle, &opened) == 0 && opened.st_ino == named.st_ino &&
            opened.st_dev == named.st_dev && opened.st_nlink == 1 &&
            ::unlink(path.constData()) == 0) {
            const mode_t mode = opened.st_mode & 0777;
            const int fresh =
                ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | append, mode);
            if (fresh >= 0) {
                ::fchmod(fresh, mode); // as it was, whatever the umask
                if (file.open(fresh, QIODevice::WriteOnly | extra, QFileDevice::AutoCloseHandle)) {
                    old->m_handle = handle;
                    return true;
                }
                ::close(fresh);
            }
        }
        if (handle >= 0)
            ::close(handle);
        // Whatever failed, the open below says what it says.
    }
#else
    Q_UNUSED(old);
#endif
#ifdef Q_OS_UNIX
    // Whatever is there that is no regular file is refused before it is
    // opened, and the open itself does not wait either.
    struct stat there {};
    if (::stat(QFile::encodeName(file.fileName()).constData(), &there) == 0 &&
        !S_ISREG(there.st_mode)) {
        errno = S_ISDIR(there.st_mode) ? EISDIR : EACCES;
        return false;
    }
    return openRegularFile(file, O_WRONLY | O_CREAT | O_TRUNC | append,
                           QIODevice::WriteOnly | extra);
#else
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate | extra);
#endif
}

#ifdef Q_OS_LINUX
namespace {

// The mapped files being read, for the handler of SIGBUS: a mapped page past
// the end of a file that another program cut raises it on the thread that
// reads the page. The handler puts zero pages in place of the lost ones, from
// that page to the end of the mapping, notes where the loss starts, and the
// read goes on; the reader then finds the file cut (FileBytes::intactSize).
// Only lock-free atomics and system calls are used in the handler.
struct GuardedMapping {
    std::atomic<int> state{0}; // Free, Changing or Guarded
    std::atomic<char *> begin{nullptr};
    std::atomic<size_t> length{0};
    std::atomic<size_t> lostFrom{SIZE_MAX};
};
enum GuardState { Free, Changing, Guarded };
// Files held at once are few; one more than this is read instead of mapped.
constexpr int GuardCount = 64;
GuardedMapping guards[GuardCount];
struct sigaction previousBusAction {};
size_t guardPage = 4096;

void onBusError(int signal, siginfo_t *info, void *context) {
    const int savedErrno = errno;
    char *const at = static_cast<char *>(info->si_addr);
    for (GuardedMapping &g : guards) {
        if (g.state.load(std::memory_order_acquire) != Guarded)
            continue;
        char *const begin = g.begin.load(std::memory_order_relaxed);
        const size_t length = g.length.load(std::memory_order_relaxed);
        if (at < begin || at >= begin + length)
            continue;
        const size_t from = static_cast<size_t>(at - begin) / guardPage * guardPage;
        if (::mmap(begin + from, length - from, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
                   -1, 0) == MAP_FAILED)
            break; // nothing to put there: the signal does what it always did
        size_t lost = g.lostFrom.load(std::memory_order_relaxed);
        while (from < lost && !g.lostFrom.compare_exchange_weak(lost, from))
            ;
        errno = savedErrno;
        return;
    }
    // Not a page of a file being read: what happened before this handler.
    if ((previousBusAction.sa_flags & SA_SIGINFO) && previousBusAction.sa_sigaction) {
        previousBusAction.sa_sigaction(signal, info, context);
    } else if (previousBusAction.sa_handler != SIG_DFL && previousBusAction.sa_handler != SIG_IGN) {
        previousBusAction.sa_handler(signal);
    } else {
        // The default action: the faulting access comes again and ends the
        // program; a signal sent by kill() is raised again.
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, nullptr);
        if (info->si_code <= 0)
            ::raise(SIGBUS);
    }
    errno = savedErrno;
}

bool guardInstalled() {
    static const bool installed = [] {
        guardPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, &previousBusAction) == 0;
    }();
    return installed;
}

// Maps `size` bytes of the file under a guard: the entry, or -1 when it
// cannot be mapped so.
int mapGuarded(int handle, size_t size, char **data) {
    if (!guardInstalled())
        return -1;
    for (int i = 0; i < GuardCount; ++i) {
        GuardedMapping &g = guards[i];
        int expected = Free;
        if (!g.state.compare_exchange_strong(expected, Changing))
            continue;
        void *mapped = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, handle, 0);
        if (mapped == MAP_FAILED) {
            g.state.store(Free, std::memory_order_release);
            return -1;
        }
        *data = static_cast<char *>(mapped);
        g.begin.store(*data, std::memory_order_relaxed);
        g.length.store(size, std::memory_order_relaxed);
        g.lostFrom.store(SIZE_MAX, std::memory_order_relaxed);
        g.state.store(Guarded, std::memory_order_release);
        return i;
    }
    return -1;
}

void unmapGuarded(int entry) {
    GuardedMapping &g = guards[entry];
    char *const begin = g.begin.load(std::memory_order_relaxed);
    const size_t length = g.length.load(std::memory_order_relaxed);
    // Out of the handler's sight before the addresses can be used again.
    g.state.store(Changing, std::memory_order_release);
    ::munmap(begin, length);
    g.state.store(Free, std::memory_order_release);
}

} // namespace
#endif

namespace {
std::function<void(const QString &)> &openedHook() {
    static std::function<void(const QString &)> hook;
    return hook;
}
} // namespace

void FileBytes::setOpenedHook(std::function<void(const QString &)> hook) {
    openedHook() = std::move(hook);
}

QString FileBytes::cutError() {
    return msg::ioError(EIO);
}

std::unique_ptr<FileBytes> FileBytes::open(const QString &path, QString *error) {
    std::unique_ptr<FileBytes> file(new FileBytes(path));
    if (!openForReading(file->m_file)) {
        const int err = errno;
        if (error)
            *error = msg::openFailed(path, err);
        return nullptr;
    }
    file->m_size = file->m_file.size();
    if (openedHook())
        openedHook()(path);
#ifdef Q_OS_LINUX
    // Mapped pages come straight from the file cache: no copy, no fresh memory.
    if (file->m_size > 0) {
        char *data = nullptr;
        file->m_guard = mapGuarded(file->m_file.handle(), static_cast<size_t>(file->m_size), &data);
        if (file->m_guard >= 0) {
            file->m_bytes = QByteArray::fromRawData(data, file->m_size);
            return file;
        }
    }
#endif
    // Read from the file already open: a file cut meanwhile reads short.
    errno = 0;
    file->m_bytes = file->m_file.readAll();
    if (file->m_file.error() != QFileDevice::NoError) {
        if (error)
            *error = msg::fromErrno(errno ? errno : EIO);
        return nullptr;
    }
    return file;
}

FileBytes::~FileBytes() {
#ifdef Q_OS_LINUX
    if (m_guard >= 0)
        unmapGuarded(m_guard);
#endif
}

qsizetype FileBytes::intactSize() const {
    qsizetype size = m_bytes.size();
#ifdef Q_OS_LINUX
    if (m_guard < 0)
        return size;
    const size_t lost = guards[m_guard].lostFrom.load(std::memory_order_acquire);
    if (lost != SIZE_MAX)
        size = std::min(size, static_cast<qsizetype>(lost));
    // Pages past a cut that nothing here has touched yet, or that the system
    // read on its own (a write from them), raise no signal: the file's size
    // tells of them.
    struct stat now {};
    if (::fstat(m_file.handle(), &now) == 0)
        size = std::min(size, static_cast<qsizetype>(now.st_size));
#endif
    return size;
}

void FileBytes::release(qsizetype from, qsizetype end) const {
#ifdef Q_OS_LINUX
    if (m_guard < 0)
        return;
    static const qsizetype page = sysconf(_SC_PAGESIZE);
    // Only pages wholly inside the range: the bytes around it may still be read.
    const qsizetype first = (std::max<qsizetype>(from, 0) + page - 1) / page * page;
    const qsizetype last = std::min(end, m_bytes.size()) / page * page;
    if (last > first)
        madvise(const_cast<char *>(m_bytes.constData()) + first, static_cast<size_t>(last - first),
                MADV_DONTNEED);
#else
    Q_UNUSED(from);
    Q_UNUSED(end);
#endif
}

QString findCaseInsensitive(const QString &folder, const QString &name) {
    QDir dir(folder);
    if (dir.exists(name))
        return name;
    const QStringList names = dir.entryList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return name;
}

} // namespace fileio
