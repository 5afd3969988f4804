/*
 * Implements the registration tab without its widgets. refusal runs the validation checks in a
 * fixed order. save and remove work against db::ApplicationsDb and keep the names list, the stored
 * row and the snapshot in step. The free functions build the keys and texts the page shows.
 * m_stored is what lets an update write only some columns: load and save set it, while remove and
 * setNewApplication(true) clear it. Only collectParams and a successful save take the snapshot
 * again, so changed always compares against the later of those two.
 */
#include "registration/ApplicationTab.h"

#include "contest/Vocabulary.h"
#include "text/Blanks.h"
#include "text/Messages.h"
#include "text/Numbers.h"

namespace registration {

using db::ApplicationRow;

namespace {

// The suffix added to every refusal and failure text that means nothing was written.
QString notSaved() {
    return QStringLiteral("Дані не збережені.");
}

QString requiredMessage(Field field) {
    return QStringLiteral("Поле \"%1\" обов'язкове для заповнення. ").arg(displayName(field)) +
           notSaved();
}

QString digitsMessage(Field field) {
    return QStringLiteral("Поле \"%1\" може містити лише цифри. ").arg(displayName(field)) +
           notSaved();
}

QString placeRangeMessage() {
    return QStringLiteral("Поле \"%1\" має містити число від 1 до 999. ")
               .arg(displayName(Field::CodeOfPlace)) +
           notSaved();
}

// Accepts only the characters '0' to '9', so signs, blanks and non-Latin digits fail. An empty
// text passes here; the required-field loop handles emptiness before this runs.
bool asciiDigits(const QString &text) {
    for (QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// A field with no register text column reads the place-code edit instead.
const QString &textOf(const TabFields &fields, Field field) {
    const std::optional<ApplicationRow::Text> column = columnOf(field);
    return column ? fields[*column] : fields.codeOfPlace;
}

// The first reason the fields cannot be stored, in the order of the checks.
std::optional<ApplicationTab::SaveOutcome> refusal(const TabFields &fields) {
    // The required fields are checked before the digit checks, so an empty place code gets the
    // "required" text rather than the "digits" one. The post index is not required and may stay
    // empty.
    for (Field field : {Field::CodeOfPlace, Field::NameOfSchool, Field::Surname, Field::FirstName})
        if (textOf(fields, field).isEmpty())
            return ApplicationTab::SaveOutcome{false, requiredMessage(field), field};
    for (Field field : {Field::CodeOfPlace, Field::PostIndex})
        if (!asciiDigits(textOf(fields, field)))
            return ApplicationTab::SaveOutcome{false, digitsMessage(field), field};
    // A place code holds the place number in three digits.
    const std::optional<int> place = num::strToInt(fields.codeOfPlace);
    // The text is known to be all digits by now. "0" gives 0 and "1000" gives 1000, and both are
    // refused; "007" gives 7 and is accepted.
    if (!place || *place < 1 || *place > 999)
        return ApplicationTab::SaveOutcome{false, placeRangeMessage(), Field::CodeOfPlace};
    // -1 means no entry of the region list is chosen.
    if (fields.regionIndex < 0)
        return ApplicationTab::SaveOutcome{false, regionMissingMessage(), Field::None};
    // The region panel only has to hold an integer here, so "00" passes.
    if (!num::strToInt(fields.regionCode))
        return ApplicationTab::SaveOutcome{
            false, msg::notValidInteger(fields.regionCode) + u' ' + notSaved(), Field::None};
    return std::nullopt;
}

} // namespace

QString placeInSnapshot(const QString &codeOfPlace) {
    // "5" gives "005", while "abc" and "" both give "000". This is why the change test does not
    // see a retyped place number as an edit.
    return QString::fromLatin1(contest::ZeroPad3(num::strToInt(codeOfPlace).value_or(0)));
}

Snapshot snapshotOf(const TabFields &fields) {
    return {fields.regionIndex, placeInSnapshot(fields.codeOfPlace), fields.texts};
}

std::optional<std::pair<int, int>> searchKey(const QString &text) {
    // Blanks and control characters around the code do not count.
    const QStringView code = text::trimmed(text);
    // After trimming, "0512" searches region 5, place 12, and "05123" searches region 5, place
    // 123. "12" searches nothing.
    if (code.size() <= 2)
        return std::nullopt;
    return std::pair{num::strToInt(code.left(2)).value_or(0),
                     num::strToInt(code.mid(2)).value_or(0)};
}

std::optional<QString> proposedPlace(int maxCode) {
    // A greatest code of 41 proposes "042" and 998 proposes "999". 999 or more proposes none, and
    // the page then shows noFreePlaceMessage.
    if (maxCode >= 999)
        return std::nullopt;
    return QString::fromLatin1(contest::ZeroPad3(maxCode + 1));
}

QString changedQuestion() {
    return QStringLiteral("Дані було змінено. Чи бажаете ви зберегти їх?");
}
QString deleteQuestion() {
    return QStringLiteral("Ви дійсно бажаєте видалити цей запис?");
}
QString notFoundMessage(int codeOfPlace) {
    return QStringLiteral("Запису з кодом \"%1\" не знайдено.").arg(codeOfPlace);
}
QString savedMessage() {
    return QStringLiteral("Запис збережено.");
}
QString regionMissingMessage() {
    return QStringLiteral("Виберіть область та код. ") + notSaved();
}
QString keyTakenMessage() {
    return QStringLiteral("Область з таким кодом вже існує. ") + notSaved();
}
QString noFreePlaceMessage() {
    return QStringLiteral(
        "В області немає вільного коду після 999. Введіть код місця проведення вручну.");
}
QString chooseRegionMessage() {
    return QStringLiteral("Виберіть область.");
}
QString changedElsewhereMessage() {
    return QStringLiteral("Заявку змінено в іншій програмі. ") + notSaved();
}

EnabledStates ApplicationTab::enabledStates() const {
    EnabledStates s;
    // The key fields can be edited only for a new application; a stored row keeps its key.
    s.region = m_newApplication;
    s.place = m_newApplication;
    // Deleting needs a stored record, not a new one that has not been saved yet.
    s.remove = !m_noRecord && !m_newApplication;
    s.print = !m_noRecord;
    s.save = m_newApplication || !m_noRecord;
    s.copy = m_newApplication || !m_noRecord;
    return s;
}

db::DbStatus ApplicationTab::loadNames() {
    // The list is emptied first, so a failed read leaves it empty rather than stale. Without a
    // register, an empty list is a success.
    m_names.reset({});
    if (!m_db)
        return std::monostate{};
    auto names = m_db->namesOfSchools();
    if (!names)
        return names.error();
    m_names.reset(std::move(*names));
    return std::monostate{};
}

bool ApplicationTab::changed(const TabFields &fields) const {
    // The place is compared in its padded form and the texts exactly, case and blanks included.
    return fields.regionIndex != m_snapshot.regionIndex ||
           placeInSnapshot(fields.codeOfPlace) != m_snapshot.codeOfPlace ||
           fields.texts != m_snapshot.texts;
}

bool ApplicationTab::dataStored(const TabFields &fields, msg::Prompts &prompts,
                                const std::function<bool()> &save) {
    // The first test after the start or a deletion clears the flag and answers true without
    // comparing anything.
    if (m_noRecord) {
        m_noRecord = false;
        return true;
    }
    if (!changed(fields))
        return true;
    switch (prompts.askYesNoCancel(changedQuestion())) {
    // 1 is Yes, so the answer is whatever save reports. 2 is No, so the edits are dropped.
    // Anything else, Cancel or a closed box, keeps the tab's content.
    case 1:
        return save();
    case 2:
        return true;
    default:
        return false;
    }
}

db::DbResult<ApplicationRow> ApplicationTab::load(int codeOfPlace, int codeOfRegion) {
    if (!m_db)
        return db::DbError{db::DbError::Kind::Failure, notFoundMessage(codeOfPlace)};
    auto read = m_db->storedApplication(codeOfPlace, codeOfRegion);
    if (!read)
        return read.error();
    if (!read->has_value())
        return db::DbError{db::DbError::Kind::Failure, notFoundMessage(codeOfPlace)};
    db::StoredApplication &stored = **read;
    // This records the key, the texts as read and the register's values. A later save writes only
    // the texts that differ from these, and a later remove uses this key.
    m_stored = StoredRow{codeOfRegion, codeOfPlace, stored.row.texts, stored.stored};
    return std::move(stored.row);
}

db::DbResult<std::optional<QString>> ApplicationTab::nextFreePlace(int codeOfRegion) {
    if (!m_db)
        return std::optional<QString>(proposedPlace(0));
    const auto maxCode = m_db->maxPlaceNumber(codeOfRegion);
    if (!maxCode)
        return maxCode.error();
    return proposedPlace(*maxCode);
}

ApplicationTab::SaveOutcome ApplicationTab::save(const TabFields &fields) {
    if (std::optional<SaveOutcome> refused = refusal(fields))
        return *refused;
    ApplicationRow row;
    // refusal has already parsed both numbers, so these optionals hold values.
    row.CodeOfPlace = *num::strToInt(fields.codeOfPlace);
    row.CodeOfRegion = *num::strToInt(fields.regionCode);
    row.texts = fields.texts;
    if (!m_db)
        return {false, QStringLiteral("Addresses.mdb"), Field::None};

    const SaveOutcome notFound{false, notFoundMessage(row.CodeOfPlace) + u' ' + notSaved(),
                               Field::None};
    SaveOutcome outcome;
    db::StoredValues stored;
    if (m_newApplication) {
        // A key that is already taken is refused before inserting. If the insert itself reports a
        // key clash, the same key-taken text is given.
        const auto taken = m_db->exists(row.CodeOfPlace, row.CodeOfRegion);
        if (!taken)
            return {false, taken.error().text, Field::None};
        if (*taken)
            return {false, keyTakenMessage(), Field::None};
        // Another workstation may have stored the key since the check.
        const auto inserted = m_db->insert(row);
        if (!inserted)
            return {false,
                    inserted.error().kind == db::DbError::Kind::KeyClash ? keyTakenMessage()
                                                                         : inserted.error().text,
                    Field::None};
        stored = *inserted;
    } else {
        // Only a row the tab read (or wrote) can be compared with the register.
        if (!m_stored || m_stored->codeOfRegion != row.CodeOfRegion ||
            m_stored->codeOfPlace != row.CodeOfPlace)
            return notFound;
        // Texts are compared with the row as last read or saved, not with the snapshot. If only
        // the school name differs, only that one column is sent.
        QList<ApplicationRow::Text> changedColumns;
        for (int i = 0; i < ApplicationRow::TextCount; ++i)
            if (fields.texts[size_t(i)] != m_stored->texts[size_t(i)])
                changedColumns.append(ApplicationRow::Text(i));
        // m_stored->values are the register's values at read time. The register answers Written,
        // RowGone or ChangedElsewhere against these values.
        const auto updated = m_db->updateColumns(row, changedColumns, m_stored->values);
        if (!updated)
            return {false, updated.error().text, Field::None};
        switch (updated->end) {
        case db::ColumnsUpdate::End::RowGone:
            // Deleted elsewhere: the edits are not lost silently.
            return notFound;
        case db::ColumnsUpdate::End::ChangedElsewhere:
            return {false, changedElsewhereMessage(), Field::None, msg::Prompts::Kind::Error};
        case db::ColumnsUpdate::End::Written:
            break;
        }
        // What the register held when the row was read stays the reference
        // for every text this save did not write.
        stored = m_stored->values;
        // For example, if column 3 was written, stored becomes the old values with column 3
        // replaced by what the register now holds. The next update then compares against this mix.
        for (ApplicationRow::Text column : changedColumns)
            stored[size_t(column)] = updated->stored[size_t(column)];
        // The old names entry is removed and a new one is inserted, so the entry moves if the
        // school name changed. For a new application removedIndex stays -1.
        outcome.removedIndex = m_names.remove(row.CodeOfRegion, row.CodeOfPlace);
    }
    outcome.insertedIndex =
        m_names.insert({row.CodeOfPlace, row.CodeOfRegion, row[ApplicationRow::NameOfSchool]});
    // These are set only after the register has accepted the row, so a refused or failed save
    // leaves the state, m_stored and the snapshot as they were.
    m_curNazvaIndex = outcome.insertedIndex;
    m_newApplication = false;
    m_stored = StoredRow{row.CodeOfRegion, row.CodeOfPlace, fields.texts, stored};
    m_snapshot = snapshotOf(fields);
    outcome.saved = true;
    outcome.message = savedMessage();
    return outcome;
}

ApplicationTab::DeleteOutcome ApplicationTab::remove(const TabFields &fields,
                                                     msg::Prompts &prompts) {
    DeleteOutcome outcome;
    // Anything but Yes returns an outcome with deleted false and no error text.
    if (prompts.askYesNo(deleteQuestion()) != 1)
        return outcome;
    std::optional<int> region = num::strToInt(fields.regionCode);
    std::optional<int> place = num::strToInt(fields.codeOfPlace);
    // The stored key takes precedence over the fields, so a region shown as "00" still deletes the
    // right row.
    if (m_stored) {
        region = m_stored->codeOfRegion;
        place = m_stored->codeOfPlace;
    }
    if (!region || !place) {
        // The message names the place text when the region parsed, and otherwise the region text.
        outcome.error = msg::notValidInteger(region ? fields.codeOfPlace : fields.regionCode);
        return outcome;
    }
    // Without a register only the names list and the tab state change.
    if (m_db) {
        // A row already gone is no error: the tab is emptied all the same.
        if (const auto removed = m_db->remove(*place, *region); !removed) {
            outcome.error = removed.error().text;
            return outcome;
        }
    }
    outcome.removedIndex = m_names.remove(*region, *place);
    outcome.deleted = true;
    m_noRecord = true;
    // Clearing m_stored means a later save of these fields cannot take the update path and returns
    // not found.
    m_stored.reset();
    // The entry is gone; a later Cancel has no entry to go back to.
    m_curNazvaIndex = -1;
    return outcome;
}

} // namespace registration
