/*
 * Fills the store's lists from the result files of a folder when they are needed. Three policies
 * apply: ShkolaList reloads only while ReloadShkola is set; the two sorted place lists are built
 * once and kept until markStale frees them; and the task, answer and score lists are emptied and
 * read again on every call. The great lists first make their sorted file if it is missing, then
 * read it only while their reload flag is set. Each loader returns a Report that carries
 * missing-file messages and read failures.
 */
#include "ResultStore.h"

#include "db/ApplicationsDb.h"
#include "db/PlaceDirectory.h"
#include "formats/StreamMessages.h"
#include "formats/VidpovidFile.h"
#include "text/FileIo.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace stats {

using contest::RecordList;
using contest::TShkola;
using contest::TUchInfo;
using resultfiles::Report;

ResultStore::ResultStore() {
    // The hook runs before ShkolaList frees its records, so TotalShkola and CurrentShkola are
    // moved to the zero records before anything they point at disappears.
    ShkolaList.setBeforeClear([this] {
        m_total = &m_zeroTotal;
        m_current = &m_zeroCurrent;
    });
}

void ResultStore::markStale() {
    ReloadShkola = true;
    ReloadGreatByCode = true;
    ReloadGreatByScore = true;
    // Freeing the slots is what makes loadSortedShkola rebuild them, because it returns early
    // while a slot holds a list.
    ShkolaByPupils.reset();
    ShkolaByAverage.reset();
}

namespace {

QString pathOf(const QString &folder, const char *name) {
    return resultfiles::resultFilePath(folder, name);
}

QString missing(const char *name) {
    return resultfiles::missingFileMessage(QString::fromLatin1(name));
}

Report loadSortedShkola(std::unique_ptr<RecordList<TShkola>> &slot, const QString &folder,
                        int (*compare)(const TShkola &, const TShkola &)) {
    Report report;
    if (slot)
        return report;
    auto list = std::make_unique<RecordList<TShkola>>();
    const QString path = pathOf(folder, resultfiles::ShkolaFile);
    if (!QFileInfo::exists(path)) {
        report.errors << missing(resultfiles::ShkolaFile);
        // An empty list is installed, so later calls neither retry nor report the missing file
        // again until markStale.
        slot = std::move(list);
        return report;
    }
    QByteArray bytes;
    // When the read fails, the slot stays null and the next call tries again.
    if (!resultfiles::readResultFile(path, bytes, report))
        return report;
    const text::Status st = resultfiles::readShkolaRecords(bytes, *list);
    if (!st) {
        // A partial list would pass for a sorted one: keep none, so that the
        // next use reads the file again.
        report.fail(st.error());
        return report;
    }
    list->sort(compare);
    slot = std::move(list);
    return report;
}

template <class T, class ReadFn>
Report loadCounts(RecordList<T> &list, const QString &folder, const char *name, ReadFn read) {
    Report report;
    // No records of a folder read before stay when this one's file is missing
    // or unreadable.
    list.clear();
    const QString path = pathOf(folder, name);
    if (!QFileInfo::exists(path)) {
        report.errors << missing(name);
        return report;
    }
    QByteArray bytes;
    if (!resultfiles::readResultFile(path, bytes, report))
        return report;
    const text::Status st = read(bytes, list);
    if (!st)
        report.fail(st.error());
    return report;
}

using MakeSorted = Report (*)(const QString &, const resultfiles::StatusFn &);

Report loadSortedGreat(RecordList<TUchInfo> &list, bool &reload, const QString &folder,
                       const char *output, MakeSorted make, const resultfiles::StatusFn &status) {
    Report report;
    const QString path = pathOf(folder, output);
    if (!QFileInfo::exists(path)) {
        // The make function is called only when the sorted file is missing. Its report, including
        // any progress sent through status, is returned.
        report = make(folder, status);
        // A sorted file that could not be made leaves the list as it is.
        if (!QFileInfo::exists(path))
            return report;
    }
    // An existing file is read again only while the flag is set.
    if (!reload)
        return report;
    list.clear();
    // On a failed read the flag stays set, so the next call reads again. The list keeps whatever
    // was read before the failure.
    if (!resultfiles::readGreatFile(path, list, report))
        return report;
    reload = false;
    return report;
}

} // namespace

