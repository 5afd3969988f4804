#include "ApplicationsDb.h"

#include "settings/ProgramDir.h"
#include "text/FileIo.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QVariant>

namespace {

const char *const kTextColumns[ApplicationRow::TextCount] = {
    "NameOfSchool", "Surname",     "FirstName",    "PostIndex",   "Pay",         "Paid",
    "Debt",         "Fax",         "WorkPhone",    "HomePhone",   "MobilePhone", "Tel",
    "District",     "Town",        "Street",       "Email",       "MidName",     "KlassUkrN7",
    "KlassUkrN8",   "KlassUkrN9",  "KlassUkrN9S",  "KlassUkrN10", "KlassUkrN10S", "KlassUkrN11",
    "KlassUkrN11S", "KlassRusN7",  "KlassRusN8",   "KlassRusN9",  "KlassRusN9S", "KlassRusN10",
    "KlassRusN10S", "KlassRusN11", "KlassRusN11S",
};

// SQLite's result code of a violated constraint (the key, here).
constexpr int SqliteConstraint = 19;

QString latin(const char *text) { return QString::fromLatin1(text); }

// The statements. Their texts never change; values are bound by name.
const QString &sqlNamesOfSchools()
{
    static const QString sql = QStringLiteral("SELECT [CodeOfRegion], [CodeOfPlace], [NameOfSchool] From Application1");
    return sql;
}

const QString &sqlPlaceDirectory()
{
    static const QString sql = QStringLiteral("Select CodeOfPlace, CodeOfRegion, NameOfSchool From Application1");
    return sql;
}

const QString &sqlOneApplication()
{
    static const QString sql =
        QStringLiteral("SELECT * FROM Application1 WHERE CodeOfPlace = :place AND CodeOfRegion = :region");
    return sql;
}

const QString &sqlMaxCode()
{
    static const QString sql =
        QStringLiteral("SELECT MAX(CodeOfPlace) AS MaxCode FROM Application1 WHERE CodeOfRegion = :region");
    return sql;
}

const QString &sqlInsert()
{
    static const QString sql = [] {
        QString columns = QStringLiteral("CodeOfPlace, CodeOfRegion");
        QString values = QStringLiteral(":CodeOfPlace, :CodeOfRegion");
        for (const char *name : kTextColumns) {
            columns += QStringLiteral(", ") + latin(name);
            values += QStringLiteral(", :") + latin(name);
        }
        return QStringLiteral("INSERT INTO Application1 (") + columns + QStringLiteral(") VALUES (") + values
               + QStringLiteral(")");
    }();
    return sql;
}

const QString &sqlUpdate()
{
    static const QString sql = [] {
        QString assignments;
        for (const char *name : kTextColumns) {
            if (!assignments.isEmpty())
                assignments += QStringLiteral(", ");
            assignments += latin(name) + QStringLiteral(" = :") + latin(name);
        }
        return QStringLiteral("UPDATE Application1 SET ") + assignments
               + QStringLiteral(" WHERE CodeOfPlace = :place AND CodeOfRegion = :region");
    }();
    return sql;
}

const QString &sqlDelete()
{
    static const QString sql =
        QStringLiteral("DELETE FROM Application1 WHERE CodeOfPlace = :place AND CodeOfRegion = :region");
    return sql;
}

const QString &sqlAll()
{
    static const QString sql = QStringLiteral("SELECT * FROM Application1");
    return sql;
}

const QString &sqlOfRegion()
{
    static const QString sql = QStringLiteral("SELECT * FROM Application1 WHERE CodeOfRegion = :region");
    return sql;
}

using Bindings = std::initializer_list<std::pair<const char *, QVariant>>;

DbError failure(const QSqlError &error)
{
    return DbError{DbError::Kind::Failure, error.text()};
}

// A text is always bound as a text: a null QString would be stored as NULL.
QVariant textValue(const QString &text)
{
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

// Column positions of a result, looked up by name once.
class Columns {
public:
    // Fails with SQLite's wording when a column is not in the result.
    std::optional<DbError> resolve(const QSqlRecord &record, std::initializer_list<const char *> names)
    {
        for (const char *name : names) {
            const int index = record.indexOf(latin(name));
            if (index < 0)
                return DbError{DbError::Kind::Failure, QStringLiteral("no such column: ") + latin(name)};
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
    std::optional<DbError> resolve(const QSqlRecord &record)
    {
        if (auto error = m_keys.resolve(record, {"CodeOfPlace", "CodeOfRegion"}))
            return error;
        for (const char *name : kTextColumns)
            if (auto error = m_texts.resolve(record, {name}))
                return error;
        return std::nullopt;
    }
    ApplicationRow read(const QSqlQuery &query) const
    {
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

// Runs a prepared statement with its values. The query is forward-only: rows
// are taken once, in order.
std::optional<DbError> run(QSqlQuery &query, const QString &sql, Bindings values)
{
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return failure(query.lastError());
    for (const auto &[name, value] : values)
        query.bindValue(QLatin1Char(':') + latin(name), value);
    if (!query.exec()) {
        const DbError error = failure(query.lastError());
        query.finish();
        return error;
    }
    return std::nullopt;
}

// After the last next(): a row that could not be fetched is an error too.
std::optional<DbError> finishRead(QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    query.finish();
    if (error.isValid())
        return failure(error);
    return std::nullopt;
}

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("applications-") + QString::number(counter.fetchAndAddRelaxed(1) + 1);
}

} // namespace

QString ApplicationRow::columnName(int text)
{
    return latin(kTextColumns[text]);
}

QString ApplicationsDb::fileName()
{
    return QStringLiteral("Addresses.mdb");
}

QString ApplicationsDb::defaultPath()
{
    return fileio::join(programdir::path(), fileName());
}

ApplicationsDb::ApplicationsDb(QString filePath) : m_path(std::move(filePath)), m_connection(nextConnectionName())
{
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
}

ApplicationsDb::~ApplicationsDb()
{
    close();
    QSqlDatabase::removeDatabase(m_connection);
}

void ApplicationsDb::close()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (db.isOpen())
        db.close();
}

std::optional<DbError> ApplicationsDb::ensureOpen()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (db.isOpen())
        return std::nullopt;
    if (!db.isValid())
        return DbError{DbError::Kind::Failure, db.lastError().text()};
    // Opened as a URI with mode=rw: SQLite refuses a missing file instead of
    // creating an empty one. The path is encoded, so no character of a folder
    // name can change the URI. No busy wait: a locked file fails at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=0"));
    db.setDatabaseName(QUrl::fromLocalFile(m_path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    if (!db.open()) {
        const DbError error = failure(db.lastError());
        db.close();
        return error;
    }
    // SQLite reads the file only when a statement needs it: make sure now that
    // it is a database at all.
    {
        QSqlQuery probe(db);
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

DbResult<QList<ApplicationName>> readNames(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (auto error = run(query, sql, {}))
        return *error;
    Columns columns;
    if (auto error = columns.resolve(query.record(), {"CodeOfPlace", "CodeOfRegion", "NameOfSchool"})) {
        query.finish();
        return *error;
    }
    QList<ApplicationName> names;
    while (query.next())
        names.append({query.value(columns[0]).toInt(), query.value(columns[1]).toInt(),
                      query.value(columns[2]).toString()});
    if (auto error = finishRead(query))
        return *error;
    return names;
}

DbResult<QList<ApplicationRow>> readRows(QSqlQuery &query)
{
    RowReader reader;
    if (auto error = reader.resolve(query.record())) {
        query.finish();
        return *error;
    }
    QList<ApplicationRow> rows;
    while (query.next())
        rows.append(reader.read(query));
    if (auto error = finishRead(query))
        return *error;
    return rows;
}

} // namespace

DbResult<QList<ApplicationName>> ApplicationsDb::namesOfSchools()
{
    if (auto error = ensureOpen())
        return *error;
    return readNames(QSqlDatabase::database(m_connection, false), sqlNamesOfSchools());
}

DbResult<QList<ApplicationName>> ApplicationsDb::placeDirectory()
{
    if (auto error = ensureOpen())
        return *error;
    return readNames(QSqlDatabase::database(m_connection, false), sqlPlaceDirectory());
}

DbResult<std::optional<ApplicationRow>> ApplicationsDb::application(int codeOfPlace, int codeOfRegion)
{
    if (auto error = ensureOpen())
        return *error;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (auto error = run(query, sqlOneApplication(), {{"place", codeOfPlace}, {"region", codeOfRegion}}))
        return *error;
    RowReader reader;
    if (auto error = reader.resolve(query.record())) {
        query.finish();
        return *error;
    }
    std::optional<ApplicationRow> row;
    if (query.next())
        row = reader.read(query);
    if (auto error = finishRead(query))
        return *error;
    return row;
}

DbResult<int> ApplicationsDb::maxPlaceNumber(int codeOfRegion)
{
    if (auto error = ensureOpen())
        return *error;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (auto error = run(query, sqlMaxCode(), {{"region", codeOfRegion}}))
        return *error;
    Columns columns;
    if (auto error = columns.resolve(query.record(), {"MaxCode"})) {
        query.finish();
        return *error;
    }
    int maxCode = 0;
    if (query.next())
        maxCode = query.value(columns[0]).toInt(); // a region without rows gives NULL: 0
    if (auto error = finishRead(query))
        return *error;
    return maxCode;
}

DbResult<bool> ApplicationsDb::exists(int codeOfPlace, int codeOfRegion)
{
    if (auto error = ensureOpen())
        return *error;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (auto error = run(query, sqlOneApplication(), {{"place", codeOfPlace}, {"region", codeOfRegion}}))
        return *error;
    const bool found = query.next();
    if (auto error = finishRead(query))
        return *error;
    return found;
}

DbStatus ApplicationsDb::insert(const ApplicationRow &row)
{
    if (auto error = ensureOpen())
        return *error;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!query.prepare(sqlInsert()))
        return failure(query.lastError());
    query.bindValue(QStringLiteral(":CodeOfPlace"), row.CodeOfPlace);
    query.bindValue(QStringLiteral(":CodeOfRegion"), row.CodeOfRegion);
    for (int i = 0; i < ApplicationRow::TextCount; ++i)
        query.bindValue(QLatin1Char(':') + latin(kTextColumns[i]), textValue(row.texts[static_cast<size_t>(i)]));
    if (!query.exec()) {
        DbError error = failure(query.lastError());
        if ((query.lastError().nativeErrorCode().toInt() & 0xFF) == SqliteConstraint)
            error.kind = DbError::Kind::KeyClash;
        return error;
    }
    return DbStatus(std::monostate{});
}

DbResult<int> ApplicationsDb::update(const ApplicationRow &row)
{
    if (auto error = ensureOpen())
        return *error;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!query.prepare(sqlUpdate()))
        return failure(query.lastError());
    for (int i = 0; i < ApplicationRow::TextCount; ++i)
        query.bindValue(QLatin1Char(':') + latin(kTextColumns[i]), textValue(row.texts[static_cast<size_t>(i)]));
    query.bindValue(QStringLiteral(":place"), row.CodeOfPlace);
    query.bindValue(QStringLiteral(":region"), row.CodeOfRegion);
    if (!query.exec())
        return failure(query.lastError());
    return query.numRowsAffected();
}

DbResult<int> ApplicationsDb::remove(int codeOfPlace, int codeOfRegion)
{
    if (auto error = ensureOpen())
        return *error;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (auto error = run(query, sqlDelete(), {{"place", codeOfPlace}, {"region", codeOfRegion}}))
        return *error;
    return query.numRowsAffected();
}

DbResult<QList<ApplicationRow>> ApplicationsDb::allApplications()
{
    if (auto error = ensureOpen())
        return *error;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (auto error = run(query, sqlAll(), {}))
        return *error;
    return readRows(query);
}

DbResult<QList<ApplicationRow>> ApplicationsDb::applicationsOfRegion(int codeOfRegion)
{
    if (auto error = ensureOpen())
        return *error;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (auto error = run(query, sqlOfRegion(), {{"region", codeOfRegion}}))
        return *error;
    return readRows(query);
}
