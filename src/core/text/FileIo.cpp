#include "FileIo.h"

#include "Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace fileio {

QString join(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

std::optional<QByteArray> readAll(const QString &path, QString *error)
{
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        const int err = errno;
        if (error) {
            if (!QFileInfo::exists(path))
                *error = msg::fileNotFound();
            else
                *error = err ? msg::fromErrno(err) : msg::fileAccessDenied();
        }
        return std::nullopt;
    }
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = msg::fileAccessDenied();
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

Status replace(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        const int err = errno;
        return Status::failure(err ? msg::fromErrno(err) : msg::fileAccessDenied());
    }
    errno = 0;
    if (f.write(bytes) != bytes.size()) {
        const int err = errno;
        f.cancelWriting();
        return Status::failure(msg::fromErrno(err ? err : EIO));
    }
    // QSaveFile::commit() ignores a failed flush of its buffer (a full disk
    // then leaves a cut file in place of the old one): flush and check first.
    errno = 0;
    if (!f.flush()) {
        const int err = errno;
        f.cancelWriting();
        return Status::failure(msg::fromErrno(err ? err : EIO));
    }
    errno = 0;
    if (!f.commit()) {
        const int err = errno;
        return Status::failure(msg::fromErrno(err ? err : EIO));
    }
    return {};
}

QStringList listFiles(const QString &folder, const QString &suffix)
{
    QStringList out;
    if (folder.isEmpty())
        return out;
    QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &n : names)
        if (n.endsWith(suffix, Qt::CaseInsensitive))
            out.append(n);
    return out;
}

QString findCaseInsensitive(const QString &folder, const QString &name)
{
    QDir dir(folder);
    if (dir.exists(name))
        return name;
    const QStringList names = dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return name;
}

} // namespace fileio
