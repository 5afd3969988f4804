#pragma once
// Small file helpers shared by the tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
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
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = maxBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~WriteFault() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    WriteFault(const WriteFault &) = delete;
    WriteFault &operator=(const WriteFault &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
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
