#pragma once
// A register made from the repository's schema, as the set-up scripts make
// it, with rows a test adds through a connection of its own.

#include "db/ApplicationsDb.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// Runs the statements on the file through a connection of the test's own.
inline bool execOnRegister(const QString &path, const QStringList &statements) {
    bool ok = true;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-fixture"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &sql : statements) {
            QSqlQuery query(db);
            if (!query.exec(sql)) {
                qWarning() << sql << query.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-fixture"));
    return ok;
}

// The statements of the repository's schema; empty when it cannot be read.
inline QStringList schemaStatements() {
    QFile schema(QStringLiteral(SOLVAR_TEST_DATA "/../../db/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        return {};
    QStringList statements;
    for (const QString &part : QString::fromUtf8(schema.readAll()).split(QLatin1Char(';')))
        if (part.contains(QLatin1String("CREATE")))
            statements << part;
    return statements;
}

// One expression over each of the 33 texts of a row (`expression` names the
// column as %1), in the register's column order. Empty when there is no such
// row.
inline QStringList storedColumns(const QString &path, int region, int place,
                                 const QString &expression) {
    QStringList columns;
    for (int i = 0; i < db::ApplicationRow::TextCount; ++i)
        columns << expression.arg(db::ApplicationRow::columnName(i));
    QStringList out;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-hex"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (db.open() &&
            query.exec(QStringLiteral("SELECT %1 FROM Application1 WHERE CodeOfRegion = %2 AND "
                                      "CodeOfPlace = %3")
                           .arg(columns.join(QStringLiteral(", ")))
                           .arg(region)
                           .arg(place)) &&
            query.next())
            for (int i = 0; i < db::ApplicationRow::TextCount; ++i)
                out << query.value(i).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-hex"));
    return out;
}

// The 33 texts of a row as the file holds them: "null", or the storage class
// and the bytes in hexadecimal ("text:CDE0E7E2E0").
inline QStringList storedHex(const QString &path, int region, int place) {
    return storedColumns(
        path, region, place,
        QStringLiteral("CASE WHEN %1 IS NULL THEN 'null' ELSE typeof(%1) || ':' || hex(%1) END"));
}

// An empty register at `path`, with the rows' statements run after the schema.
inline bool makeRegister(const QString &path, const QStringList &rows = {}) {
    const QStringList schema = schemaStatements();
    return !schema.isEmpty() && execOnRegister(path, schema + rows);
}

// A row with the key and the name; the postal code is digits, the other texts
// say which column they are in, so a column bound to the wrong place shows.
inline db::ApplicationRow registerRow(int region, int place, const QString &name) {
    db::ApplicationRow row;
    row.CodeOfRegion = region;
    row.CodeOfPlace = place;
    for (int i = 0; i < db::ApplicationRow::TextCount; ++i)
        row.texts[size_t(i)] = db::ApplicationRow::columnName(i) + QString::number(place);
    row[db::ApplicationRow::NameOfSchool] = name;
    row[db::ApplicationRow::PostIndex] = QString::number(10000 + place);
    return row;
}
