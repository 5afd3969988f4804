#include "ResultFiles.h"

#include "contest/Vocabulary.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"
#include "text/Messages.h"
#include "text/Numbers.h"
#include "text/TextReader.h"

#include <QFileInfo>
#include <vector>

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

bool fileExists(const QString &path) {
    return QFileInfo::exists(path);
}

Status saveBytes(const QString &folder, const char *name, const QByteArray &bytes) {
    return fileio::replace(pathOf(folder, name), bytes);
}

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
    out.real(score);
    out.empty();
}

void writeGreatRecord(TextWriter &out, const TUchInfo &pupil) {
    writeGreatRecord(out, pupil.PlaceCode.view(), pupil.PupilCode.view(), pupil.Surname.view(),
                     pupil.FirstName.view(), pupil.Klas.view(), pupil.Score);
}

void writeShkolaRecord(TextWriter &out, const TShkola &r) {
    out.line(r.Code.view());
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
    out.reserve(bytesPerRecord * list.count());
    for (const auto &rec : list)
        writeOne(out, *rec);
    return out.take();
}

} // namespace

QByteArray greatBytes(const RecordList<TUchInfo> &list) {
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

namespace {

// One pupil's record of great.dat; false when its score is no number.
bool readGreatRecord(text::TextReader &in, TUchInfo &rec) {
    rec.PlaceCode = in.readLineView(contest::PlaceCodeCapacity);
    rec.PupilCode = in.readLineView(contest::PupilCodeCapacity);
    rec.Surname = in.readLineView(contest::NameCapacity);
    rec.FirstName = in.readLineView(contest::NameCapacity);
    // The rule maps byte by byte, so the first three bytes of the whole
    // normalised line are the normalised first three bytes.
    const QByteArrayView klas = in.readLineView(contest::KlasCapacity);
    char normalized[contest::KlasCapacity];
    for (qsizetype i = 0; i < klas.size(); ++i)
        normalized[i] = contest::normalizeClassByte(klas[i]);
    rec.Klas = QByteArrayView(normalized, klas.size());
    if (!in.readReal(rec.Score))
        return false;
    in.skipLine();
    return true;
}

} // namespace

Status readGreatRecords(const QByteArray &bytes, RecordList<TUchInfo> &into) {
    text::TextReader in(bytes);
    while (!in.atEnd()) {
        auto rec = std::make_unique<TUchInfo>();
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
            if (__builtin_add_overflow(rec->PupilsTotal, rec->Pupils[c], &rec->PupilsTotal) ||
                __builtin_add_overflow(rec->GoodTotal, rec->Good[c], &rec->GoodTotal) ||
                __builtin_add_overflow(rec->ExcellentTotal, rec->Excellent[c],
                                       &rec->ExcellentTotal) ||
                !averageRoundable(rec->ScoreSum[c]))
                return Status::failure(msg::invalidNumericInput());
            rec->ScoreSumTotal += rec->ScoreSum[c];
        }
        if (!averageRoundable(rec->ScoreSumTotal))
            return Status::failure(msg::invalidNumericInput());
        if (contest) {
            // Every code must be a number; the contest record is the one
            // written as "00" (a place "00000" is not the contest).
            if (!num::strToInt(rec->Code.view()))
                return Status::failure(msg::notValidInteger(cp1251::decode(rec->Code.view())));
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
    return saveBytes(folder, ShkolaFile, shkolaBytes(list));
}

Status SaveZadachiFile(const QString &folder, const RecordList<TZadacha> &list) {
    return saveBytes(folder, ZadachiFile, zadachiBytes(list));
}

Status SaveBalyFile(const QString &folder, const RecordList<TBaly> &list) {
    return saveBytes(folder, BalyFile, balyBytes(list));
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
    const Status st = readGreatRecords(file->bytes(), into);
    if (!st) {
        report.fail(st.error());
        return false;
    }
    return true;
}

namespace {

// The pupils of great.dat in one array: no record of its own per pupil.
using Pupils = std::vector<TUchInfo>;

// Reads great.dat from start to end once, giving the memory of the mapped
// pages back as it goes: the pupils are held once, not twice.
Status readGreatArray(const fileio::FileBytes &file, Pupils &into) {
    constexpr qsizetype Chunk = qsizetype(4) << 20;
    const QByteArray &bytes = file.bytes();
    // Where the text ends (byte 1A) and how many lines it has: a record takes
    // at least seven, which bounds the array without growing it.
    qsizetype end = bytes.size();
    qsizetype lines = 1;
    for (qsizetype at = 0; at < end; at += Chunk) {
        const QByteArrayView part(bytes.constData() + at, std::min(Chunk, end - at));
        if (const qsizetype mark = part.indexOf('\x1A'); mark >= 0)
            end = at + mark;
        lines += QByteArrayView(part.data(), std::min(part.size(), end - at)).count('\n');
        file.release(at);
    }
    into.reserve(static_cast<size_t>(lines / 7 + 1));

    text::TextReader in =
        text::TextReader::withoutEndMark(QByteArray::fromRawData(bytes.constData(), end));
    qsizetype released = 0;
    while (!in.atEnd()) {
        TUchInfo &rec = into.emplace_back();
        if (!readGreatRecord(in, rec)) {
            into.pop_back();
            return Status::failure(in.error());
        }
        if (in.position() - released >= Chunk) {
            released = in.position();
            file.release(released);
        }
    }
    return {};
}

// The lists' quicksort (RecordList::sort) replayed on the records of one
// array: the same pivots and the same exchanges, so records that compare equal
// end in the same order as in a sorted RecordList. The records themselves move,
// so each partition reads memory in order. The pivot is a copy of the record
// in the middle: the comparators give 0 for a record and its copy, as for the
// record itself.
template <class Compare>
void quickSortRecords(TUchInfo *items, std::ptrdiff_t l, std::ptrdiff_t r, Compare compare) {
    for (;;) {
        std::ptrdiff_t i = l;
        std::ptrdiff_t j = r;
        const TUchInfo p = items[(l + r) >> 1];
        do {
            while (i < r && compare(items[i], p) < 0)
                ++i;
            while (j > l && compare(items[j], p) > 0)
                --j;
            if (i <= j) {
                std::swap(items[i], items[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - l < r - i) {
            if (l < j)
                quickSortRecords(items, l, j, compare);
            if (i >= r)
                return;
            l = i;
        } else {
            if (i < r)
                quickSortRecords(items, i, r, compare);
            if (l >= j)
                return;
            r = j;
        }
    }
}

Report makeSortedGreat(const QString &folder, const char *output, QString (*statusText)(),
                       int (*compare)(const TUchInfo &, const TUchInfo &), const StatusFn &status) {
    Report report;
    Pupils pupils;
    const QString source = pathOf(folder, GreatFile);
    if (fileExists(source)) {
        QString error;
        const auto file = fileio::FileBytes::open(source, &error);
        if (!file) {
            report.fail(error);
            return report;
        }
        if (const Status st = readGreatArray(*file, pupils); !st) {
            report.fail(st.error());
            return report;
        }
    } else {
        report.errors << missingFileMessage(QString::fromLatin1(GreatFile));
    }
    if (status)
        status(statusText());
    if (pupils.size() > 1)
        quickSortRecords(pupils.data(), 0, static_cast<std::ptrdiff_t>(pupils.size()) - 1, compare);
    if (status)
        status(QString());
    if (folder.isEmpty())
        return report; // nowhere to write it
    const Status st = fileio::replaceWith(pathOf(folder, output), [&](TextWriter &out) {
        for (const TUchInfo &pupil : pupils)
            writeGreatRecord(out, pupil);
    });
    if (!st)
        report.fail(st.error());
    return report;
}

} // namespace

Report makeGreatByCodeFile(const QString &folder, const StatusFn &status) {
    return makeSortedGreat(folder, Great1File, sortingByCodeStatus, contest::CompareUchInfoByCode,
                           status);
}

Report makeGreatByScoreFile(const QString &folder, const StatusFn &status) {
    return makeSortedGreat(folder, Great2File, sortingByScoreStatus, contest::CompareUchInfoByScore,
                           status);
}

} // namespace resultfiles