text::Status ResultStore::LoadNazvaList(db::ApplicationsDb &applications) {
    NazvaList.clear();
    const db::DbResult<QList<db::ApplicationName>> names = applications.placeDirectory();
    if (!names)
        return text::Status::failure(names.error().text);
    // Each directory row is moved into a new record that the list owns.
    for (contest::TNazva &row : db::placeDirectoryRows(*names))
        NazvaList.add(std::make_unique<contest::TNazva>(std::move(row)));
    return {};
}

Report ResultStore::LoadShkolaFile(const QString &folder) {
    Report report;
    if (!ReloadShkola)
        return report;
    // Clearing sets off the hook, so both references fall back before the records go.
    ShkolaList.clear();
    const QString path = pathOf(folder, resultfiles::ShkolaFile);
    if (!QFileInfo::exists(path)) {
        report.errors << missing(resultfiles::ShkolaFile);
        // Clearing the flag stops the missing file from being reported again until markStale.
        ReloadShkola = false;
        return report;
    }
    QByteArray bytes;
    if (!resultfiles::readResultFile(path, bytes, report))
        return report;
    const TShkola *contest = nullptr;
    const text::Status st = resultfiles::readShkolaRecords(bytes, ShkolaList, &contest);
    // The contest record is taken even when the read stops partway. TotalShkola then points into
    // the records kept before the failure.
    if (contest)
        setTotalShkola(contest);
    // The flag stays set on failure, so the next use reads the file again.
    if (!st) {
        report.fail(st.error());
        return report;
    }
    ReloadShkola = false;
    return report;
}

Report ResultStore::LoadShkolaByPupils(const QString &folder) {
    return loadSortedShkola(ShkolaByPupils, folder, contest::CompareShkolaByPupils);
}

Report ResultStore::LoadShkolaByAverage(const QString &folder) {
    return loadSortedShkola(ShkolaByAverage, folder, contest::CompareShkolaByAverage);
}

Report ResultStore::LoadZadachiFile(const QString &folder) {
    return loadCounts(ZadachiList, folder, resultfiles::ZadachiFile,
                      resultfiles::readZadachiRecords);
}

Report ResultStore::LoadBalyFile(const QString &folder) {
    return loadCounts(BalyList, folder, resultfiles::BalyFile, resultfiles::readBalyRecords);
}

Report ResultStore::LoadVidpovidFile(const QString &folder) {
    Report report;
    VidpovidList.clear();
    const QString path = pathOf(folder, resultfiles::VidpovidFile);
    if (!QFileInfo::exists(path)) {
        report.errors << missing(resultfiles::VidpovidFile);
        return report;
    }
    QFile f(path);
    // If the open fails, errno holds the system's reason, and it is put into the message.
    if (!fileio::openForReading(f)) {
        report.fail(streammsg::cannotOpenFile(path, qt_error_string(errno)));
        return report;
    }
    const QByteArray bytes = f.readAll();
    // A read error fails the report and leaves VidpovidList empty, since it was cleared above.
    if (f.error() != QFileDevice::NoError) {
        report.fail(streammsg::streamReadError());
        return report;
    }
    f.close();
    const text::Status st = resultfiles::readVidpovidRecords(bytes, VidpovidList);
    if (!st)
        report.fail(st.error());
    return report;
}

Report ResultStore::LoadGreatByCode(const QString &folder, const resultfiles::StatusFn &status) {
    // The list by code comes from Great1File, and the list by score from Great2File.
    return loadSortedGreat(GreatByCodeList, ReloadGreatByCode, folder, resultfiles::Great1File,
                           resultfiles::makeGreatByCodeFile, status);
}

Report ResultStore::LoadGreatByScore(const QString &folder, const resultfiles::StatusFn &status) {
    return loadSortedGreat(GreatByScoreList, ReloadGreatByScore, folder, resultfiles::Great2File,
                           resultfiles::makeGreatByScoreFile, status);
}

} // namespace stats
