/*
 * Reads and writes a place's answer file. The readers pull the device's bytes into memory, then
 * parse them into TAnswer records 36 lines at a time, normalising the answers for the entry
 * program. On a read failure the bytes are cut back to the last whole line, and only records whose
 * lines all ended are kept. The writer checks every record for bytes that would break the line
 * layout, builds the CR LF text and replaces the file. loadEntryAnswers wraps the reading for the
 * entry program and never returns an empty list.
 */
#include "AnswerFile.h"

#include "contest/Vocabulary.h"
#include "text/FileIo.h"
#include "text/Messages.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

using text::Status;

namespace formats {

namespace {

// Five field lines, thirty answer lines and the closing empty line; answerFileBytes checks this
// sum at compile time.
constexpr int LinesPerRecord = 36;
constexpr char Mask0[] = "00000";

// The letters А, Б, В, Г, Д in Windows-1251: capitals C0..C4, small E0..E4.
bool hasLetter(QByteArrayView text, int i) {
    const char capital = static_cast<char>(0xC0 + i);
    const char small = static_cast<char>(0xE0 + i);
    return text.contains(capital) || text.contains(small);
}

} // namespace

TAnswer newEntryRecord() {
    TAnswer record;
    for (auto &answer : record.Answers)
        answer = Mask0;
    return record;
}

bool isIncompleteRecord(const TAnswer &record) {
    return record.PupilCode.isEmpty() || record.Surname.isEmpty() || record.Klas.isEmpty();
}

// Two passes, letters first, then digits, each replacing the text only when it found something.
// "24" has no letters, so the digit pass gives "01010". Letters giving "10100" win the first pass;
// the digit pass then sees only '1' and yields "10000", the one result it never applies, so a mask
// passes through unchanged.
QByteArray NormalizeAnswerMarks(QByteArrayView text) {
    QByteArray result = text.toByteArray();

    QByteArray letters(5, '0');
    for (int i = 0; i < 5; ++i)
        if (hasLetter(result, i))
            letters[i] = '1';
    if (letters != result && letters != Mask0)
        result = letters;

    QByteArray digits(5, '0');
    for (int i = 0; i < 5; ++i)
        if (result.contains(static_cast<char>('1' + i)))
            digits[i] = '1';
    if (digits != result && digits != Mask0 && digits != "10000")
        result = digits;

    // A lone "1" gets through both passes, because its digit result is "10000", so it is widened
    // here.
    if (result == "1")
        result = "10000";
    return result;
}

namespace {

// Reads records while bytes are left; `wholeOnly` drops a last record whose
// 36 lines did not all end inside the bytes (the rest of the file was lost to
// a read failure).
AnswerList parseRecords(const QByteArray &bytes, AnswerMarks marks, bool wholeOnly) {
    AnswerList records;
    text::TextReader in(bytes);
    while (!in.atEnd()) {
        TAnswer r;
        r.PupilCode = in.readLineView(8);
        r.Surname = in.readLineView(20);
        r.FirstName = in.readLineView(20);
        r.Patronymic = in.readLineView(20);
        // The class line is read without a cap, normalised, then cut to the class capacity.
        r.Klas = contest::NormalizeClassName(in.readLineView()).left(contest::KlasCapacity);
        for (auto &answer : r.Answers) {
            const QByteArrayView line = in.readLineView(TAnswer::AnswerCapacity);
            answer =
                marks == AnswerMarks::Normalize ? NormalizeAnswerMarks(line) : line.toByteArray();
        }
        // Taken before the closing line is skipped: true only when bytes remain after the 35th
        // line, so a record whose closing line never began counts as cut short.
        const bool ended = !in.atEnd();
        in.skipLine();
        if (wholeOnly && !ended)
            break;
        records.append(r);
    }
    return records;
}

} // namespace

AnswerList parseAnswerRecords(const QByteArray &bytes, AnswerMarks marks) {
    return parseRecords(bytes, marks, false);
}

Status readAvailable(QIODevice &device, QByteArray &bytes) {
    char buffer[65536];
    for (;;) {
        // Cleared before each read so a failed read reports its own errno, not an earlier one; a
        // failure that sets none is reported as EIO.
        errno = 0;
        const qint64 n = device.read(buffer, sizeof buffer);
        if (n < 0) {
            const int err = errno;
            return Status::failure(err ? msg::fromErrno(err) : msg::ioError(EIO));
        }
        // A read of zero bytes is the end of the device and ends the loop with success.
        if (n == 0)
            return {};
        bytes.append(buffer, n);
    }
}

AnswerFileContent readAnswerRecords(QIODevice &device, AnswerMarks marks) {
    AnswerFileContent content;
    content.found = true;
    QByteArray bytes;
    content.status = readAvailable(device, bytes);
    if (content.status.ok()) {
        content.records = parseRecords(bytes, marks, false);
    } else {
        // Only lines that ended before the failure count.
        const qsizetype lastLf = bytes.lastIndexOf('\n');
        // With no LF at all, lastIndexOf gives -1 and the bytes are cut to nothing, so no records
        // come back.
        bytes.truncate(lastLf + 1);
        content.records = parseRecords(bytes, marks, true);
    }
    content.read = content.records.size();
    return content;
}

AnswerFileContent readAnswerFile(const QString &path, AnswerMarks marks) {
    AnswerFileContent content;
    QFile file(path);
    // A missing file returns before any open: found stays false and status keeps its default.
    if (!QFileInfo::exists(path))
        return content;
    const bool opened = fileio::openForReading(file);
    // Taken right after the open, before any other call can overwrite errno.
    const int err = errno;
    if (!opened) {
        content.found = true;
        content.status = Status::failure(msg::openFailed(path, err));
        return content;
    }
    // The size is checked on the open file, before any byte is read.
    if (file.size() > MaxAnswerFileSize) {
        content.found = true;
        content.status = Status::failure(msg::outOfMemory());
        return content;
    }
    return readAnswerRecords(file, marks);
}

AnswerFileContent loadEntryAnswers(const QString &path, const AnswerReader &reader) {
    AnswerFileContent content = reader ? reader(path, AnswerMarks::Normalize)
                                       : readAnswerFile(path, AnswerMarks::Normalize);
    // Counted here, before the new record is added, so a missing or empty file reads as 0.
    content.read = content.records.size();
    if (content.records.isEmpty())
        content.records.append(newEntryRecord());
    return content;
}

QString answerFilePathOf(const QString &folder, QByteArrayView placeCode) {
    if (!contest::isPlaceCode(placeCode))
        return {};
    // The code has passed isPlaceCode, so converting its bytes as Latin-1 gives the same
    // characters.
    return fileio::join(folder, QString::fromLatin1(placeCode) + QStringLiteral(".dat"));
}

QByteArray answerFileBytes(const AnswerList &records, qsizetype count) {
    // Example with 5 records: count -1 or 9 writes all 5, count 2 writes the first two.
    if (count < 0 || count > records.size())
        count = records.size();
    text::TextWriter out;
    for (qsizetype i = 0; i < count; ++i) {
        const TAnswer &r = records[i];
        out.line(r.PupilCode.bytes());
        out.line(r.Surname.bytes());
        out.line(r.FirstName.bytes());
        out.line(r.Patronymic.bytes());
        out.line(r.Klas.bytes());
        for (const auto &answer : r.Answers)
            out.line(answer.bytes());
        // The empty line that closes each record.
        out.empty();
    }
    static_assert(5 + TAnswer::AnswerCount + 1 == LinesPerRecord);
    return out.take();
}

namespace {

// A line end or a byte 1A inside a field would split the record or end the
// file when it is read back: such a record is never written.
bool breaksLines(QByteArrayView text) {
    return text.contains('\r') || text.contains('\n') || text.contains('\x1A');
}

bool breaksLines(const TAnswer &r) {
    if (breaksLines(r.PupilCode.bytes()) || breaksLines(r.Surname.bytes()) ||
        breaksLines(r.FirstName.bytes()) || breaksLines(r.Patronymic.bytes()) ||
        breaksLines(r.Klas.bytes()))
        return true;
    for (const auto &answer : r.Answers)
        if (breaksLines(answer.bytes()))
            return true;
    return false;
}

} // namespace

QString lineBreakInRecordMessage(qsizetype record) {
    return QStringLiteral("Запис %1 містить символ кінця рядка або кінця файлу.\n\r"
                          "Файл не записано.")
        .arg(record);
}

Status writeAnswerFile(const QString &path, const AnswerList &records, qsizetype count) {
    if (path.isEmpty())
        return Status::failure(msg::invalidFilename());
    if (count < 0 || count > records.size())
        count = records.size();
    for (qsizetype i = 0; i < count; ++i)
        if (breaksLines(records[i]))
            return Status::failure(lineBreakInRecordMessage(i + 1));
    return fileio::replace(path, answerFileBytes(records, count));
}

} // namespace formats
