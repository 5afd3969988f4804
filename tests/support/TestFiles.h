#pragma once
// Small file helpers shared by the tests.

#include "text/FileIo.h"
#include "text/Tasks.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// All bytes of a file; "<missing>" when it cannot be read.
inline QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The bytes of a fixture below tests/data ("entry/two_records.dat"); empty
// when it is missing.
inline QByteArray fixtureBytes(const QString &relativePath) {
    QFile f(QStringLiteral(SOLVAR_TEST_DATA "/") + relativePath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a file directly, as another program would.
inline bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Puts the result files of the fixture checking run, and its answer key, into
// a data folder, as that run left them; false when a copy fails.
inline bool copyRunResults(const QString &folder) {
    const QString expected = QStringLiteral(SOLVAR_TEST_DATA "/checking/run/expected/");
    for (const char *name : {"shkola.dat", "zadachi.dat", "baly.dat", "vidpovid.dat"})
        if (!QFile::copy(expected + QLatin1StringView(name),
                         folder + u'/' + QLatin1StringView(name)))
            return false;
    return QFile::copy(QStringLiteral(SOLVAR_TEST_DATA "/checking/run/input/correct.dat"),
                       folder + QStringLiteral("/correct.dat"));
}

// Makes file writes fail for as long as the object lives: files may not grow
// beyond a few bytes, as on a full disk. Works for every user, root included
// (a read-only folder does not stop root).
class WriteFault {
public:
    explicit WriteFault(rlim_t maxBytes = 8) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // As every program does at its start.
        fileio::ignoreFileSizeSignal();
        rlimit limit = m_old;
        limit.rlim_cur = maxBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~WriteFault() { setrlimit(RLIMIT_FSIZE, &m_old); }
    WriteFault(const WriteFault &) = delete;
    WriteFault &operator=(const WriteFault &) = delete;

private:
    rlimit m_old{};
};

// A named pipe made at a path, with the test standing at its other end, so
// that code which opens it (and should not) neither waits for a partner nor
// blocks in a read or a write: when the code reads, a writer comes to each
// open and goes at once (the code reads an empty pipe to its end); when it
// writes, a reader is there (up to the pipe's 64 KiB the bytes go into its
// buffer). The pipe goes with the object.
class NamedPipe {
public:
    enum Code { Reads, Writes };
    NamedPipe(const QString &path, Code code)
        : m_path(QFile::encodeName(path)), m_made(::mkfifo(m_path.constData(), 0666) == 0) {
        if (!m_made)
            return;
        if (code == Writes) {
            m_reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            return;
        }
        m_writers.start([this] {
            while (!m_stop) {
                const int writer = ::open(m_path.constData(), O_WRONLY | O_CLOEXEC);
                if (writer >= 0)
                    ::close(writer);
            }
        });
    }
    ~NamedPipe() {
        if (!m_writers.empty()) {
            // A reader, held until the writer is gone, lets it open and stop.
            m_stop = true;
            const int reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            m_writers.join();
            ::close(reader);
        }
        if (m_reader >= 0)
            ::close(m_reader);
        if (m_made)
            ::unlink(m_path.constData());
    }
    NamedPipe(const NamedPipe &) = delete;
    NamedPipe &operator=(const NamedPipe &) = delete;
    bool made() const { return m_made; }

private:
    QByteArray m_path;
    bool m_made;
    int m_reader = -1;
    std::atomic<bool> m_stop{false};
    tasks::Threads m_writers;
};

// Makes file permissions bind root too for as long as the object lives, so
// that a file of mode 000 cannot be opened: drops the two capabilities that
// override them from the effective set and gives them back at the end.
class PermissionsBindRoot {
public:
    PermissionsBindRoot() {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_old) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_old[0], m_old[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~PermissionsBindRoot() {
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_old);
    }
    PermissionsBindRoot(const PermissionsBindRoot &) = delete;
    PermissionsBindRoot &operator=(const PermissionsBindRoot &) = delete;

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_old[2]{};
    bool m_lowered = false;
};
