/*
 * Gives access to the applications table Application1 in an SQLite file through Qt SQL, each
 * object on a connection of its own. Every public call first opens the file through ensureOpen if
 * it is not open yet. Reads go through readQuery, which prepares and binds the statement, looks up
 * result columns by name with a reader object and finishes the statement before returning. Writes
 * run inside a WriteTransaction and then read back each text's storage class and raw bytes.
 * updateColumns later compares the values it is given with those bytes and writes only when they
 * still match.
 */
#include "ApplicationsDb.h"

#include "settings/ProgramDir.h"
#include "text/FileIo.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUrl>
#include <QVariant>

namespace db {

namespace {

// The position of each name is the ApplicationRow text index. The insert, the update, the binding
// and both row readers pair text i with this name i, so the order must stay in step with that
// enumeration.
const char *const kTextColumns[ApplicationRow::TextCount] = {
    "NameOfSchool", "Surname",     "FirstName",    "PostIndex",   "Pay",          "Paid",
    "Debt",         "Fax",         "WorkPhone",    "HomePhone",   "MobilePhone",  "Tel",
    "District",     "Town",        "Street",       "Email",       "MidName",      "KlassUkrN7",
    "KlassUkrN8",   "KlassUkrN9",  "KlassUkrN9S",  "KlassUkrN10", "KlassUkrN10S", "KlassUkrN11",
    "KlassUkrN11S", "KlassRusN7",  "KlassRusN8",   "KlassRusN9",  "KlassRusN9S",  "KlassRusN10",
    "KlassRusN10S", "KlassRusN11", "KlassRusN11S",
};

// SQLite's result code of a violated constraint (the key, here).
constexpr int SqliteConstraint = 19;

// Column names and fixed statements are ASCII, so Latin-1 conversion keeps them exactly.
QString latin(const char *text) {
    return QString::fromLatin1(text);
}

// The statements. Their texts never change; values are bound by name.
constexpr char kSqlNamesOfSchools[] =
    "SELECT [CodeOfRegion], [CodeOfPlace], [NameOfSchool] From Application1";
// The columns come in a different order than in kSqlNamesOfSchools. NameColumns finds them by
// name, so both queries fill ApplicationName the same way.
constexpr char kSqlPlaceDirectory[] =
    "Select CodeOfPlace, CodeOfRegion, NameOfSchool From Application1";
constexpr char kSqlOneApplication[] =
    "SELECT * FROM Application1 WHERE CodeOfPlace = :place AND CodeOfRegion = :region";
// The alias MaxCode is the name MaxCodeColumn looks up.
constexpr char kSqlMaxCode[] =
    "SELECT MAX(CodeOfPlace) AS MaxCode FROM Application1 WHERE CodeOfRegion = :region";
constexpr char kSqlDelete[] =
    "DELETE FROM Application1 WHERE CodeOfPlace = :place AND CodeOfRegion = :region";
constexpr char kSqlAll[] = "SELECT * FROM Application1";
constexpr char kSqlOfRegion[] = "SELECT * FROM Application1 WHERE CodeOfRegion = :region";

// The insert and the update name every column, in the table's order.
const QString &sqlInsert() {
    // Built once. Each placeholder is the column's own name, e.g. ":NameOfSchool", which bindTexts
    // binds to by name.
    static const QString sql = [] {
        QString columns = QStringLiteral("CodeOfPlace, CodeOfRegion");
        QString values = QStringLiteral(":CodeOfPlace, :CodeOfRegion");
        for (const char *name : kTextColumns) {
            columns += QStringLiteral(", ") + latin(name);
            values += QStringLiteral(", :") + latin(name);
        }
        return QStringLiteral("INSERT INTO Application1 (") + columns +
               QStringLiteral(") VALUES (") + values + QStringLiteral(")");
    }();
    return sql;
}

// The values as stored of the 33 texts, under names of their own: the storage
// class of each and its bytes.
QString storedTypeName(int text) {
    // Example: text 1 gives "StoredType_Surname"; StoredReader finds its columns by these names.
    return QStringLiteral("StoredType_") + latin(kTextColumns[text]);
}
QString storedBytesName(int text) {
    return QStringLiteral("StoredBytes_") + latin(kTextColumns[text]);
}

// For each text it selects typeof(), the storage class such as "text" or "null", and the value
// cast to BLOB. Together they tell NULL from an empty text and an integer 5 from the text "5",
// which a plain string comparison would not.
const QString &sqlStoredColumns() {
    static const QString sql = [] {
        QStringList columns;
        for (int i = 0; i < ApplicationRow::TextCount; ++i) {
            const QString name = latin(kTextColumns[i]);
            columns << QStringLiteral("typeof(") + name + QStringLiteral(") AS ") +
                           storedTypeName(i)
                    << QStringLiteral("CAST(") + name + QStringLiteral(" AS BLOB) AS ") +
                           storedBytesName(i);
        }
        return columns.join(QStringLiteral(", "));
    }();
    return sql;
}

const QString &sqlKeyCondition() {
    // Shared by the stored-value reads and the update, so all of them bind :place and :region.
    static const QString sql =
        QStringLiteral(" WHERE CodeOfPlace = :place AND CodeOfRegion = :region");
    return sql;
}

// One application, every column and the values as stored.
const QString &sqlOneStoredApplication() {
    static const QString sql = QStringLiteral("SELECT *, ") + sqlStoredColumns() +
                               QStringLiteral(" FROM Application1") + sqlKeyCondition();
    return sql;
}

// The values as stored of one row.
const QString &sqlStoredValues() {
    static const QString sql = QStringLiteral("SELECT ") + sqlStoredColumns() +
                               QStringLiteral(" FROM Application1") + sqlKeyCondition();
    return sql;
}

// The update of the given columns only, in the table's order; built from the
// table's own column names, so no value ever reaches the statement's text.
QString sqlUpdateOf(const QList<ApplicationRow::Text> &columns) {
    // Walks the table's order, not the list's, so the SET clause comes out in column order
    // whatever order the caller gives, and a column listed twice is assigned once. updateColumns
    // calls this only when the list is not empty.
    QString assignments;
    for (int i = 0; i < ApplicationRow::TextCount; ++i) {
        if (!columns.contains(ApplicationRow::Text(i)))
            continue;
        if (!assignments.isEmpty())
            assignments += QStringLiteral(", ");
        assignments += latin(kTextColumns[i]) + QStringLiteral(" = :") + latin(kTextColumns[i]);
    }
    return QStringLiteral("UPDATE Application1 SET ") + assignments + sqlKeyCondition();
}

using Bindings = std::initializer_list<std::pair<const char *, QVariant>>;

DbError failure(const QSqlError &error) {
    // Keeps the driver's message as the error text.
    return DbError{DbError::Kind::Failure, error.text()};
}

// A text is always bound as a text: a null QString would be stored as NULL.
QVariant textValue(const QString &text) {
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

// Column positions of a result, looked up by name once.
class Columns {
public:
    // Fails with SQLite's wording when a column is not in the result.
    std::optional<DbError> resolve(const QSqlRecord &record,
                                   std::initializer_list<const char *> names) {
        // Positions are appended in the order of the names, so operator[] i is the i-th name over
        // every resolve call on this object. After a failure the object is discarded.
        for (const char *name : names) {
            const int index = record.indexOf(latin(name));
            if (index < 0)
                return DbError{DbError::Kind::Failure,
                               QStringLiteral("no such column: ") + latin(name)};
            m_index.push_back(index);
        }
        return std::nullopt;
    }
    int operator[](int i) const { return m_index[i]; }

private:
    QList<int> m_index;
};

// Every column of a row, by name.
class RowReader {
public:
    std::optional<DbError> resolve(const QSqlRecord &record) {
        // m_keys holds place at 0 and region at 1. m_texts is resolved one name at a time in
        // kTextColumns order, so its index i is text i.
        if (auto error = m_keys.resolve(record, {"CodeOfPlace", "CodeOfRegion"}))
            return error;
        for (const char *name : kTextColumns)
            if (auto error = m_texts.resolve(record, {name}))
                return error;
        return std::nullopt;
    }
    ApplicationRow read(const QSqlQuery &query) const {
        ApplicationRow row;
        row.CodeOfPlace = query.value(m_keys[0]).toInt();
        row.CodeOfRegion = query.value(m_keys[1]).toInt();
        for (int i = 0; i < ApplicationRow::TextCount; ++i)
            row.texts[static_cast<size_t>(i)] = query.value(m_texts[i]).toString();
        return row;
    }

private:
    Columns m_keys;
    Columns m_texts;
};

// The values as stored of the 33 texts, by their names of their own.
class StoredReader {
public:
    std::optional<DbError> resolve(const QSqlRecord &record) {
        // Two positions per text: 2*i is the storage class and 2*i+1 the bytes, which read()
        // relies on.
        for (int i = 0; i < ApplicationRow::TextCount; ++i) {
            for (const QString &name : {storedTypeName(i), storedBytesName(i)}) {
                const int index = record.indexOf(name);
                if (index < 0)
                    return DbError{DbError::Kind::Failure,
                                   QStringLiteral("no such column: ") + name};
                m_index.push_back(index);
            }
        }
        return std::nullopt;
    }
    StoredValues read(const QSqlQuery &query) const {
        StoredValues values;
        for (int i = 0; i < ApplicationRow::TextCount; ++i) {
            StoredValue &value = values[static_cast<size_t>(i)];
            // typeof() returns ASCII names, so converting to Latin-1 keeps them exactly.
            value.type = query.value(m_index[2 * i]).toString().toLatin1();
            value.bytes = query.value(m_index[2 * i + 1]).toByteArray();
        }
        return values;
    }

private:
    QList<int> m_index;
};

// A row and its values as stored.
class StoredRowReader {
public:
    std::optional<DbError> resolve(const QSqlRecord &record) {
        // Both readers resolve against the same record, which works because
        // sqlOneStoredApplication selects every column plus the stored ones.
        if (auto error = m_row.resolve(record))
            return error;
        return m_stored.resolve(record);
    }
    StoredApplication read(const QSqlQuery &query) const {
        return {m_row.read(query), m_stored.read(query)};
    }

private:
    RowReader m_row;
    StoredReader m_stored;
};

// A write transaction. BEGIN IMMEDIATE takes the file's write lock at once, so
// nothing another connection writes comes between what the transaction reads
// and what it writes. Rolled back unless committed.
class WriteTransaction {
public:
    explicit WriteTransaction(QSqlDatabase db) : m_db(std::move(db)) {}
    // Every early return in insert and updateColumns after a successful begin ends here and undoes
    // the partial write.
    ~WriteTransaction() {
        if (m_open)
            exec("ROLLBACK");
    }
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    std::optional<DbError> begin() {
        auto error = exec("BEGIN IMMEDIATE");
        // The transaction counts as open only when BEGIN succeeded, so a failed begin is never
        // rolled back.
        m_open = !error;
        return error;
    }
    std::optional<DbError> commit() {
        auto error = exec("COMMIT");
        // A failed COMMIT leaves m_open set, so the destructor still rolls back.
        if (!error)
            m_open = false;
        return error;
    }

private:
    std::optional<DbError> exec(const char *sql) {
        QSqlQuery query(m_db);
        if (!query.exec(latin(sql)))
            return failure(query.lastError());
        return std::nullopt;
    }

    QSqlDatabase m_db;
    bool m_open = false;
};

// Runs a prepared statement with its values. The query is forward-only: rows
// are taken once, in order.
std::optional<DbError> run(QSqlQuery &query, const QString &sql, Bindings values) {
    // Must be set before prepare and exec to take effect. It lets the driver drop each row once it
    // has been read.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return failure(query.lastError());
    for (const auto &[name, value] : values)
        query.bindValue(QLatin1Char(':') + latin(name), value);
    if (!query.exec()) {
        const DbError error = failure(query.lastError());
        // Releases the failed statement at once, so it holds no lock while the error travels back.
        query.finish();
        return error;
    }
    return std::nullopt;
}

QString nextConnectionName() {
    // The counter is atomic, so objects made on several threads still get names "applications-1",
    // "applications-2", ... that never collide within the process.
    static QAtomicInt counter;
    return QStringLiteral("applications-") + QString::number(counter.fetchAndAddRelaxed(1) + 1);
}

} // namespace

QString ApplicationRow::columnName(int text) {
    return latin(kTextColumns[text]);
}

QString ApplicationsDb::fileName() {
    // The file is opened with the SQLite driver whatever its extension.
    return QStringLiteral("Addresses.mdb");
}

QString ApplicationsDb::defaultPath() {
    return fileio::join(programdir::path(), fileName());
}

ApplicationsDb::ApplicationsDb(QString filePath, bool readOnly)
    : m_path(std::move(filePath)), m_readOnly(readOnly), m_connection(nextConnectionName()) {
    // Only registers the named connection; the file is opened on the first call through
    // ensureOpen.
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
}

ApplicationsDb::~ApplicationsDb() {
    // Closing first and letting close's own handle go out of scope leaves no open handle to the
    // connection when it is removed.
    close();
    QSqlDatabase::removeDatabase(m_connection);
}

void ApplicationsDb::close() {
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
}

std::optional<DbError> ApplicationsDb::ensureOpen() {
    // Called at the start of every public method; once the connection is open it returns at once.
    QSqlDatabase db = database();
    if (db.isOpen())
        return std::nullopt;
    if (!db.isValid())
        return DbError{DbError::Kind::Failure, db.lastError().text()};
    // Opened as a URI with mode=rw (or ro): SQLite refuses a missing file
    // instead of creating an empty one. The path is encoded, so no character of a folder
    // name can change the URI. No busy wait: a locked file fails at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=0"));
    db.setDatabaseName(QUrl::fromLocalFile(m_path).toString(QUrl::FullyEncoded) +
                       (m_readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
    if (!db.open()) {
        const DbError error = failure(db.lastError());
        // Closing after a failed open leaves the connection as it was, so the next call tries
        // again from the start.
        db.close();
        return error;
    }
    // SQLite reads the file only when a statement needs it: make sure now that
    // it is a database at all.
    {
        QSqlQuery probe(db);
        // A file that exists but is not a database fails here rather than on the first real query,
        // and is closed so the next call retries.
        if (auto error = run(probe, QStringLiteral("SELECT count(*) FROM sqlite_master"), {})) {
            probe.finish();
            db.close();
            return error;
        }
        probe.finish();
    }
    return std::nullopt;
}

namespace {

// Runs a read and lets `take` collect its rows (with the result's column
// positions looked up by name first). The statement is finished before this
// returns, whatever happened, so no lock outlives the call.
template <class T, class Resolver, class Take>
DbResult<T> readQuery(const QSqlDatabase &db, const QString &sql, Bindings values,
                      Resolver resolver, Take take) {
    QSqlQuery query(db);
    if (auto error = run(query, sql, values))
        return *error;
    // The column positions are found once, before any row is read; a missing column fails the
    // whole read.
    if (auto error = resolver.resolve(query.record())) {
        query.finish();
        return *error;
    }
    T value = take(query, resolver);
    // A row that could not be fetched ends next() as well: that is an error.
    const QSqlError error = query.lastError();
    query.finish();
    if (error.isValid())
        return failure(error);
    return value;
}

template <class T, class Resolver, class Take>
DbResult<T> readQuery(const QSqlDatabase &db, const char *sql, Bindings values, Resolver resolver,
                      Take take) {
    // Lets the fixed statements be passed as C strings.
    return readQuery<T>(db, latin(sql), values, std::move(resolver), std::move(take));
}

// The values as stored of the row with this key, if there is one.
struct StoredRead {
    bool found = false;
    StoredValues values;
};

DbResult<StoredRead> readStoredValues(const QSqlDatabase &db, int codeOfPlace, int codeOfRegion) {
    // Selects only the stored columns, not the row, and binds the key as place and region.
    return readQuery<StoredRead>(
        db, sqlStoredValues(), {{"place", codeOfPlace}, {"region", codeOfRegion}}, StoredReader(),
        [](QSqlQuery &query, const StoredReader &reader) {
            return query.next() ? StoredRead{true, reader.read(query)} : StoredRead{};
        });
}

// Column positions for the names reads.
struct NameColumns : Columns {
    std::optional<DbError> resolve(const QSqlRecord &record) {
        return Columns::resolve(record, {"CodeOfPlace", "CodeOfRegion", "NameOfSchool"});
    }
};

struct MaxCodeColumn : Columns {
    std::optional<DbError> resolve(const QSqlRecord &record) {
        return Columns::resolve(record, {"MaxCode"});
    }
};

// Positions 0, 1 and 2 are place, region and name, in the order NameColumns resolves them.
QList<ApplicationName> takeNames(QSqlQuery &query, const NameColumns &columns) {
    QList<ApplicationName> names;
    while (query.next())
        names.append({query.value(columns[0]).toInt(), query.value(columns[1]).toInt(),
                      query.value(columns[2]).toString()});
    return names;
}

QList<ApplicationRow> takeRows(QSqlQuery &query, const RowReader &reader) {
    QList<ApplicationRow> rows;
    while (query.next())
        rows.append(reader.read(query));
    return rows;
}

void bindTexts(QSqlQuery &query, const ApplicationRow &row) {
    // A null QString goes through textValue, so a text left unset is stored as an empty text and
    // not as NULL.
    for (int i = 0; i < ApplicationRow::TextCount; ++i)
        query.bindValue(QLatin1Char(':') + latin(kTextColumns[i]),
                        textValue(row.texts[static_cast<size_t>(i)]));
}

} // namespace

QSqlDatabase ApplicationsDb::database() const {
    // false keeps this lookup from opening the connection; opening happens only in ensureOpen.
    return QSqlDatabase::database(m_connection, false);
}

DbResult<QList<ApplicationName>> ApplicationsDb::namesOfSchools() {
    if (auto error = ensureOpen())
        return *error;
    // Both name reads differ only in the SELECT's column order, which NameColumns makes
    // irrelevant.
    return readQuery<QList<ApplicationName>>(database(), kSqlNamesOfSchools, {}, NameColumns(),
                                             takeNames);
}

DbResult<QList<ApplicationName>> ApplicationsDb::placeDirectory() {
    if (auto error = ensureOpen())
        return *error;
    return readQuery<QList<ApplicationName>>(database(), kSqlPlaceDirectory, {}, NameColumns(),
                                             takeNames);
}

DbResult<std::optional<ApplicationRow>> ApplicationsDb::application(int codeOfPlace,
                                                                    int codeOfRegion) {
    if (auto error = ensureOpen())
        return *error;
    // The first row only.
    return readQuery<std::optional<ApplicationRow>>(
        database(), kSqlOneApplication, {{"place", codeOfPlace}, {"region", codeOfRegion}},
        RowReader(), [](QSqlQuery &query, const RowReader &reader) {
            return query.next() ? std::optional(reader.read(query)) : std::nullopt;
        });
}

DbResult<int> ApplicationsDb::maxPlaceNumber(int codeOfRegion) {
    if (auto error = ensureOpen())
        return *error;
    // Always one row; a region without rows gives NULL, which reads as 0.
    return readQuery<int>(database(), kSqlMaxCode, {{"region", codeOfRegion}}, MaxCodeColumn(),
                          [](QSqlQuery &query, const MaxCodeColumn &column) {
                              // When the query gives no row at all, the result is 0 as for NULL.
                              return query.next() ? query.value(column[0]).toInt() : 0;
                          });
}

DbResult<bool> ApplicationsDb::exists(int codeOfPlace, int codeOfRegion) {
    if (auto error = ensureOpen())
        return *error;
    // Uses the full-row query, so RowReader still requires every column to be present even though
    // only the presence of a row is checked.
    return readQuery<bool>(database(), kSqlOneApplication,
                           {{"place", codeOfPlace}, {"region", codeOfRegion}}, RowReader(),
                           [](QSqlQuery &query, const RowReader &) { return query.next(); });
}

DbResult<std::optional<StoredApplication>> ApplicationsDb::storedApplication(int codeOfPlace,
                                                                             int codeOfRegion) {
    if (auto error = ensureOpen())
        return *error;
    // Returns the row together with its stored values, which a caller can later pass to
    // updateColumns as expected.
    return readQuery<std::optional<StoredApplication>>(
        database(), sqlOneStoredApplication(), {{"place", codeOfPlace}, {"region", codeOfRegion}},
        StoredRowReader(), [](QSqlQuery &query, const StoredRowReader &reader) {
            return query.next() ? std::optional(reader.read(query)) : std::nullopt;
        });
}

// Inserts and reads the row back in one immediate transaction, so the stored values returned are
// those of this insert and not of a write from another connection.
DbResult<StoredValues> ApplicationsDb::insert(const ApplicationRow &row) {
    if (auto error = ensureOpen())
        return *error;
    WriteTransaction transaction(database());
    if (auto error = transaction.begin())
        return *error;
    {
        QSqlQuery query(database());
        if (!query.prepare(sqlInsert()))
            return failure(query.lastError());
        query.bindValue(QStringLiteral(":CodeOfPlace"), row.CodeOfPlace);
        query.bindValue(QStringLiteral(":CodeOfRegion"), row.CodeOfRegion);
        bindTexts(query, row);
        if (!query.exec()) {
            DbError error = failure(query.lastError());
            // Extended SQLite codes keep the primary code in the low byte: 1555, a primary key
            // clash, gives 1555 & 0xFF = 19. So the test holds for the primary or an extended
            // code.
            if ((query.lastError().nativeErrorCode().toInt() & 0xFF) == SqliteConstraint)
                error.kind = DbError::Kind::KeyClash;
            // Returning here ends the transaction in its destructor, which rolls it back.
            return error;
        }
    }
    auto stored = readStoredValues(database(), row.CodeOfPlace, row.CodeOfRegion);
    if (!stored)
        return stored.error();
    if (!stored->found)
        return DbError{DbError::Kind::Failure, QStringLiteral("the inserted row is missing")};
    if (auto error = transaction.commit())
        return *error;
    return stored->values;
}

// Checks and writes under one write lock: only the listed columns are compared with expected, by
// storage class and bytes. The row is written only when all of them still match, so columns the
// caller did not list may have changed elsewhere without blocking the write.
DbResult<ColumnsUpdate> ApplicationsDb::updateColumns(const ApplicationRow &row,
                                                      const QList<ApplicationRow::Text> &columns,
                                                      const StoredValues &expected) {
    if (auto error = ensureOpen())
        return *error;
    WriteTransaction transaction(database());
    if (auto error = transaction.begin())
        return *error;
    StoredRead before;
    if (auto read = readStoredValues(database(), row.CodeOfPlace, row.CodeOfRegion); read)
        before = std::move(*read);
    else
        return read.error();
    if (!before.found)
        return ColumnsUpdate{ColumnsUpdate::End::RowGone, {}};
    for (ApplicationRow::Text column : columns)
        if (before.values[static_cast<size_t>(column)] != expected[static_cast<size_t>(column)])
            return ColumnsUpdate{ColumnsUpdate::End::ChangedElsewhere, {}};
    // With an empty list nothing is written, but the current stored values are still read and
    // returned as Written.
    if (!columns.isEmpty()) {
        QSqlQuery query(database());
        if (!query.prepare(sqlUpdateOf(columns)))
            return failure(query.lastError());
        for (ApplicationRow::Text column : columns)
            query.bindValue(QLatin1Char(':') + latin(kTextColumns[column]), textValue(row[column]));
        query.bindValue(QStringLiteral(":place"), row.CodeOfPlace);
        query.bindValue(QStringLiteral(":region"), row.CodeOfRegion);
        if (!query.exec())
            return failure(query.lastError());
    }
    // Read inside the same transaction, so these are exactly the values just written plus the
    // columns that were left alone.
    auto after = readStoredValues(database(), row.CodeOfPlace, row.CodeOfRegion);
    if (!after)
        return after.error();
    if (!after->found)
        return ColumnsUpdate{ColumnsUpdate::End::RowGone, {}};
    if (auto error = transaction.commit())
        return *error;
    return ColumnsUpdate{ColumnsUpdate::End::Written, after->values};
}

DbResult<int> ApplicationsDb::remove(int codeOfPlace, int codeOfRegion) {
    if (auto error = ensureOpen())
        return *error;
    QSqlQuery query(database());
    // Runs outside any transaction, as a single statement.
    if (auto error =
            run(query, latin(kSqlDelete), {{"place", codeOfPlace}, {"region", codeOfRegion}}))
        return *error;
    // 0 when no row had that key.
    return query.numRowsAffected();
}

DbResult<QList<ApplicationRow>> ApplicationsDb::allApplications() {
    if (auto error = ensureOpen())
        return *error;
    // Every row, each read by column name through RowReader.
    return readQuery<QList<ApplicationRow>>(database(), kSqlAll, {}, RowReader(), takeRows);
}

DbResult<QList<ApplicationRow>> ApplicationsDb::applicationsOfRegion(int codeOfRegion) {
    if (auto error = ensureOpen())
        return *error;
    return readQuery<QList<ApplicationRow>>(database(), kSqlOfRegion, {{"region", codeOfRegion}},
                                            RowReader(), takeRows);
}

} // namespace db
