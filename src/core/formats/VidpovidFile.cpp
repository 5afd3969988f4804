#include "VidpovidFile.h"

#include "ComponentStream.h"
#include "StreamMessages.h"
#include "text/FileIo.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstdint>

using contest::TVidpovid;
using text::Status;

namespace resultfiles {

const char VidpovidFile[] = "vidpovid.dat";

namespace {
constexpr int CountsPerRecord = contest::ClassCount * contest::TaskCount * contest::OptionCount;
}

QByteArray vidpovidBytes(const contest::RecordList<TVidpovid> &list) {
    formats::CompStreamWriter out;
    // Two bytes a count, and room for three a count in the regions and the
    // contest (26 records at most), whose counts pass 127.
    out.reserve(6 + qsizetype(list.count()) * (7 + 2 * CountsPerRecord) + 26 * 2 * CountsPerRecord);
    out.writeSignature();
    out.writeListBegin();
    std::array<std::int32_t, CountsPerRecord> counts;
    for (const auto &rec : list) {
        out.writeString(rec->Code.view());
        auto *next = counts.data();
        for (int c = 1; c <= contest::ClassCount; ++c)
            for (int t = 1; t <= contest::TaskCount; ++t)
                for (int k = 1; k <= contest::OptionCount; ++k)
                    *next++ = rec->Marks[c][t][k];
        out.writeIntegers(counts.data(), counts.size());
    }
    out.writeListEnd();
    return out.take();
}

Status readVidpovidRecords(QByteArrayView bytes, contest::RecordList<TVidpovid> &into) {
    formats::CompStreamReader in(bytes);
    if (!in.readSignature() || !in.readListBegin())
        return Status::failure(in.error());
    for (;;) {
        bool atEnd = false;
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

fileio::ReplaceTexts vidpovidTexts(const QString &path) {
    fileio::ReplaceTexts texts;
    texts.cannotCreate = [path](const QString &reason) {
        return streammsg::cannotCreateFile(path, reason);
    };
    texts.writeFailed = streammsg::streamWriteError();
    return texts;
}

Status saveVidpovidBytes(const QString &folder, const QByteArray &bytes) {
    const QString path = fileio::join(folder, QString::fromLatin1(VidpovidFile));
    return fileio::replace(path, bytes, vidpovidTexts(path));
}

} // namespace resultfiles
