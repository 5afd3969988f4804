#pragma once
// The applications register: table Application1 of the SQLite database
// "Addresses.mdb" in the program folder, one row per institution, keyed by
// (CodeOfRegion, CodeOfPlace).
//
//  - The programs never create the file: a missing file is an error (and stays
//    missing), a file that is not a database is refused.
//  - Every statement is a constant text, or one built from the table's own
//    column names (the update of the columns a user changed); values are
//    bound, never pasted in. Texts are stored exactly as given (an empty text
//    as '' , not NULL); a NULL column reads as an empty text; the key columns
//    read as integers (NULL: 0).
//  - A row can be read with its texts' values as stored (StoredValue), and
//    updated only where those values are still the same: the check and the
//    write run in one transaction, so a change another program made in between
//    is never overwritten.
//  - Failures come back as values carrying SQLite's own text; an insert whose key
//    is already taken is a DbError of its own kind (KeyClash). Nothing is retried.
//  - Every read is finished before the call returns, so no lock outlives it.
//  - The connection opens at the first statement; a failed open is tried again
//    at the next one. One object, one connection; use it from one thread.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>
#include <utility>
#include <variant>

namespace db {

// One application: the key and the 33 texts in the table's column order.
struct ApplicationRow {
    enum Text {
        NameOfSchool,
        Surname,
        FirstName,
        PostIndex,
        Pay,
        Paid,
        Debt,
        Fax,
        WorkPhone,
        HomePhone,
        MobilePhone,
        Tel,
        District,
        Town,
        Street,
        Email,
        MidName,
        // Participants taught in Ukrainian, classes 7, 8, 9, 9ф, 10, 10ф, 11, 11ф
        // (the suffix S marks the specialised stream) ...
        KlassUkrN7,
        KlassUkrN8,
        KlassUkrN9,
        KlassUkrN9S,
        KlassUkrN10,
        KlassUkrN10S,
        KlassUkrN11,
        KlassUkrN11S,
        // ... and in Russian, the same classes.
        KlassRusN7,
        KlassRusN8,
        KlassRusN9,
        KlassRusN9S,
        KlassRusN10,
        KlassRusN10S,
        KlassRusN11,
        KlassRusN11S,
        TextCount
    };
    static constexpr int FirstCountColumn = KlassUkrN7;
    static constexpr int CountColumns = 16;

    int CodeOfPlace = 0;
    int CodeOfRegion = 0;
    std::array<QString, TextCount> texts;

    QString &operator[](Text column) { return texts[static_cast<size_t>(column)]; }
    const QString &operator[](Text column) const { return texts[static_cast<size_t>(column)]; }

    // The column name of a text ("NameOfSchool" ... "KlassRusN11S"); for tests.
    static QString columnName(int text);

    friend bool operator==(const ApplicationRow &, const ApplicationRow &) = default;
};

// Key and name of one application (the names list and the place directory).
struct ApplicationName {
    int CodeOfPlace = 0;
    int CodeOfRegion = 0;
    QString NameOfSchool;

    friend bool operator==(const ApplicationName &, const ApplicationName &) = default;
};

// A column's value exactly as the file holds it: SQLite's storage class and
// the value's bytes. Values are equal only when both agree, so a NULL, an
// empty text and a text in another encoding (bytes that are no UTF-8, which
// read as U+FFFD marks) all stay apart from what reading them gives.
struct StoredValue {
    QByteArray type;  // "null", "text", "integer", "real" or "blob"
    QByteArray bytes; // the value cast to a blob; empty for a null
    friend bool operator==(const StoredValue &, const StoredValue &) = default;
};
using StoredValues = std::array<StoredValue, ApplicationRow::TextCount>;

// A row as read, and the values of its 33 texts as stored.
struct StoredApplication {
    ApplicationRow row;
    StoredValues stored;
};

// How an update of changed columns ended.
struct ColumnsUpdate {
    enum class End {
        Written,          // the columns hold the new texts
        RowGone,          // no row has the key: nothing written
        ChangedElsewhere, // a column no longer holds its expected value: nothing written
    };
    End end = End::Written;
    // Written: the row's values as stored after the write.
    StoredValues stored;
};

struct DbError {
    enum class Kind {
        Failure,  // any failure: SQLite's text
        KeyClash, // an insert whose key is already in the table
    };
    Kind kind = Kind::Failure;
    QString text;
};

// A value or the error that prevented it.
template <class T> class DbResult {
public:
    DbResult(T value) : m_value(std::move(value)) {}
    DbResult(DbError error) : m_error(std::move(error)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    // The value; only when ok().
    T &value() {
        Q_ASSERT(ok());
        return *m_value;
    }
    const T &value() const {
        Q_ASSERT(ok());
        return *m_value;
    }
    T &operator*() { return value(); }
    const T &operator*() const { return value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    // Meaningful only when !ok().
    const DbError &error() const { return m_error; }

private:
    std::optional<T> m_value;
    DbError m_error;
};

using DbStatus = DbResult<std::monostate>;

class ApplicationsDb {
public:
    // "Addresses.mdb"
    static QString fileName();
    // The register in the program folder.
    static QString defaultPath();

    // `readOnly`: statements that would change the file fail (for tools that
    // only read the register).
    explicit ApplicationsDb(QString filePath = defaultPath(), bool readOnly = false);
    ~ApplicationsDb();
    ApplicationsDb(const ApplicationsDb &) = delete;
    ApplicationsDb &operator=(const ApplicationsDb &) = delete;

    const QString &filePath() const { return m_path; }

    // Key and name of every row (the names list of the registration tab).
    DbResult<QList<ApplicationName>> namesOfSchools();
    // Key and name of every row (the place directory of the results side).
    DbResult<QList<ApplicationName>> placeDirectory();
    // The application with this key, if any.
    DbResult<std::optional<ApplicationRow>> application(int codeOfPlace, int codeOfRegion);
    // The greatest place number of the region; 0 when it has no rows.
    DbResult<int> maxPlaceNumber(int codeOfRegion);
    // The same, with the values of its texts as stored, read by one statement.
    DbResult<std::optional<StoredApplication>> storedApplication(int codeOfPlace, int codeOfRegion);
    // Whether a row with this key exists.
    DbResult<bool> exists(int codeOfPlace, int codeOfRegion);
    // Adds a row with all 33 texts; a key already taken gives
    // DbError::Kind::KeyClash. Gives the new row's values as stored, read in
    // the same transaction.
    DbResult<StoredValues> insert(const ApplicationRow &row);
    // In one transaction: when the row with the key of `row` exists and each
    // of `columns` still holds its value of `expected`, writes the texts of
    // `row` into those columns only (none: nothing is written) and gives the
    // row's values after the write; otherwise writes nothing and says why.
    DbResult<ColumnsUpdate> updateColumns(const ApplicationRow &row,
                                          const QList<ApplicationRow::Text> &columns,
                                          const StoredValues &expected);
    // Deletes the row with this key; gives the number of rows deleted (0 when it
    // was already gone, which is not an error).
    DbResult<int> remove(int codeOfPlace, int codeOfRegion);
    // Every row, in the engine's order.
    DbResult<QList<ApplicationRow>> allApplications();
    // The rows of one region, in the engine's order.
    DbResult<QList<ApplicationRow>> applicationsOfRegion(int codeOfRegion);

    // Closes the connection (it opens again at the next statement).
    void close();

private:
    std::optional<DbError> ensureOpen();
    QSqlDatabase database() const;

    QString m_path;
    bool m_readOnly = false;
    QString m_connection;
};

} // namespace db
