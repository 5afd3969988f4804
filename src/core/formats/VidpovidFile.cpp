/*
 * Converts TVidpovid record lists to and from the component stream format and saves the bytes as
 * vidpovid.dat in a folder. Each record is its code string followed by its counts, taken class by
 * class, task by task, option by option, and all records sit between a signature and list markers.
 * Long lists are written on several threads, and the parts are joined in order.
 */
#include "VidpovidFile.h"

#include "ComponentStream.h"
#include "StreamMessages.h"
#include "text/FileIo.h"
#include "text/Tasks.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

using contest::TVidpovid;
using text::Status;

namespace resultfiles {

const char VidpovidFile[] = "vidpovid.dat";

namespace {
// Counts per record; the writer and the reader must walk them in the same nested order.
constexpr int CountsPerRecord = contest::ClassCount * contest::TaskCount * contest::OptionCount;
}

namespace {

// The records [from, to) of a list, as the file holds them.
void writeVidpovidRecords(formats::CompStreamWriter &out,
                          const contest::RecordList<TVidpovid> &list, int from, int to) {
    // One buffer is reused for every record, so each record's counts go out in a single call.
    std::array<std::int32_t, CountsPerRecord> counts;
    for (int r = from; r < to; ++r) {
        const TVidpovid &rec = list[r];
        out.writeString(rec.Code.view());
        auto *next = counts.data();
        for (int c = 1; c <= contest::ClassCount; ++c)
            for (int t = 1; t <= contest::TaskCount; ++t)
                for (int k = 1; k <= contest::OptionCount; ++k)
                    *next++ = rec.Marks[c][t][k];
        out.writeIntegers(counts.data(), counts.size());
    }
}

} // namespace

QByteArray vidpovidBytes(const contest::RecordList<TVidpovid> &list) {
    // Two bytes a count, and room for three a count in the regions and the
    // contest (26 records at most), whose counts pass 127.
    const auto room = [](int records) {
        return qsizetype(records) * (7 + 2 * CountsPerRecord) + 26 * 2 * CountsPerRecord;
    };
    // A long list is written in parts on threads of their own, joined in
    // order: a record's bytes do not depend on the records around it. Every
    // buffer's memory is taken before any part starts.
    constexpr int PartRecords = 512;
    const int count = list.count();
    // Fewer than 1024 records, including none, give one part; 2000 records give 3 parts if the
    // thread count allows.
    const int parts = std::clamp<int>(count / PartRecords, 1, tasks::threadCount(4));
    // The 64-bit product avoids overflow. With 2000 records in 3 parts, the bounds are 0, 666,
    // 1333 and 2000.
    const auto bound = [&](int part) { return int(qint64(count) * part / parts); };
    formats::CompStreamWriter out;
    out.reserve(6 + room(count));
    // Part 0 writes straight into out, so only the other parts need writers of their own.
    std::vector<formats::CompStreamWriter> later(static_cast<size_t>(parts - 1));
    for (int part = 1; part < parts; ++part)
        later[size_t(part - 1)].reserve(room(bound(part + 1) - bound(part)));
    // The header must be in place before the tasks start, because part 0 appends right after it.
    out.writeSignature();
    out.writeListBegin();
    tasks::runTasks(static_cast<size_t>(parts), [&](size_t part) {
        const int p = static_cast<int>(part);
        writeVidpovidRecords(p == 0 ? out : later[part - 1], list, bound(p), bound(p + 1));
    });
    // Appending in part order once all tasks are done keeps the records in list order.
    for (const formats::CompStreamWriter &part : later)
        out.writeBytes(part.bytes());
    out.writeListEnd();
    return out.take();
}

// Each record is added as soon as it is read, so after a failure into keeps the records read
// before it.
Status readVidpovidRecords(QByteArrayView bytes, contest::RecordList<TVidpovid> &into) {
    formats::CompStreamReader in(bytes);
    if (!in.readSignature() || !in.readListBegin())
        return Status::failure(in.error());
    for (;;) {
        bool atEnd = false;
        // The end is checked before each record, so an empty list reads as no records.
        if (!in.peekListEnd(&atEnd))
            return Status::failure(in.error());
        if (atEnd)
            break;
        auto rec = std::make_unique<TVidpovid>();
        QByteArray code;
        if (!in.readString(code))
            return Status::failure(in.error());
        rec->Code = code;
        for (int c = 1; c <= contest::ClassCount; ++c)
            for (int t = 1; t <= contest::TaskCount; ++t)
                for (int k = 1; k <= contest::OptionCount; ++k)
                    if (!in.readInteger(rec->Marks[c][t][k]))
                        return Status::failure(in.error());
        into.add(std::move(rec));
    }
    if (!in.readListEnd())
        return Status::failure(in.error());
    return {};
}

Status SaveVidpovidFile(const QString &folder, const contest::RecordList<TVidpovid> &list) {
    return saveVidpovidBytes(folder, vidpovidBytes(list));
}

Status saveVidpovidBytes(const QString &folder, const QByteArray &bytes) {
    const QString path = fileio::join(folder, QString::fromLatin1(VidpovidFile));
    // A create failure names the full path and the reason; a write failure gives only the plain
    // stream write text.
    fileio::ReplaceTexts texts;
    texts.cannotCreate = [path](const QString &reason) {
        return streammsg::cannotCreateFile(path, reason);
    };
    texts.writeFailed = streammsg::streamWriteError();
    return fileio::replace(path, bytes, texts);
}

} // namespace resultfiles
