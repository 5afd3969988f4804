/*
 * Names, writes and reads the text result files of the data folder. Each writer puts one record's
 * fields a line apiece and closes it with an empty line; listBytes strings the records into a
 * file's bytes, which the Save functions hand to fileio::replace. The readers go the other way
 * over bytes in memory with one TextReader, appending each finished record and returning the
 * reader's error at the first field that fails. readGreatFile maps great.dat and, when the file is
 * cut meanwhile, rereads only the records wholly before the cut.
 */
#include "ResultFiles.h"

#include "contest/Vocabulary.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"
#include "text/Messages.h"
#include "text/Numbers.h"
#include "text/TextReader.h"

using contest::RecordList;
using contest::TBaly;
using contest::TShkola;
using contest::TUchInfo;
using contest::TZadacha;
using text::Status;
using text::TextWriter;

namespace resultfiles {

const char GreatFile[] = "great.dat";
const char Great1File[] = "great1.dat";
const char Great2File[] = "great2.dat";
const char ShkolaFile[] = "shkola.dat";
const char ZadachiFile[] = "zadachi.dat";
const char BalyFile[] = "baly.dat";

QString missingFileMessage(const QString &fileName) {
    return QStringLiteral("Відсутній файл %1!\n\rПотрібно провести повторну перевірку!")
        .arg(fileName);
}

QString sortingByCodeStatus() {
    return QStringLiteral("Сортування за кодами");
}
QString sortingByScoreStatus() {
    return QStringLiteral("Сортування за балами: ");
}

QString resultFilePath(const QString &folder, const char *name) {
    // No data folder: no file, rather than one in the working directory.
    return folder.isEmpty() ? QString() : fileio::join(folder, QString::fromLatin1(name));
}

namespace {

QString pathOf(const QString &folder, const char *name) {
    return resultFilePath(folder, name);
}

// Tables are filled from index 1 through Table::size(), one integer a line; the first line that is
// no integer stops the loop and leaves the reader's error for the caller.
template <class Table> bool readInts(text::TextReader &in, Table &table) {
    for (int i = 1; i <= Table::size(); ++i)
        if (!in.readInt(table[i]))
            return false;
    return true;
}

} // namespace

// ---- writers ------------------------------------------------------------------

void writeGreatRecord(TextWriter &out, QByteArrayView placeCode, QByteArrayView pupilCode,
                      QByteArrayView surname, QByteArrayView firstName, QByteArrayView klas,
                      double score) {
    out.line(placeCode);
    out.line(pupilCode);
    out.line(surname);
    out.line(firstName);
    out.line(klas);
    // The score takes one line in the files' real form, and the empty line closes the seven-line
    // record.
    out.real(score);
    out.empty();
}

void writeGreatRecord(TextWriter &out, const TUchInfo &pupil) {
    writeGreatRecord(out, pupil.PlaceCode.view(), pupil.PupilCode.view(), pupil.Surname.view(),
                     pupil.FirstName.view(), pupil.Klas.view(), pupil.Score);
}

void writeShkolaRecord(TextWriter &out, const TShkola &r) {
    out.line(r.Code.view());
    // Pupils, Good, Excellent, then ScoreSum, each over classes 1 to ClassCount: the order
    // readShkolaRecords takes them back in; the totals are left out and summed again on reading.
    for (int c = 1; c <= contest::ClassCount; ++c)
        out.integer(r.Pupils[c]);
    for (int c = 1; c <= contest::ClassCount; ++c)
        out.integer(r.Good[c]);
    for (int c = 1; c <= contest::ClassCount; ++c)
        out.integer(r.Excellent[c]);
    for (int c = 1; c <= contest::ClassCount; ++c)
        out.real(r.ScoreSum[c]);
    out.empty();
}

void writeZadachaRecord(TextWriter &out, const TZadacha &r) {
    out.line(r.Code.view());
    // Class outer, task inner: 9 classes of 30 tasks give 270 count lines between the code and the
    // empty line.
    for (int c = 1; c <= contest::ClassCount; ++c)
        for (int t = 1; t <= contest::TaskCount; ++t)
            out.integer(r.Correct[c][t]);
    out.empty();
}

void writeBalyRecord(TextWriter &out, const TBaly &r) {
    out.line(r.Code.view());
    for (int c = 1; c <= contest::ClassCount; ++c)
        for (int b = 1; b <= contest::ScoreBinCount; ++b)
            out.integer(r.Bins[c][b]);
    out.empty();
}

namespace {

template <class T, class WriteOne>
QByteArray listBytes(const RecordList<T> &list, qsizetype bytesPerRecord, WriteOne writeOne) {
    TextWriter out;
    // bytesPerRecord times the record count reserves room once up front, so the writer seldom has
    // to grow.
    out.reserve(bytesPerRecord * list.count());
    for (const auto &rec : list)
        writeOne(out, *rec);
    return out.take();
}

} // namespace

QByteArray greatBytes(const RecordList<TUchInfo> &list) {
    // A lambda, because writeGreatRecord is overloaded and its bare name cannot be deduced as
    // WriteOne.
    return listBytes(list, 100, [](TextWriter &o, const TUchInfo &r) { writeGreatRecord(o, r); });
}

QByteArray shkolaBytes(const RecordList<TShkola> &list) {
    return listBytes(list, 400, writeShkolaRecord);
}

QByteArray zadachiBytes(const RecordList<TZadacha> &list) {
    return listBytes(list, 900, writeZadachaRecord);
}

QByteArray balyBytes(const RecordList<TBaly> &list) {
    return listBytes(list, 450, writeBalyRecord);
}

// ---- readers ------------------------------------------------------------------

// One pupil's record of great.dat; false when its score is no number.
bool readGreatRecord(text::TextReader &in, TUchInfo &rec) {
    rec.PlaceCode = in.readLineView(contest::PlaceCodeCapacity);
    rec.PupilCode = in.readLineView(contest::PupilCodeCapacity);
    rec.Surname = in.readLineView(contest::NameCapacity);
    rec.FirstName = in.readLineView(contest::NameCapacity);
    // The rule maps byte by byte, so the first three bytes of the whole
    // normalised line are the normalised first three bytes.
    const QByteArrayView klas = in.readLineView(contest::KlasCapacity);
    // The class was read with KlasCapacity as its limit, which is the size of this buffer.
    char normalized[contest::KlasCapacity];
    for (qsizetype i = 0; i < klas.size(); ++i)
        normalized[i] = contest::normalizeClassByte(klas[i]);
    rec.Klas = QByteArrayView(normalized, klas.size());
    // A score that is no number fails the record after its text fields are already set; the caller
    // drops it.
    if (!in.readReal(rec.Score))
        return false;
    // Passes over the line that ends the record without looking at it.
    in.skipLine();
    return true;
}

Status readGreatRecords(const QByteArray &bytes, RecordList<TUchInfo> &into) {
    text::TextReader in(bytes);
    while (!in.atEnd()) {
        auto rec = std::make_unique<TUchInfo>();
        // A failed record is never added: its unique_ptr frees it, while the records added before
        // stay in the list, which is appended to, not cleared.
        if (!readGreatRecord(in, *rec))
            return Status::failure(in.error());
        into.add(std::move(rec));
    }
    return {};
}

namespace {

// An average to one decimal rounds ten times the sum over a count of at least
// one (num::average1).
bool averageRoundable(double scoreSum) {
    // Ten times the sum must fit a 64-bit integer: a sum of 1e18 gives 1e19, beyond the int64
    // range, and is refused.
    return num::fitsInt64(10.0 * scoreSum);
}

} // namespace

Status readShkolaRecords(const QByteArray &bytes, RecordList<TShkola> &into,
                         const TShkola **contest) {
    text::TextReader in(bytes);
    while (!in.atEnd()) {
        auto rec = std::make_unique<TShkola>();
        rec->Code = in.readLineView(contest::CodeCapacity);
        if (!readInts(in, rec->Pupils) || !readInts(in, rec->Good) || !readInts(in, rec->Excellent))
            return Status::failure(in.error());
        for (int c = 1; c <= contest::ClassCount; ++c)
            if (!in.readReal(rec->ScoreSum[c]))
                return Status::failure(in.error());
        // A total that 32 bits cannot hold is a damaged number, and so is a
        // score sum whose average cannot be rounded.
        for (int c = 1; c <= contest::ClassCount; ++c) {
            // Each builtin stores the sum in the total and reports overflow; two classes of
            // 2,000,000,000 pupils overflow the 32-bit PupilsTotal.
            if (__builtin_add_overflow(rec->PupilsTotal, rec->Pupils[c], &rec->PupilsTotal) ||
                __builtin_add_overflow(rec->GoodTotal, rec->Good[c], &rec->GoodTotal) ||
                __builtin_add_overflow(rec->ExcellentTotal, rec->Excellent[c],
                                       &rec->ExcellentTotal) ||
                !averageRoundable(rec->ScoreSum[c]))
                return Status::failure(msg::invalidNumericInput());
            // Each class sum can be roundable while their total is not, so the total is checked
            // again after the loop.
            rec->ScoreSumTotal += rec->ScoreSum[c];
        }
        if (!averageRoundable(rec->ScoreSumTotal))
            return Status::failure(msg::invalidNumericInput());
        if (contest) {
            // Every code must be a number; the contest record is the one
            // written as "00" (a place "00000" is not the contest).
            if (!num::strToInt(rec->Code.view()))
                return Status::failure(msg::notValidInteger(cp1251::decode(rec->Code.view())));
            // rec.get() stays valid after the move into the list, which takes over the same
            // object; a later "00" record replaces an earlier one.
            if (rec->Code == QByteArrayView("00"))
                *contest = rec.get();
        }
        in.skipLine();
        into.add(std::move(rec));
    }
    return {};
}

namespace {

// zadachi.dat and baly.dat: Code, then one count a line, class by class.
template <class T, class Table>
Status readCountRecords(const QByteArray &bytes, RecordList<T> &into, Table T::*counts) {
    text::TextReader in(bytes);
    while (!in.atEnd()) {
        auto rec = std::make_unique<T>();
        // The member pointer picks Correct or Bins; each class's row is a table read one integer a
        // line.
        rec->Code = in.readLineView(contest::CodeCapacity);
        for (int c = 1; c <= contest::ClassCount; ++c)
            if (!readInts(in, ((*rec).*counts)[c]))
                return Status::failure(in.error());
        in.skipLine();
        into.add(std::move(rec));
    }
    return {};
}

} // namespace

Status readZadachiRecords(const QByteArray &bytes, RecordList<TZadacha> &into) {
    return readCountRecords(bytes, into, &TZadacha::Correct);
}

Status readBalyRecords(const QByteArray &bytes, RecordList<TBaly> &into) {
    return readCountRecords(bytes, into, &TBaly::Bins);
}

// ---- operations -----------------------------------------------------------------

Status SaveShkolaFile(const QString &folder, const RecordList<TShkola> &list) {
    return fileio::replace(pathOf(folder, ShkolaFile), shkolaBytes(list));
}

Status SaveZadachiFile(const QString &folder, const RecordList<TZadacha> &list) {
    return fileio::replace(pathOf(folder, ZadachiFile), zadachiBytes(list));
}

Status SaveBalyFile(const QString &folder, const RecordList<TBaly> &list) {
    return fileio::replace(pathOf(folder, BalyFile), balyBytes(list));
}

bool readResultFile(const QString &path, QByteArray &bytes, Report &report) {
    QString error;
    auto data = fileio::readAll(path, &error);
    if (!data) {
        report.fail(error);
        return false;
    }
    bytes = std::move(*data);
    return true;
}

bool readGreatFile(const QString &path, RecordList<TUchInfo> &into, Report &report) {
    QString error;
    const auto file = fileio::FileBytes::open(path, &error);
    if (!file) {
        report.fail(error);
        return false;
    }
    into.clear();
    const Status st = readGreatRecords(file->bytes(), into);
    // The cut is checked before the parse status, so the cut error is reported even when the cut
    // also broke a record.
    if (!file->intact()) {
        // Cut by another program while it was read: the records that lie
        // wholly before the cut stay, as a failed read leaves them.
        for (qsizetype whole = -1; whole != file->intactSize();) {
            whole = file->intactSize();
            qsizetype end = 0;
            text::TextReader in(file->bytes());
            // end is the position after the last record ending at or before the cut: with intact
            // size 1000 and records ending at 400, 800 and 1100, end is 800 and two records are
            // kept.
            for (TUchInfo rec; !in.atEnd() && readGreatRecord(in, rec) && in.position() <= whole;)
                end = in.position();
            into.clear();
            // fromRawData wraps the mapped bytes up to end without copying them, and the reread
            // refills the emptied list.
            readGreatRecords(QByteArray::fromRawData(file->bytes().constData(), end), into);
        }
        report.fail(fileio::FileBytes::cutError());
        return false;
    }
    if (!st) {
        report.fail(st.error());
        return false;
    }
    return true;
}

} // namespace resultfiles
