#pragma once
// The workstation's result store: the lists read from the result files of the
// data folder (and the place directory), the two references into ShkolaList
// (which fall back to all-zero records whenever ShkolaList is cleared, so they
// never refer to a freed record), the reload flags, and the loaders that read
// the files when the statistics pages need them. The checking run fills the
// same lists. Not copyable and not movable (ShkolaList watches it).

#include "contest/Records.h"
#include "formats/ResultFiles.h"
#include "text/Status.h"

#include <QString>
#include <memory>

namespace db {
class ApplicationsDb;
}

namespace stats {

// The workstation's data lists, references and reload flags. Not copyable and
// not movable (ShkolaList watches it).
class ResultStore {
public:
    ResultStore();
    ResultStore(const ResultStore &) = delete;
    ResultStore &operator=(const ResultStore &) = delete;

    contest::RecordList<contest::TNazva> NazvaList;
    contest::RecordList<contest::TShkola> ShkolaList;
    // Sorted copies of shkola.dat; absent (null) until first use.
    std::unique_ptr<contest::RecordList<contest::TShkola>> ShkolaByPupils;
    std::unique_ptr<contest::RecordList<contest::TShkola>> ShkolaByAverage;
    contest::RecordList<contest::TUchInfo> GreatByCodeList;
    contest::RecordList<contest::TUchInfo> GreatByScoreList;
    contest::RecordList<contest::TZadacha> ZadachiList;
    contest::RecordList<contest::TVidpovid> VidpovidList;
    contest::RecordList<contest::TBaly> BalyList;

    // The list must be read again before its next use.
    bool ReloadShkola = true;
    bool ReloadGreatByCode = true;
    bool ReloadGreatByScore = true;

    // The contest record of ShkolaList, or the all-zero record.
    const contest::TShkola &TotalShkola() const { return *m_total; }
    // The record chosen on the scores tab, or the all-zero record.
    const contest::TShkola &CurrentShkola() const { return *m_current; }
    // Null sets the reference back to its all-zero record. A record given must
    // belong to ShkolaList.
    void setTotalShkola(const contest::TShkola *record) {
        m_total = record ? record : &m_zeroTotal;
    }
    void setCurrentShkola(const contest::TShkola *record) {
        m_current = record ? record : &m_zeroCurrent;
    }
    // For tests: whether a reference stands at its all-zero record.
    bool totalIsZeroRecord() const { return m_total == &m_zeroTotal; }
    bool currentIsZeroRecord() const { return m_current == &m_zeroCurrent; }

    // What a checking run and a change of the data folder do to the lists read
    // from files: the three reload flags are set and both sorted place lists
    // are freed, so the next use reads the new files.
    void markStale();

    // ---- the loaders --------------------------------------------------------

    // Refills NazvaList with the place directory of the register (the places
    // a place code can name). A failed read leaves the list empty and returns
    // the register's error.
    text::Status LoadNazvaList(db::ApplicationsDb &applications);

    // Each returns what it has to tell, in order: a missing file only tells
    // (the list stays as the loader says), a file that cannot be read fails
    // the report.

    // Reads shkola.dat into ShkolaList when ReloadShkola is set. The list is
    // cleared first (the references fall back to their all-zero records);
    // TotalShkola is set to the record "00". A missing file reports its
    // message and leaves the list empty with the flag cleared; a damaged one
    // keeps the records before the failure and leaves the flag set, so the
    // next use reads again.
    resultfiles::Report LoadShkolaFile(const QString &folder);

    // Build ShkolaByPupils / ShkolaByAverage from shkola.dat when the list is
    // absent. The list is installed only after a complete read and sort; a
    // missing file installs an empty list, a failed read installs none (the
    // next use reads again).
    resultfiles::Report LoadShkolaByPupils(const QString &folder);
    resultfiles::Report LoadShkolaByAverage(const QString &folder);

    // Read the file again into its list, which is emptied first: no records
    // of a folder read before stay. A missing file reports its message and
    // leaves the list empty, as does a file that cannot be opened. A damaged
    // file leaves the records before the damage.
    resultfiles::Report LoadZadachiFile(const QString &folder);
    resultfiles::Report LoadBalyFile(const QString &folder);
    resultfiles::Report LoadVidpovidFile(const QString &folder);

    // Bring GreatByCodeList (GreatByScoreList) up to date: make great1.dat
    // (great2.dat) first when it is missing, then, when the reload flag is
    // set, read it into the list and clear the flag. A sorted file that exists
    // is read as it is; only a checking run, which deletes it, makes it be
    // sorted again.
    resultfiles::Report LoadGreatByCode(const QString &folder,
                                        const resultfiles::StatusFn &status = {});
    resultfiles::Report LoadGreatByScore(const QString &folder,
                                         const resultfiles::StatusFn &status = {});

private:
    contest::TShkola m_zeroTotal;
    contest::TShkola m_zeroCurrent;
    const contest::TShkola *m_total = &m_zeroTotal;
    const contest::TShkola *m_current = &m_zeroCurrent;
};

} // namespace stats
