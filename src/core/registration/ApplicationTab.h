#pragma once
// The registration tab without its widgets: the state of the tab (no record,
// new application, stored application), the snapshot that tells whether the
// user changed anything, the names list, and the statements behind loading,
// the next free place number, saving and deleting. The page reads its widgets
// into TabFields, hands them over, and shows what comes back; messages are
// returned as values (a refused save names the field to focus), the questions
// go through msg::Prompts.
//
// The register is db::ApplicationsDb; every failure of it comes back with its
// own text. A refused save leaves the register, the state and the snapshot as
// they were.
//
// The register may be shared with other workstations. The tab keeps the row
// it last read or wrote, with the values its texts held in the register then;
// an update writes only the texts the user changed since, and only while each
// of them still holds that value in the register. So a save never undoes what
// another program stored, nor rewrites a text the user did not touch (one in
// another encoding, for one, whose bytes reading cannot give back).

#include "db/ApplicationsDb.h"
#include "registration/NamesList.h"
#include "registration/RegisterColumns.h"
#include "text/Prompts.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace registration {

// What the tab shows. The texts are the 17 edits and the 16 participant cells
// in the column order of the register (db::ApplicationRow::Text).
struct TabFields {
    int regionIndex = -1; // the entry chosen in the region list (0..24), -1 for none
    QString regionCode;   // the region panel ("05"; "00" for a region outside 1..25)
    QString codeOfPlace;  // the place number as typed
    std::array<QString, db::ApplicationRow::TextCount> texts;

    QString &operator[](db::ApplicationRow::Text column) { return texts[size_t(column)]; }
    const QString &operator[](db::ApplicationRow::Text column) const {
        return texts[size_t(column)];
    }
};

// What the change test compares: the region index, the place number in three
// digits and the 33 texts.
struct Snapshot {
    int regionIndex = 0;
    QString codeOfPlace;
    std::array<QString, db::ApplicationRow::TextCount> texts;
};
Snapshot snapshotOf(const TabFields &fields);
// The place number as the snapshot holds it: its integer value (0 when it is
// none) in at least three digits, so "5", "005" and "05" are equal, and so are
// "", "abc" and "000".
QString placeInSnapshot(const QString &codeOfPlace);

// Which of the tab's controls are enabled.
struct EnabledStates {
    bool region = false; // cbOblasti
    bool place = false;  // eCodeOfPlace
    bool remove = false; // "Видалити"
    bool print = false;  // "Роздрукувати"
    bool save = false;   // "Зберегти"
    bool copy = false;   // "Скопіювати"
};

// The region and place number of a search text: blanks and control characters
// around it are dropped; a text of at most two characters searches nothing.
// The first two characters give the region, the rest the place; a part that is
// no integer counts 0.
std::optional<std::pair<int, int>> searchKey(const QString &text);

// The next free place number of a region whose greatest one is `maxCode`, in
// three digits; none after 999 (a place code has three digits for it).
std::optional<QString> proposedPlace(int maxCode);

// Messages.
QString changedQuestion(); // "Дані було змінено. Чи бажаете ви зберегти їх?"
QString deleteQuestion(); // "Ви дійсно бажаєте видалити цей запис?"
QString notFoundMessage(int codeOfPlace);
QString savedMessage(); // "Запис збережено."
QString regionMissingMessage(); // "Виберіть область та код. Дані не збережені."
QString keyTakenMessage(); // "Область з таким кодом вже існує. Дані не збережені."
QString noFreePlaceMessage();  // after 999
QString chooseRegionMessage(); // "Виберіть область."
// "Заявку змінено в іншій програмі. Дані не збережені."
QString changedElsewhereMessage();

class ApplicationTab {
public:
    explicit ApplicationTab(db::ApplicationsDb *db = nullptr) : m_db(db) {}
    void setDb(db::ApplicationsDb *db) { m_db = db; }

    // The state. At the start the tab holds no record; the first change test
    // after the start or a deletion answers true without asking. Tests read
    // these two.
    bool noRecord() const { return m_noRecord; }
    bool newApplication() const { return m_newApplication; }
    void setNewApplication(bool on) {
        m_newApplication = on;
        if (on)
            m_stored.reset();
    }
    // The names-list entry of the application on the tab, as last set by a
    // choice by name or a save; -1 for none.
    int curNazvaIndex() const { return m_curNazvaIndex; }
    void setCurNazvaIndex(int index) { m_curNazvaIndex = index; }
    EnabledStates enabledStates() const;

    const NamesList &names() const { return m_names; }
    // Reads the names list from the register; on failure it stays empty.
    db::DbStatus loadNames();

    // Takes the snapshot.
    void collectParams(const TabFields &fields) { m_snapshot = snapshotOf(fields); }
    const Snapshot &snapshot() const { return m_snapshot; }
    // Whether the fields differ from the snapshot (texts character for
    // character, case and blanks included).
    bool changed(const TabFields &fields) const;

    // The change test: true when the caller may replace the tab's content.
    // Asks "Дані було змінено. ..." when something changed: Yes answers what
    // `save` answers, No true, Cancel or a closed box false.
    bool dataStored(const TabFields &fields, msg::Prompts &prompts,
                    const std::function<bool()> &save);

    // The application with this key; not found is a failure with the
    // not-found message. Changes no state but the row a deletion removes and
    // an update compares with.
    db::DbResult<db::ApplicationRow> load(int codeOfPlace, int codeOfRegion);
    // The proposal for a new application of a region: the next free place
    // number, none after 999.
    db::DbResult<std::optional<QString>> nextFreePlace(int codeOfRegion);

    struct SaveOutcome {
        bool saved = false;
        QString message;           // the text for the box
        Field focus = Field::None; // the field that takes the focus
        // The box: plain, or an error box for a change made in another program.
        msg::Prompts::Kind kind = msg::Prompts::Kind::Plain;
        int removedIndex = -1;  // names-list entry removed (an update), -1 for none
        int insertedIndex = -1; // names-list entry added and selected
    };
    // Validates and stores the application: a new one with all its texts, a
    // stored one with the texts changed since it was read or last written,
    // refused when the row is gone or another program changed one of them in
    // the register meanwhile. Saved: the names list holds one entry for it,
    // selected; the state is "stored application"; the snapshot is taken anew.
    SaveOutcome save(const TabFields &fields);

    struct DeleteOutcome {
        bool deleted = false;
        QString error;         // for an error box when deleting failed
        int removedIndex = -1; // names-list entry removed, -1 for none
    };
    // Deletes the application on the tab, after asking: the row last loaded
    // or saved, by its stored key (a region outside 1..25 shows as "00" on
    // the tab, and that key would name another row). Without such a row the
    // key is read from the fields. No (or a closed box) changes nothing; a
    // failure leaves everything as it was. Deleted: the tab holds no record.
    DeleteOutcome remove(const TabFields &fields, msg::Prompts &prompts);

private:
    db::ApplicationsDb *m_db;
    bool m_noRecord = true;
    bool m_newApplication = false;
    int m_curNazvaIndex = -1;
    // The row last loaded or saved: its key, its texts as the tab had them
    // then, and their values as the register held them then. None after a
    // deletion and for a new application.
    struct StoredRow {
        int codeOfRegion = 0;
        int codeOfPlace = 0;
        std::array<QString, db::ApplicationRow::TextCount> texts;
        db::StoredValues values;
    };
    std::optional<StoredRow> m_stored;
    Snapshot m_snapshot;
    NamesList m_names;
};

} // namespace registration
