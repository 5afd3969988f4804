#pragma once
// Whole-file reading and safe replacing of files, with the old platform's error
// texts ("File not found", "File access denied", "Disk full", "I/O error %d").
// A replaced file is written to a temporary file and renamed over the old one:
// it appears whole or not at all.

#include "Status.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;
namespace text {
class TextWriter;
}

namespace fileio {

// Called first by every program: a write beyond the file-size limit of the
// process (ulimit -f) then fails with EFBIG ("Disk full") and takes the
// program's error paths, where the signal SIGXFSZ would end the process.
void ignoreFileSizeSignal();

// Whether a file open for appending holds exactly the `size` bytes written to
// it: another program that cut it while it was written leaves it shorter, also
// once more was appended after the cut.
bool holdsWhatWasWritten(QFileDevice &file, qint64 size);

// A path inside a folder; folders are stored as the user chose them.
QString join(const QString &folder, const QString &name);

// Opens a file for reading as QFile::open does, but without waiting, and only
// when it is a regular file (or a link to one): a pipe, a device, a socket or
// a folder is refused with errno EACCES (EISDIR for a folder), which the
// messages give as "File access denied". Every reader of the programs' files
// opens them this way.
bool openForReading(QFile &file);

// All bytes of a file, or nullopt with *error set.
std::optional<QByteArray> readAll(const QString &path, QString *error = nullptr);

// Replaces (or creates) a file with the given bytes through QSaveFile.
text::Status replace(const QString &path, const QByteArray &bytes);
// The texts a file's own writer shows in place of the platform's: one for a new
// file that cannot be made (given the system's reason), one for a failed write.
struct ReplaceTexts {
    std::function<QString(const QString &reason)> cannotCreate;
    QString writeFailed;
};
text::Status replace(const QString &path, const QByteArray &bytes, const ReplaceTexts &texts);

// The same with what `write` writes into the new file; false from it (or a
// failed flush) cancels the replacement, and errno names the failure.
text::Status replaceWith(const QString &path, const std::function<bool(QIODevice &)> &write);
// The same with the lines a TextWriter produces, streamed to the file through
// a small buffer: large files need no copy in memory.
text::Status replaceWith(const QString &path,
                         const std::function<void(text::TextWriter &)> &produce);

// The old contents of a file that openEmptied made anew: their blocks are
// freed when this goes, or at free(), on whichever thread does it.
class OldContents {
public:
    OldContents() = default;
    OldContents(const OldContents &) = delete;
    OldContents &operator=(const OldContents &) = delete;
    ~OldContents() { free(); }
    void free();

private:
    friend bool openEmptied(QFile &file, OldContents *old, QIODevice::OpenMode extra);
    int m_handle = -1;
};

// Opens a file for writing from an empty start, as opening it with truncation
// does, with the same errors. On Linux a regular file of one name, owned by the
// user, is unlinked and made again with its permissions, and its old contents
// are held in *old: truncating in place frees their blocks at once, and the
// file system then writes the whole new file to disk when it is closed.
// `extra` is added to the mode (QIODevice::Unbuffered, QIODevice::Append). What is there
// and is no regular file is refused as openForReading refuses it.
bool openEmptied(QFile &file, OldContents *old, QIODevice::OpenMode extra = {});

// A whole file held for reading: mapped into memory where it can be, read
// otherwise. bytes() stays valid while the object lives.
//
// Another program may cut the file while it is held. The pages of a mapped
// file past its new end then read as zero bytes (never a signal), and
// intactSize() says where the file's own bytes end: a reader checks it once it
// has read what it needs and gives a read error when the file was cut.
class FileBytes {
public:
    // nullptr with *error set ("File not found", ...) when it cannot be read.
    static std::unique_ptr<FileBytes> open(const QString &path, QString *error = nullptr);
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;
    ~FileBytes();
    const QByteArray &bytes() const { return m_bytes; }
    // The bytes before `end` are done with: a mapped file gives back the memory
    // their pages take (should they be read again, they come from the file).
    // Reading a large file once from start to end this way holds only a little
    // of it in memory at a time.
    void release(qsizetype end) const { release(0, end); }
    // The same for the whole pages between `from` and `end`.
    void release(qsizetype from, qsizetype end) const;
    // How many bytes at the start of bytes() are the file's: all of them, or
    // fewer when the file was cut while it was held.
    qsizetype intactSize() const;
    // Whether the file still held all its bytes when they were read.
    bool intact() const { return intactSize() >= m_size; }
    // The read error of a file that was cut while it was held ("I/O error 5").
    static QString cutError();
    // Called with the path once open() has the file open and before it reads a
    // byte: tests cut the file there, as another program could. Empty: none.
    static void setOpenedHook(std::function<void(const QString &path)> hook);

private:
    explicit FileBytes(const QString &path) : m_file(path) {}
    QFile m_file;
    QByteArray m_bytes;
    qsizetype m_size = 0; // the file's size when it was opened
    int m_guard = -1;     // the mapping's entry among the guarded ones, -1 when not mapped
};

// Looks a file up in a folder without regard to letter case: the exact name
// when it exists, otherwise the first name that matches case-insensitively,
// otherwise the name as given.
QString findCaseInsensitive(const QString &folder, const QString &name);

} // namespace fileio
